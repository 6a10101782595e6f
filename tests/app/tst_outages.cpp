#include "documents/generationdispatcher.h"
#include "publishing/publisher.h"
#include "session/databasesession.h"
#include "session/usernotifier.h"
#include "support/testdatabase.h"

#include <QtTest>

namespace {
// Counts the countdowns instead of showing them.
class CountingNotifier final : public UserNotifier
{
public:
    int countdowns = 0;
    void countdownStarted(const QString&, const QString&, int) override { ++countdowns; }
    bool countdownStep(const QString&, int) override { return true; }
    void countdownFinished() override {}
    void critical(const QString&, const QString&) override {}
};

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
        UserNotifier::install(&m_notifier);
        QCOMPARE(TestDatabase::reload(QStringLiteral("db/demo.sql")), QString());
        // Commits are not flushed at once on the test cluster: survives the immediate stops.
        QCOMPARE(TestDatabase::exec(QStringLiteral("CHECKPOINT")), QString());
        DatabaseSession::instance()->setCountdownStepMs(10);
    }

    void passesSurviveOutages()
    {
        QTemporaryDir out;
        Publisher publisher;
        QStringList lines;
        connect(&publisher, &Publisher::consoleLine, this, [&](const QString& line) { lines << line; });
        PublishSettings settings = TestDatabase::publishSettings(out.path());
        settings.json = true;
        settings.pollMs = 3600000;
        QString error;
        QVERIFY2(publisher.start(settings, &error), qPrintable(error));

        GenerationDispatcher* passes = publisher.dispatcher();
        int rounds = 0;
        QVERIFY(TestDatabase::runOutages(6, 400, 900, [&] {
            passes->createAll();
            passes->onEventsChanged({1u, 2u, 3u});
            passes->onMenuChanged({1u});
            ++rounds;
        }));
        QVERIFY2(m_notifier.countdowns > 0, "no outage hit a pass");

        // The server is back, and the next statement reconnects if the last pass lost the link.
        QVERIFY(execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1")).next());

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
        publisher.shutdown();
        QTemporaryDir clean;
        {
            Publisher fresh;
            settings.outputFolder = clean.path();
            QVERIFY2(fresh.prepare(settings, &error), qPrintable(error));
            QVERIFY(fresh.writeOnce());
            fresh.shutdown();
        }
        const QMap<QString, QByteArray> expected = documents(clean.path());
        QVERIFY(expected.size() > 10);
        QCOMPARE(documents(out.path()), expected);
        qInfo("%d rounds of passes, %d countdowns, %lld link lines", rounds, m_notifier.countdowns,
              qlonglong(linkLines.size()));
    }

private:
    CountingNotifier m_notifier;
};

QTEST_GUILESS_MAIN(TestOutages)
#include "tst_outages.moc"
