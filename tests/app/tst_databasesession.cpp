/*
 * Exercises the shared database session against a running test cluster: a plain SQL error, a
 * server restart between statements, the lost-link countdown with its reconnect, and a query that
 * outlives a reconnect. initTestCase connects the session once and shortens each countdown step to
 * 20 ms. Its three connections record every countdownStep value in m_steps and every linkLost or
 * linkRestored line in m_lines. init empties both lists so each test sees only its own signals.
 * All tests share one session, and each test that stops the server starts it again before it
 * returns.
 */
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QtTest>

// The session's statements and its lost-link countdown, which runs in the
// event loop and never holds up the statement that found the link gone.
class TestDatabaseSession : public QObject
{
    Q_OBJECT

    QList<int> m_steps;
    // Text of each linkLost and linkRestored signal in the order they arrive; m_steps holds each
    // countdownStep value in the same way.
    QStringList m_lines;

private slots:
    void initTestCase()
    {
        // Every test needs the cluster, and a failure in initTestCase stops the whole run before
        // any test starts.
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        TestDatabase::connectSession();
        DatabaseSession* session = TestDatabase::session();
        // At 20 ms a step, a countdown from 10 to 0 takes about 200 ms, so it fits well inside the
        // 5000 ms QTRY waits below.
        session->setCountdownStepMs(20);
        QVERIFY(session->isOpen());
        connect(session, &DatabaseSession::countdownStep, this, [this](int left) { m_steps << left; });
        connect(session, &DatabaseSession::linkLost, this, [this](const QString& line) { m_lines << line; });
        connect(session, &DatabaseSession::linkRestored, this, [this](const QString& line) { m_lines << line; });
    }

    void init()
    {
        m_steps.clear();
        m_lines.clear();
    }

    // A syntax error on a live link has to stay a plain failed query: no countdown step and no
    // link line may follow.
    void sqlErrorOnLiveLinkGivesInactiveQueryAndNoCountdown()
    {
        QSqlQuery query = execQuery(TestDatabase::session(), QStringLiteral("SELEC nonsense FROM nowhere"));
        QVERIFY(!query.isActive());
        QVERIFY(!query.next());
        // 41 + 1 makes sure the value really comes from the server and that the session still
        // works after the error.
        QSqlQuery good = execQuery(TestDatabase::session(), QStringLiteral("SELECT 41 + 1"));
        QVERIFY(good.next());
        QCOMPARE(good.value(0).toInt(), 42);
        QVERIFY(m_steps.isEmpty());
        QVERIFY(m_lines.isEmpty());
    }

    void serverRestartedBetweenStatementsCostsNoResult()
    {
        QVERIFY(execQuery(TestDatabase::session(), QStringLiteral("SELECT 1")).next());
        QVERIFY(TestDatabase::stopServer());
        QVERIFY(TestDatabase::startServer());
        // The old connection died with the server, yet this statement must still return its row
        // without a single countdown step.
        QSqlQuery query = execQuery(TestDatabase::session(), QStringLiteral("SELECT 5"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 5);
        QVERIFY(m_steps.isEmpty());
    }

    void lostLinkCountsDownWithoutWaitingAndThenReconnects()
    {
        DatabaseSession* session = TestDatabase::session();
        QVERIFY(TestDatabase::stopServer());
        // Restarts the server if a check fails early, so the later tests still find it running.
        auto restart = qScopeGuard([] { TestDatabase::startServer(); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!execQuery(session, QStringLiteral("SELECT 1")).isActive());
        // Statements during the countdown fail at once, without a countdown of their own.
        QVERIFY(!execQuery(session, QStringLiteral("SELECT 2")).isActive());
        // Both failing statements together must take under 2 s, even though a countdown is now
        // running.
        QVERIFY2(clock.elapsed() < 2000, "the statement waited for the countdown");
        // Only the first value arrives during the failing statement; the second statement adds
        // none, and the rest need the event loop.
        QCOMPARE(m_steps, QList<int>{10});
        QCOMPARE(m_lines.size(), 1);
        QVERIFY(m_lines.first().startsWith(QLatin1String("database connection lost: ")));
        QCOMPARE(DatabaseSession::countdownText(10),
                 QStringLiteral("Connectie met de database verloren ...\nNieuwe poging in 10 seconden."));

        // Still down at 0: the next countdown starts.
        QTRY_VERIFY_WITH_TIMEOUT(m_steps.size() > 12, 5000);
        // Eleven values count from 10 down to 0; the server is still down, so a new countdown
        // starts and its 10 is the twelfth value.
        QCOMPARE(m_steps.mid(0, 12), (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10}));

        restart.dismiss();
        QVERIFY(TestDatabase::startServer());
        QTRY_VERIFY_WITH_TIMEOUT(session->isOpen(), 5000);
        QCOMPARE(m_lines.last(), QStringLiteral("database connection restored"));
        // After the reconnect the countdown is over and secondsLeft is back at 0.
        QCOMPARE(session->secondsLeft(), 0);
        QSqlQuery back = execQuery(session, QStringLiteral("SELECT 7"));
        QVERIFY(back.next());
        QCOMPARE(back.value(0).toInt(), 7);

        // A second loss is noticed again.
        m_steps.clear();
        QVERIFY(TestDatabase::stopServer());
        execQuery(session, QStringLiteral("SELECT 1"));
        // A new loss after a restore starts a fresh countdown at 10.
        QCOMPARE(m_steps, QList<int>{10});
        // Stopping publishing ends the countdown.
        session->close();
        QTest::qWait(100);
        // 100 ms is five 20 ms steps, yet nothing follows the 10, so close stopped the countdown.
        QCOMPARE(m_steps, QList<int>{10});
        QVERIFY(TestDatabase::startServer());
        QVERIFY(execQuery(session, QStringLiteral("SELECT 1")).next());
    }

    // A section writer still iterating its rows when a nested statement loses
    // the link and a later one reconnects: its query stays usable.
    void queriesOfTheLostConnectionSurviveTheReconnect()
    {
        DatabaseSession* session = TestDatabase::session();
        // This query reads three rows on the connection that is about to be lost.
        QSqlQuery outer = execQuery(session, QStringLiteral("SELECT 'row ' || generate_series(1, 3)"));
        QVERIFY(outer.next());
        QVERIFY(TestDatabase::stopServer());
        QVERIFY(!execQuery(session, QStringLiteral("SELECT 1")).isActive());
        QVERIFY(TestDatabase::startServer());
        // Polled until the countdown ends and the session reconnects, up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(execQuery(session, QStringLiteral("SELECT 1")).next(), 5000);
        // The rows fetched before the loss stay readable: row 2 comes next, then row 3, then the
        // end.
        QVERIFY(outer.next());
        QCOMPARE(outer.value(0).toString(), QStringLiteral("row 2"));
        QVERIFY(outer.next());
        QVERIFY(!outer.next());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseSession)
#include "tst_databasesession.moc"
