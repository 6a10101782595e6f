#include "documents/generationdispatcher.h"
#include "publishing/publisher.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below folder except the version files, whose time stamps differ.
QMap<QString, QByteArray> documents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("_version.")) && !it.fileName().startsWith(QLatin1Char('.')))
            files.insert(QDir(folder).relativeFilePath(path), contents(path));
    }
    return files;
}
} // namespace

// The database server stopped and started again and again while full and
// event passes run: the program survives, says so, and ends up with the
// documents a clean run writes.
class TestOutages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        QCOMPARE(TestDatabase::reload(QStringLiteral("db/demo.sql")), QString());
        // Commits are not flushed at once on the test cluster: survives the immediate stops.
        QCOMPARE(TestDatabase::exec(QStringLiteral("CHECKPOINT")), QString());
        TestDatabase::session()->setCountdownStepMs(10);
    }

    void passesSurviveOutages()
    {
        QTemporaryDir out;
        TestDatabase::connectSession();
        DatabaseSession* session = TestDatabase::session();
        QStringList lines;
        int countdowns = 0;
        connect(session, &DatabaseSession::linkLost, this, [&](const QString& line) { lines << line; });
        connect(session, &DatabaseSession::linkRestored, this, [&](const QString& line) { lines << line; });
        connect(session, &DatabaseSession::countdownStep, this,
                [&](int left) { countdowns += left == DatabaseSession::countdownSeconds; });
        GenerationDispatcher dispatcher(session);
        dispatcher.setOutputFolder(out.path());
        dispatcher.setJsonEnabled(true);
        dispatcher.setCompetitionId(1);
        GenerationDispatcher* passes = &dispatcher;
        int rounds = 0;
        QVERIFY(TestDatabase::runOutages(6, 400, 900, [&] {
            passes->createAll();
            passes->onEventsChanged({1u, 2u, 3u});
            passes->onMenuChanged({1u});
            ++rounds;
            // The countdown runs in the event loop, between passes.
            QCoreApplication::processEvents();
        }));
        QVERIFY2(countdowns > 0, "no outage hit a pass");

        // The server is back; once the countdown is over the session reconnects.
        QTRY_VERIFY_WITH_TIMEOUT(execQuery(session, QStringLiteral("SELECT 1")).next(), 5000);

        // Each loss is said once and followed by its return.
        const QStringList linkLines =
            lines.filter(QRegularExpression(QStringLiteral("^database connection (lost|restored)")));
        QVERIFY2(!linkLines.isEmpty() && linkLines.size() % 2 == 0, qPrintable(lines.join('\n')));
        for (int i = 0; i < linkLines.size(); ++i)
            QVERIFY2(linkLines.at(i).startsWith(i % 2 == 0 ? QLatin1String("database connection lost: ")
                                                           : QLatin1String("database connection restored")),
                     qPrintable(linkLines.join('\n')));

        // The next pass writes what a clean run writes.
        passes->createAll();
        QTemporaryDir clean;
        {
            Publisher fresh;
            QSignalSpy done(&fresh, &Publisher::writeOnceFinished);
            PublishSettings settings = TestDatabase::publishSettings(clean.path());
            settings.json = true;
            fresh.writeOnce(settings);
            QVERIFY(done.wait(30000));
            QCOMPARE(done.first().at(0).toBool(), true);
            fresh.shutdown();
        }
        const QMap<QString, QByteArray> expected = documents(clean.path());
        QVERIFY(expected.size() > 10);
        QCOMPARE(documents(out.path()), expected);
        qInfo("%d rounds of passes, %d countdowns, %lld link lines", rounds, countdowns, qlonglong(linkLines.size()));
    }
};

QTEST_GUILESS_MAIN(TestOutages)
#include "tst_outages.moc"
