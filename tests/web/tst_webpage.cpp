/*
 * Checks the static web page files that WebPage writes into an output folder, and how the
 * Publisher writes them along with the JSON documents. The WebPage::write cases check four things:
 * the copies match the sources byte for byte, WrittenFiles reports them in order, an older page
 * gets replaced, and an unwritable folder makes the write fail. The Publisher cases call writeOnce
 * and wait on writeOnceFinished, whose first argument is success and second the error text. The
 * last case needs the test database cluster running and reloads its demo data before both of its
 * runs.
 */
#include "output/atomicfile.h"
#include "output/webpage.h"
#include "output/writtenfiles.h"
#include "publishing/publisher.h"
#include "support/testdatabase.h"

#include <QtTest>

// The results page as the publisher puts it into the output folder.
class TestWebPage : public QObject
{
    Q_OBJECT

private:
    // Returns the whole file, or an empty array when the file can't be opened, so a missing source
    // and an empty one both fail the isEmpty check below.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Competition 1 with JSON and the web page on and XML off, reading the database on the local
    // host at the test cluster's port.
    PublishSettings settings(const QString& folder) const
    {
        PublishSettings wanted;
        wanted.competitionId = 1;
        wanted.outputFolder = folder;
        wanted.xml = false;
        wanted.json = true;
        wanted.web = true;
        wanted.dbHost = QStringLiteral("127.0.0.1");
        wanted.dbPort = TestDatabase::port();
        wanted.dbUser = QStringLiteral("velodrix");
        wanted.dbPassword = QStringLiteral("velodrix");
        return wanted;
    }

private slots:
    void writesTheSourcesAsTheyAre()
    {
        QTemporaryDir out;
        WrittenFiles written;
        QVERIFY(WebPage::write(out.path(), &written));
        QStringList expected;
        // WebPage::fileNames gives both the files to compare and the order that written.paths must
        // list them in.
        for (const QString& name : WebPage::fileNames()) {
            const QByteArray source = contents(QStringLiteral(FEEDSMITH_SOURCE_DIR "/web/") + name);
            QVERIFY2(!source.isEmpty(), qPrintable(name));
            QCOMPARE(contents(out.filePath(name)), source);
            expected << out.filePath(name);
        }
        QCOMPARE(written.paths(), expected);
        // Nothing half-written stays behind.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), WebPage::fileNames().size());
    }

    void replacesAnOlderPage()
    {
        QTemporaryDir out;
        // An existing index.html must be replaced, not kept; the new page is recognised by its
        // doctype.
        QVERIFY(AtomicFile::write(out.filePath(QStringLiteral("index.html")), "old"));
        QVERIFY(WebPage::write(out.path()));
        QVERIFY(contents(out.filePath(QStringLiteral("index.html"))).startsWith("<!DOCTYPE html>"));
    }

    // A folder under /proc can't be created, so write must return false.
    void unwritableFolderFails() { QVERIFY(!WebPage::write(QStringLiteral("/proc/feedsmith-no-such-folder"))); }

    void needsTheJsonDocuments()
    {
        QTemporaryDir out;
        PublishSettings wanted = settings(out.path());
        // JSON off but web on: the run must fail with an error that names JSON and leave no
        // index.html behind.
        wanted.xml = true;
        wanted.json = false;
        Publisher publisher;
        QSignalSpy done(&publisher, &Publisher::writeOnceFinished);
        publisher.writeOnce(wanted);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().at(0).toBool(), false);
        const QString error = done.first().at(1).toString();
        QVERIFY2(error.contains(QLatin1String("JSON")), qPrintable(error));
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("index.html"))));
    }

    // Written with the documents and announced to the upload like them; only when switched on.
    void writtenWithTheDocuments()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        const QString error = TestDatabase::reload(QStringLiteral("db/demo.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Runs once with the page on and once with it off; menu.json must come out either way, the
        // page files only when on.
        for (const bool web : {true, false}) {
            QTemporaryDir out;
            PublishSettings wanted = settings(out.path());
            wanted.web = web;
            Publisher publisher;
            QSignalSpy written(&publisher, &Publisher::filesWritten);
            QSignalSpy console(&publisher, &Publisher::consoleLine);
            QSignalSpy done(&publisher, &Publisher::writeOnceFinished);
            publisher.writeOnce(wanted);
            QVERIFY(done.wait(30000));
            QVERIFY2(done.first().at(0).toBool(), qPrintable(done.first().at(1).toString()));
            QStringList paths;
            // filesWritten may fire more than once, so every emitted path list is joined before
            // the checks.
            for (const QList<QVariant>& arguments : written)
                paths += arguments.at(0).toStringList();
            QVERIFY(paths.contains(out.filePath(QStringLiteral("menu.json"))));
            for (const QString& name : WebPage::fileNames()) {
                QCOMPARE(paths.contains(out.filePath(name)), web);
                QCOMPARE(QFile::exists(out.filePath(name)), web);
            }
            QCOMPARE(console.contains(QList<QVariant>{QStringLiteral("created web page")}), web);
        }
    }
};

QTEST_GUILESS_MAIN(TestWebPage)
#include "tst_webpage.moc"
