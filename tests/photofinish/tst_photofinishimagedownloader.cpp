/*
 * Tests PhotofinishImageDownloader against a database fixture reloaded once in initTestCase, each
 * case picking fixture rows by image id. The cases cover reading an image record, mapping image
 * types to file extensions, building file names, writing files into a folder and telling whether a
 * file there is current, and finding the newest image of a heat. Most cases call
 * setExecutor(nullptr) before use; noExecutorNoFile shows that without that call there is no file
 * name and nothing is written. Two cases reach the same files through XMLThread and CreateXML
 * instead of the downloader itself.
 */
#include "documents/createxml.h"
#include "documents/xmlthread.h"
#include "photofinish/photofinishimagedownloader.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QtTest>

class TestPhotofinish : public QObject
{
    Q_OBJECT

private:
    // Returns a marker instead of an empty array when the file cannot be opened, so a missing file
    // never passes as the empty file that imageWithoutDataGivesAnEmptyFile expects.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    // Skips every case when no cluster port is known; the session is connected before the fixture
    // reload, and an empty error string means the reload succeeded.
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        TestDatabase::connectSession();
        const QString error = TestDatabase::reload(QStringLiteral("tests/photofinish/fixture.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The type is matched without regard to case: the jpeg family gives jpg, DIB gives bmp, Tif
    // gives tiff, and an unknown or empty type falls back to png.
    void extension_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("extension");
        QTest::newRow("png") << "png"
                             << "png";
        QTest::newRow("JPG") << "JPG"
                             << "jpg";
        QTest::newRow("jpeg") << "jpeg"
                              << "jpg";
        QTest::newRow("Jpe") << "Jpe"
                             << "jpg";
        QTest::newRow("jfif") << "jfif"
                              << "jpg";
        QTest::newRow("bmp") << "bmp"
                             << "bmp";
        QTest::newRow("DIB") << "DIB"
                             << "bmp";
        QTest::newRow("gif") << "gif"
                             << "gif";
        QTest::newRow("Tif") << "Tif"
                             << "tiff";
        QTest::newRow("TIFF") << "TIFF"
                              << "tiff";
        QTest::newRow("webp") << "webp"
                              << "png";
        QTest::newRow("empty") << ""
                               << "png";
    }

    void extension()
    {
        QFETCH(QString, type);
        QFETCH(QString, extension);
        QCOMPARE(PhotofinishImageDownloader::extensionForType(type), extension);
    }

    void loadReadsTheImageRecord()
    {
        PhotofinishImageDownloader image(2);
        image.setExecutor(nullptr);
        QCOMPARE(image.heat(), 57u);
        QCOMPARE(image.info(), QStringLiteral("second"));
        QCOMPARE(image.camera(), QStringLiteral("cam A"));
        QCOMPARE(image.type(), QStringLiteral("jpeg"));
        // The expectation is today's date at 12:00:05 UTC turned into local time, so it holds in
        // whatever time zone the test runs.
        QCOMPARE(image.since(), QDateTime(QDate::currentDate(), QTime(12, 0, 5), Qt::UTC).toLocalTime());
    }

    // Each row names a fixture image and the UTC time its since must give; the first row expects
    // any fraction beyond milliseconds to be cut, for example 12:34:56.789.
    void sinceDropsTheOffsetAndKeepsMilliseconds_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QTime>("utc");
        QTest::newRow("fraction cut to milliseconds") << 3u << QTime(12, 34, 56, 789);
        QTest::newRow("a tenth, negative offset") << 10u << QTime(12, 0, 5, 500);
        QTest::newRow("whole seconds") << 9u << QTime(12, 2, 0);
    }

    void sinceDropsTheOffsetAndKeepsMilliseconds()
    {
        QFETCH(uint, id);
        QFETCH(QTime, utc);
        PhotofinishImageDownloader image(id);
        image.setExecutor(nullptr);
        QCOMPARE(image.since(), QDateTime(QDate::currentDate(), utc, Qt::UTC).toLocalTime());
    }

