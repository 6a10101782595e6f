#include "session/databasesession.h"
#include "session/usernotifier.h"
#include "support/testdatabase.h"

#include <QtTest>

#include <thread>

namespace {
// Records the countdown instead of showing it.
class RecordingNotifier final : public UserNotifier
{
public:
    QStringList labels;
    int finished = 0;
    int closeAtStep = 0; // the step in which the person presses the button; 0: never
    void countdownStarted(const QString& label, const QString&, int) override { labels << label; }
    bool countdownStep(const QString& label, int) override
    {
        labels << label;
        return labels.size() - 1 != closeAtStep;
    }
    void countdownFinished() override { ++finished; }
    void critical(const QString&, const QString&) override {}
};
} // namespace

class TestDatabaseSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        UserNotifier::install(&m_notifier);
        TestDatabase::connectSession();
        DatabaseSession::instance()->setCountdownStepMs(20);
        QVERIFY(DatabaseSession::instance()->isOpen());
    }

    void instanceIsShared()
    {
        DatabaseSession* a = nullptr;
        DatabaseSession* b = nullptr;
        std::thread other([&] { a = DatabaseSession::instance(); });
        b = DatabaseSession::instance();
        other.join();
        QCOMPARE(a, b);
    }

    void sqlErrorOnLiveLinkGivesInactiveQueryAndNoCountdown()
    {
        m_notifier.labels.clear();
        QSqlQuery query = execQuery(DatabaseSession::instance(), QStringLiteral("SELEC nonsense FROM nowhere"));
        QVERIFY(!query.isActive());
        QVERIFY(!query.next());
        QVERIFY(m_notifier.labels.isEmpty());
        QSqlQuery good = execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 41 + 1"));
        QVERIFY(good.next());
        QCOMPARE(good.value(0).toInt(), 42);
    }

    void serverRestartedBetweenStatementsCostsNoResult()
    {
        m_notifier.labels.clear();
        QVERIFY(execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1")).next());
        QVERIFY(TestDatabase::stopServer());
        QVERIFY(TestDatabase::startServer());
        QSqlQuery query = execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 5"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 5);
        QVERIFY(m_notifier.labels.isEmpty());
    }

    void lostLinkRunsCountdownAndNextStatementReconnects()
    {
        m_notifier.labels.clear();
        QVERIFY(TestDatabase::stopServer());
        QSqlQuery lost = execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1"));
        QVERIFY(!lost.isActive());
        QCOMPARE(m_notifier.labels.size(), 11);
        QCOMPARE(m_notifier.labels.first(),
                 QStringLiteral("Connectie met de database verloren ...\nNieuwe poging in 10 seconden."));
        QVERIFY(m_notifier.labels.last().contains(QLatin1String("in 0 seconden")));
        QCOMPARE(m_notifier.finished, 1);

        QVERIFY(TestDatabase::startServer());
        QSqlQuery back = execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 7"));
        QVERIFY(back.next());
        QCOMPARE(back.value(0).toInt(), 7);

        // A second loss is noticed again.
        m_notifier.labels.clear();
        QVERIFY(TestDatabase::stopServer());
        execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1"));
        QCOMPARE(m_notifier.labels.size(), 11);
        QVERIFY(TestDatabase::startServer());
        QVERIFY(execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1")).next());
    }

    // A section writer still iterating its rows when a nested statement loses
    // the link and the next one reconnects: its query stays usable.
    void queriesOfTheLostConnectionSurviveTheReconnect()
    {
        DatabaseSession* session = DatabaseSession::instance();
        QSqlQuery outer = execQuery(session, QStringLiteral("SELECT 'row ' || generate_series(1, 3)"));
        QVERIFY(outer.next());
        QVERIFY(TestDatabase::stopServer());
        QVERIFY(!execQuery(session, QStringLiteral("SELECT 1")).isActive());
        QVERIFY(TestDatabase::startServer());
        QVERIFY(execQuery(session, QStringLiteral("SELECT 1")).next());
        QVERIFY(outer.next());
        QCOMPARE(outer.value(0).toString(), QStringLiteral("row 2"));
        QVERIFY(outer.next());
        QVERIFY(!outer.next());
    }

    void closingDuringCountdownEndsItAndTheProgram_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("first step") << 1;
        QTest::newRow("fourth step") << 4;
    }

    void closingDuringCountdownEndsItAndTheProgram()
    {
        QFETCH(int, step);
        m_notifier.labels.clear();
        m_notifier.closeAtStep = step;
        auto reset = qScopeGuard([this] { m_notifier.closeAtStep = 0; });
        QVERIFY(TestDatabase::stopServer());
        auto restart = qScopeGuard([] { TestDatabase::startServer(); });
        QTimer::singleShot(0, [] {
            // The statements after the one that lost the link fail at once, without a countdown of their own.
            execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1"));
            execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 2"));
            // Reached only when the program was not asked to quit.
            QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(m_notifier.labels.size(), step + 1);
        QCOMPARE(
            m_notifier.labels.last(),
            QStringLiteral("Connectie met de database verloren ...\nNieuwe poging in %1 seconden.").arg(10 - step));
        restart.dismiss();
        QVERIFY(TestDatabase::startServer());
        QVERIFY(execQuery(DatabaseSession::instance(), QStringLiteral("SELECT 1")).next());
    }

private:
    RecordingNotifier m_notifier;
};

QTEST_GUILESS_MAIN(TestDatabaseSession)
#include "tst_databasesession.moc"
