// The walk of a teaching run, its progress figures; the count label of the teaching settings.
#include "teaching/TTeachingSchedule.h"
#include "teaching/TTeachingTexts.h"

#include <QtTest>

class TestTeachingSchedule : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void progress_data();
    void progress();
    void startState();
    void afterFinish();
    void startBringsIntoRange();
    void countText_data();
    void countText();
};

// Each row gives N expressions, group size B and R passes. Expressions are taught in consecutive
// groups of B, and each group is asked R times in a row before the next begins; the last group may
// be shorter. GroupPasses is the number of groups times R: for N=7 B=3 R=2 the groups are {1,2,3},
// {4,5,6} and {7}, so 3 × 2 = 6.
void TestTeachingSchedule::walk_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("r");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("groupPass");
    QTest::addColumn<int>("groupPasses");

    // The fifth expression forms a group alone, so it is asked twice running, and each of those
    // askings counts as its own group pass, 5 and 6.
    QTest::newRow("N=5 B=2 R=2") << 5 << 2 << 2 << QList<int>{1, 2, 1, 2, 3, 4, 3, 4, 5, 5}
                                 << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 6} << 6;
    QTest::newRow("N=B=3 R=2") << 3 << 3 << 2 << QList<int>{1, 2, 3, 1, 2, 3} << QList<int>{1, 1, 1, 2, 2, 2}
                               << 2;
    QTest::newRow("N=B=5 R=1") << 5 << 5 << 1 << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 1, 1, 1, 1} << 1;
    QTest::newRow("N=1") << 1 << 1 << 1 << QList<int>{1} << QList<int>{1} << 1;
    QTest::newRow("N=1 R=3") << 1 << 1 << 3 << QList<int>{1, 1, 1} << QList<int>{1, 2, 3} << 3;
    // With B=1 every expression is its own group, so the group passes equal N × R = 8.
    QTest::newRow("B=1 R=2") << 4 << 1 << 2 << QList<int>{1, 1, 2, 2, 3, 3, 4, 4}
                             << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 8;
    QTest::newRow("N=5 B=2 R=1") << 5 << 2 << 1 << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 1, 2, 2, 3}
                                 << 3;
    QTest::newRow("N=4 B=2 R=3") << 4 << 2 << 3 << QList<int>{1, 2, 1, 2, 1, 2, 3, 4, 3, 4, 3, 4}
                                 << QList<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6} << 6;
    QTest::newRow("N=7 B=3 R=2") << 7 << 3 << 2 << QList<int>{1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 7}
                                 << QList<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 6} << 6;
}

// Position and GroupPass are read before each Advance, so the lists hold what was asked at each
// step. Advance returns the next position, or nothing once the last right answer is counted.
void TestTeachingSchedule::walk()
{
    QFETCH(int, n);
    QFETCH(int, b);
    QFETCH(int, r);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, groupPass);
    QFETCH(int, groupPasses);

    TTeachingSchedule schedule;
    schedule.Start(n, b, r);
    QCOMPARE(schedule.GroupPasses(), groupPasses);

    QList<int> asked;
    QList<int> passes;
    for (;;) {
        asked << schedule.Position();
        passes << schedule.GroupPass();
        // The bound stops the loop with a failure if Advance never returns empty.
        QVERIFY(asked.size() <= n * r); // never longer than N × R right answers
        const std::optional<int> next = schedule.Advance();
        // Learned counts right answers, one per Advance, so it must match the number of askings so
        // far.
        QCOMPARE(schedule.Learned(), int(asked.size()));
        if (!next)
            break;
        QCOMPARE(*next, schedule.Position());
        QVERIFY(schedule.Place() >= 1 && schedule.Place() <= b);
        QVERIFY(schedule.Pass() >= 1 && schedule.Pass() <= r);
    }
    QCOMPARE(asked, order);
    QCOMPARE(passes, groupPass);
    QVERIFY(schedule.Finished());
    QCOMPARE(schedule.Learned(), n * r);
    QCOMPARE(schedule.Percent(), 100);
    QCOMPARE(schedule.PercentText(), QStringLiteral("100 %"));
    QCOMPARE(schedule.FillWidth(), TTeachingSchedule::TrackWidth);
    // After the end, GroupPass stays on the last pass and does not move past GroupPasses.
    QCOMPARE(schedule.GroupPass(), groupPasses);
}