    // A name joins event, round, heat sequence number and heat id, then the extension. In the long
    // row "Long" repeated 16 times is exactly 64 characters and "Round" repeated 13 times is 65,
    // cut to 64, while "-2_59.png" stays whole.
    void fileName_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("event, round, heat seqno and id") << 2u << "100mMen-Heat12-3_57.jpg";
        QTest::newRow("accents removed, unknown type") << 3u << "SprngeFrauen-Final-1_58.png";
        QTest::newRow("long names cut, ids kept")
            << 11u << QString("Long").repeated(16) + "-" + QString("Round").repeated(13).left(64) + "-2_59.png";
        QTest::newRow("image without heat") << 9u << "";
        QTest::newRow("missing image") << 999u << "";
        QTest::newRow("id 0") << 0u << "";
    }

    void fileName()
    {
        QFETCH(uint, id);
        QFETCH(QString, fileName);
        PhotofinishImageDownloader image(id);
        image.setExecutor(nullptr);
        QCOMPARE(image.fileName(), fileName);
        QTemporaryDir dir;
        // A download succeeds exactly when the image has a file name; with an empty name nothing
        // is written.
        QCOMPARE(image.download(dir.path()), !fileName.isEmpty());
    }

    void noExecutorNoFile()
    {
        QTemporaryDir dir;
        PhotofinishImageDownloader image(2);
        QCOMPARE(image.fileName(), QString());
        QVERIFY(!image.download(dir.path()));
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Images 1 and 2 share heat 57 and so the same file name; the newer one must replace the older
    // file's bytes. Downloading it twice checks that a repeat also succeeds, and the listing,
    // hidden files included, checks that only that one file remains.
    void downloadReplacesTheFileWithoutLeftovers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("100mMen-Heat12-3_57.jpg"));
        PhotofinishImageDownloader older(1);
        older.setExecutor(nullptr);
        QVERIFY(older.download(dir.path()));
        QCOMPARE(read(path), QByteArray::fromHex("0102030405"));
        QVERIFY(older.isCurrentIn(dir.path()));

        PhotofinishImageDownloader newer(2);
        newer.setExecutor(nullptr);
        QVERIFY(!newer.isCurrentIn(dir.path()));
        QVERIFY(newer.download(dir.path()));
        QVERIFY(newer.download(dir.path()));
        QCOMPARE(read(path), QByteArray::fromHex("ffd8ffe000104a4649"));
        QVERIFY(newer.isCurrentIn(dir.path()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    }

    // Image 3 has no data, yet a file is still written: read returns an empty array rather than
    // the missing marker.
    void imageWithoutDataGivesAnEmptyFile()
    {
        QTemporaryDir dir;
        PhotofinishImageDownloader image(3);
        image.setExecutor(nullptr);
        QVERIFY(image.download(dir.path()));
        QCOMPARE(read(dir.filePath(image.fileName())), QByteArray());
        QVERIFY(image.isCurrentIn(dir.path()));
    }

    void imageWithoutHeatWritesNothing()
    {
        QTemporaryDir dir;
        PhotofinishImageDownloader image(9);
        image.setExecutor(nullptr);
        QVERIFY(!image.download(dir.path()));
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // The dispatcher writes into a "photofinishimages" subfolder of the output, one file per heat:
    // ids 1 and 3 give two files.
    void imagePassWritesTheNewestImageOfEachHeat()
    {
        QTemporaryDir output;
        XMLThread dispatcher;
        dispatcher.setOutputFolder(output.path());
        // The older image of heat 57 changed: its heat's file still gets the newer image.
        dispatcher.onPhotofinishImagesChanged({1u, 3u});
        const QDir images(output.filePath(QStringLiteral("photofinishimages")));
        QCOMPARE(images.entryList(QDir::Files | QDir::Hidden),
                 QStringList({"100mMen-Heat12-3_57.jpg", "SprngeFrauen-Final-1_58.png"}));
        QCOMPARE(read(images.filePath(QStringLiteral("100mMen-Heat12-3_57.jpg"))),
                 QByteArray::fromHex("ffd8ffe000104a4649"));
    }

    void heatReferenceReplacesAnOlderImageFile()
    {
        QTemporaryDir output;
        const QString directory = output.filePath(QStringLiteral("photofinishimages"));
        QVERIFY(QDir().mkpath(directory));
        PhotofinishImageDownloader older(1);
        older.setExecutor(nullptr);
        QVERIFY(older.download(directory));

        // The image directory and folder name are set before initialise; the reference returned is
        // the folder name joined with the file name.
        CreateXML generator(true, false);
        generator.setPhotofinishImageDirectory(directory);
        generator.setPhotofinishFolderName(QStringLiteral("photofinishimages"));
        generator.initialise();
        QCOMPARE(generator.photofinishImageReference(57), QStringLiteral("photofinishimages/100mMen-Heat12-3_57.jpg"));
        const QString path = directory + QStringLiteral("/100mMen-Heat12-3_57.jpg");
        // The call that gave the reference also replaced image 1's file with the bytes of image 2,
        // the newest of heat 57.
        QCOMPARE(read(path), QByteArray::fromHex("ffd8ffe000104a4649"));
        // An up-to-date file is left alone, so the uploader does not send it again.
        const QDateTime backdated = QFileInfo(path).lastModified().addSecs(-60);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(backdated, QFileDevice::FileModificationTime));
        }
        QCOMPARE(generator.photofinishImageReference(57), QStringLiteral("photofinishimages/100mMen-Heat12-3_57.jpg"));
        // The modification time is unchanged, so the second call did not rewrite the file.
        QCOMPARE(QFileInfo(path).lastModified(), backdated);

        QCOMPARE(generator.photofinishImageReference(999), QString());
        // An image whose heat has no event or round gives no reference and no file.
        QCOMPARE(generator.photofinishImageReference(0), QString());
    }

    void newestImageOfHeat()
    {
        PhotofinishImageDownloader older(1);
        older.setExecutor(nullptr);
        // Image 1 is older than image 2 in heat 57, so the newest of its heat is 2; image 9 has no
        // heat and gives its own id.
        QCOMPARE(older.newestImageOfHeat(), 2u);
        PhotofinishImageDownloader stray(9);
        stray.setExecutor(nullptr);
        QCOMPARE(stray.newestImageOfHeat(), 9u);
        // Of two images taken at the same moment the later row; one without a time never wins.
        PhotofinishImageDownloader sameMoment(11);
        sameMoment.setExecutor(nullptr);
        QCOMPARE(sameMoment.newestImageOfHeat(), 12u);
    }
};

// Runs the cases without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestPhotofinish)
#include "tst_photofinishimagedownloader.moc"
