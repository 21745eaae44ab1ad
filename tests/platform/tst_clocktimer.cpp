// Window timers on the program's clock: manual ones tick only when a test advances the clock.
#include "platform/TClock.h"
#include "platform/TClockTimer.h"

#include <QtTest>

class tst_ClockTimer : public QObject
{
    Q_OBJECT

private slots:
    void manualTicks_data();
    void manualTicks();
    void handlerRestartsAndStops();
    void fixedTimeMovesWithAdvance();
    void realTimerTicks();
};

void tst_ClockTimer::manualTicks_data()
{
    QTest::addColumn<QList<int>>("advances");
    // The moments (ms since the start) at which a 1000 ms and a 2000 ms timer tick, in firing order.
    QTest::addColumn<QStringList>("ticks");
    QTest::newRow("short of the first tick") << QList<int>{999} << QStringList{};
    QTest::newRow("exactly one interval") << QList<int>{1000} << QStringList{QStringLiteral("a@1000")};
    QTest::newRow("one long step, earliest first")
        << QList<int>{4500}
        << QStringList{QStringLiteral("a@1000"), QStringLiteral("a@2000"), QStringLiteral("b@2000"),
                       QStringLiteral("a@3000"), QStringLiteral("a@4000"), QStringLiteral("b@4000")};
    QTest::newRow("small steps add up")
        << QList<int>{600, 600, 600, 300}
        << QStringList{QStringLiteral("a@1000"), QStringLiteral("a@2000"), QStringLiteral("b@2000")};
}

void tst_ClockTimer::manualTicks()
{
    QFETCH(QList<int>, advances);
    QFETCH(QStringList, ticks);

    TClock clock;
    clock.UseManualTimers();
    qint64 now = 0;
    QStringList fired;
    TClockTimer a(clock, 1000);
    TClockTimer b(clock, 2000);
    // Handlers read the moment from the fixed time, which Advance moves along.
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
    clock.SetFixed(start);
    connect(&a, &TClockTimer::Timeout, this,
            [&] { fired << QStringLiteral("a@%1").arg(start.msecsTo(clock.Now())); });
    connect(&b, &TClockTimer::Timeout, this,
            [&] { fired << QStringLiteral("b@%1").arg(start.msecsTo(clock.Now())); });
    a.Start();
    b.Start();
    for (int step : advances) {
        clock.Advance(step);
        now += step;
    }
    QCOMPARE(fired, ticks);
    QCOMPARE(start.msecsTo(clock.Now()), now);
    QVERIFY(a.IsActive() && b.IsActive());
}

void tst_ClockTimer::handlerRestartsAndStops()
{
    TClock clock;
    clock.UseManualTimers();
    TClockTimer countdown(clock, 1000);
    TClockTimer pause(clock, 2000);
    int left = 3;
    QStringList events;
    // The countdown stops itself at 0 and starts the pause; the pause starts the countdown again.
    connect(&countdown, &TClockTimer::Timeout, this, [&] {
        events << QStringLiteral("tick %1").arg(--left);
        if (left == 0) {
            countdown.Stop();
            pause.Start();
        }
    });
    connect(&pause, &TClockTimer::Timeout, this, [&] {
        events << QStringLiteral("pause");
        pause.Stop();
        left = 3;
        countdown.Start();
    });
    countdown.Start();
    clock.Advance(4999);
    QCOMPARE(events,
             (QStringList{QStringLiteral("tick 2"), QStringLiteral("tick 1"), QStringLiteral("tick 0")}));
    clock.Advance(1);
    QCOMPARE(events.last(), QStringLiteral("pause"));
    QVERIFY(countdown.IsActive());
    QVERIFY(!pause.IsActive());
    clock.Advance(1000);
    QCOMPARE(events.last(), QStringLiteral("tick 2"));

    // A stopped timer does not tick, however far time moves.
    countdown.Stop();
    const qsizetype before = events.size();
    clock.Advance(10000);
    QCOMPARE(events.size(), before);
}

void tst_ClockTimer::fixedTimeMovesWithAdvance()
{
    TClock clock;
    clock.UseManualTimers();
    const QDateTime start(QDate(2024, 3, 31), QTime(23, 59, 59));
    clock.SetFixed(start);
    clock.Advance(1500);
    QCOMPARE(clock.Now(), start.addMSecs(1500));
    QCOMPARE(clock.Today(), QDate(2024, 4, 1));
}

void tst_ClockTimer::realTimerTicks()
{
    TClock clock;
    TClockTimer timer(clock, 10);
    int ticks = 0;
    connect(&timer, &TClockTimer::Timeout, this, [&] { ++ticks; });
    timer.Start();
    QVERIFY(timer.IsActive());
    QTRY_VERIFY(ticks >= 2);
    timer.Stop();
    QVERIFY(!timer.IsActive());
    // Advancing the clock does not fire a real timer.
    const int seen = ticks;
    clock.Advance(1000);
    QCOMPARE(ticks, seen);
}

QTEST_GUILESS_MAIN(tst_ClockTimer)
#include "tst_clocktimer.moc"