// The fill widths fit a track of 267 pixels scaled with integer division: 3 right answers of 10
// give 3 × 267 / 10 = 80, and 2 of 3 give 178. Percents are truncated the same way, so 2 of 3
// shows 66 %, not 67 %.
void TestTeachingSchedule::progress_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("rightAnswers");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("learned");
    QTest::addColumn<QString>("groupPass");

    QTest::newRow("start") << 5 << 2 << 2 << 0 << 0 << QStringLiteral("0 %") << QStringLiteral("0/10")
                           << QStringLiteral("1/6");
    QTest::newRow("1 of 10") << 5 << 2 << 2 << 1 << 26 << QStringLiteral("10 %") << QStringLiteral("1/10")
                             << QStringLiteral("1/6");
    // After 3 right answers the walk stands on the fourth asking, expression 2 in the second pass
    // of the first group, hence 2/6.
    QTest::newRow("3 of 10") << 5 << 2 << 2 << 3 << 80 << QStringLiteral("30 %") << QStringLiteral("3/10")
                             << QStringLiteral("2/6");
    // The tenth asking is expression 5 on its second pass, the last group pass, 6/6.
    QTest::newRow("9 of 10") << 5 << 2 << 2 << 9 << 240 << QStringLiteral("90 %") << QStringLiteral("9/10")
                             << QStringLiteral("6/6");
    QTest::newRow("1 of 3") << 3 << 3 << 1 << 1 << 89 << QStringLiteral("33 %") << QStringLiteral("1/3")
                            << QStringLiteral("1/1");
    QTest::newRow("2 of 3") << 3 << 3 << 1 << 2 << 178 << QStringLiteral("66 %") << QStringLiteral("2/3")
                            << QStringLiteral("1/1");
    // Whole-number arithmetic: 29/100 × 100 is 29, where binary fractions would give 28.
    QTest::newRow("29 of 100") << 100 << 100 << 1 << 29 << 77 << QStringLiteral("29 %")
                               << QStringLiteral("29/100") << QStringLiteral("1/1");
    QTest::newRow("57 of 100") << 100 << 100 << 1 << 57 << 152 << QStringLiteral("57 %")
                               << QStringLiteral("57/100") << QStringLiteral("1/1");
}

void TestTeachingSchedule::progress()
{
    QFETCH(int, n);
    QFETCH(int, b);
    QFETCH(int, r);
    QFETCH(int, rightAnswers);
    QFETCH(int, fill);
    QFETCH(QString, percent);
    QFETCH(QString, learned);
    QFETCH(QString, groupPass);

    TTeachingSchedule schedule;
    schedule.Start(n, b, r);
    // The return value of Advance is ignored; only the counters after a given number of right
    // answers matter.
    for (int i = 0; i < rightAnswers; ++i)
        schedule.Advance();
    QCOMPARE(schedule.FillWidth(), fill);
    QCOMPARE(schedule.PercentText(), percent);
    QCOMPARE(schedule.LearnedText(), learned);
    QCOMPARE(schedule.GroupPassText(), groupPass);
}

void TestTeachingSchedule::startState()
{
    TTeachingSchedule schedule;
    schedule.Start(5, 2, 2);
    QCOMPARE(schedule.Position(), 1);
    QCOMPARE(schedule.Place(), 1);
    QCOMPARE(schedule.Pass(), 1);
    QCOMPARE(schedule.Learned(), 0);
    QCOMPARE(schedule.GroupPass(), 1);
    QCOMPARE(schedule.GroupPasses(), 6);
    // Total is N × R, the number of right answers a run needs.
    QCOMPARE(schedule.Total(), 10);
    QVERIFY(!schedule.Finished());

    // A new Start begins afresh.
    schedule.Advance();
    // Two steps are taken first, so the restart below is seen to reset Position and Learned rather
    // than just keep a fresh state.
    schedule.Advance();
    schedule.Start(3, 1, 1);
    QCOMPARE(schedule.Position(), 1);
    QCOMPARE(schedule.Learned(), 0);
    QCOMPARE(schedule.GroupPasses(), 3);
}

void TestTeachingSchedule::afterFinish()
{
    TTeachingSchedule schedule;
    schedule.Start(1, 1, 1);
    QVERIFY(!schedule.Advance());
    QVERIFY(schedule.Finished());
    // Once the run is finished, Advance keeps returning empty and Learned does not grow beyond N ×
    // R.
    QVERIFY(!schedule.Advance());
    QCOMPARE(schedule.Learned(), 1);
    QCOMPARE(schedule.PercentText(), QStringLiteral("100 %"));
}

// Start clamps its arguments: B is limited to N, a B or R of 0 becomes 1, and an N of 0 becomes 1.
void TestTeachingSchedule::startBringsIntoRange()
{
    TTeachingSchedule schedule;
    schedule.Start(3, 10, 1); // B above N: one group
    QCOMPARE(schedule.GroupSize(), 3);
    QCOMPARE(schedule.GroupPasses(), 1);
    schedule.Start(3, 0, 0);
    QCOMPARE(schedule.GroupSize(), 1);
    QCOMPARE(schedule.Passes(), 1);
    schedule.Start(0, 1, 1);
    QCOMPARE(schedule.Count(), 1);
}

// Three forms of the count label are expected: one for 1, one for 2 to 4, and one for 0 and 5
// upward. Both 21 and 22 take the last form, so the choice depends on the whole number, not on its
// final digit.
void TestTeachingSchedule::countText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("K výuce je vybráno 0 výrazů");
    QTest::newRow("1") << 1 << QStringLiteral("K výuce je vybrán 1 výraz");
    QTest::newRow("2") << 2 << QStringLiteral("K výuce jsou vybrány 2 výrazy");
    QTest::newRow("3") << 3 << QStringLiteral("K výuce jsou vybrány 3 výrazy");
    QTest::newRow("4") << 4 << QStringLiteral("K výuce jsou vybrány 4 výrazy");
    QTest::newRow("5") << 5 << QStringLiteral("K výuce je vybráno 5 výrazů");
    QTest::newRow("21") << 21 << QStringLiteral("K výuce je vybráno 21 výrazů");
    QTest::newRow("22") << 22 << QStringLiteral("K výuce je vybráno 22 výrazů");
    QTest::newRow("10001") << 10001 << QStringLiteral("K výuce je vybráno 10001 výrazů");
}

void TestTeachingSchedule::countText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(TeachingCountText(count), text);
}

QTEST_APPLESS_MAIN(TestTeachingSchedule)
#include "tst_teachingschedule.moc"
