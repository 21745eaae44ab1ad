// Due test, order of asking and the level transitions of smart testing.
#include "smart/TSmartSchedule.h"

#include <QtTest>
#include <algorithm>
#include <vector>

namespace {
// Takes the parts in day, month, year order so the rows below read as 14.12.2026 and not as
// QDate's year-first order.
QDate D(int day, int month, int year)
{
    return QDate(year, month, day);
}
// A fixed today keeps every expected date independent of the clock the tests run on.
const QDate Today = D(14, 12, 2026);
} // namespace

class TestSmartSchedule : public QObject
{
    Q_OBJECT

private slots:
    void advance_data();
    void advance();
    void outsideLevels_data();
    void outsideLevels();
    void workedCourse();
    void wrongFromEveryLevelThenRight();
    void isDue_data();
    void isDue();
    void order_data();
    void order();
    void sortByDateNotText();
};

void TestSmartSchedule::advance_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("days");

    // Indexed by the level before the answer: a right answer raises the level by one up to 7, and
    // waits 1 day from levels 0 and 1, then 3, 7, 14, 30, 30 and 60 days from level 7; for example
    // level 4 answered right gives level 5 and next 28.12.2026.
    const int rightLevel[] = {1, 2, 3, 4, 5, 6, 7, 7};
    const int rightDays[] = {1, 1, 3, 7, 14, 30, 30, 60};
    // A wrong answer keeps levels 0 and 1 and drops levels 2 to 7 to level 2, always with next set
    // to tomorrow.
    const int wrongLevel[] = {0, 1, 2, 2, 2, 2, 2, 2};
    for (int level = 0; level <= 7; ++level) {
        QTest::newRow(qPrintable(QStringLiteral("%1 right").arg(level)))
            << level << true << rightLevel[level] << rightDays[level];
        QTest::newRow(qPrintable(QStringLiteral("%1 wrong").arg(level)))
            << level << false << wrongLevel[level] << 1;
    }
}

void TestSmartSchedule::advance()
{
    QFETCH(int, before);
    QFETCH(bool, right);
    QFETCH(int, level);
    QFETCH(int, days);

    // Advance yields an empty optional only for a level outside 0 to 7, so every row here must
    // produce a state.
    const std::optional<TSmartState> state = TSmartSchedule::Advance(before, right, Today);
    QVERIFY(state);
    QCOMPARE(state->Level, level);
    QCOMPARE(state->Next, Today.addDays(days));
    // RightInterval must report the same number of days that Advance added for a right answer from
    // the same level.
    if (right)
        QCOMPARE(TSmartSchedule::RightInterval(before), days);
    // Every transition moves the next date at least one day ahead: answered today, not due today.
    QVERIFY(!TSmartSchedule::IsDue(state->Next, Today));
}

void TestSmartSchedule::outsideLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("-1") << -1;
    QTest::newRow("8") << 8;
    QTest::newRow("99") << 99;
}

void TestSmartSchedule::outsideLevels()
{
    QFETCH(int, level);
    // No transition: the row stays unchanged.
    QVERIFY(!TSmartSchedule::IsValidLevel(level));
    // A level outside 0 to 7 gives no state for either answer, and its right interval is 0.
    QVERIFY(!TSmartSchedule::Advance(level, true, Today));
    QVERIFY(!TSmartSchedule::Advance(level, false, Today));
    QCOMPARE(TSmartSchedule::RightInterval(level), 0);
}

void TestSmartSchedule::workedCourse()
{
    // Always right, first on day D at level 0: due D+1, D+2, D+5, D+12, D+26, D+56, D+86, D+146, then +60.
    const QDate start = D(30, 12, 2026);
    // Running sums of the right intervals: 1, 1+1=2, 2+3=5, 5+7=12, 12+14=26, 26+30=56, 56+30=86,
    // 86+60=146, then 60 more per step at level 7, giving 206 and 266.
    const int dueOffsets[] = {1, 2, 5, 12, 26, 56, 86, 146, 206, 266};
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 7, 7, 7};
    int level = 0;
    QDate day = start;
    for (int i = 0; i < 10; ++i) {
        // Each answer is given on its due day, which must itself count as due.
        QVERIFY(TSmartSchedule::IsDue(day, day));
        const std::optional<TSmartState> state = TSmartSchedule::Advance(level, true, day);
        QVERIFY(state);
        QCOMPARE(state->Level, levels[i]);
        QCOMPARE(start.daysTo(state->Next), dueOffsets[i]);
        // Not due the day before, due on the day.
        QVERIFY(!TSmartSchedule::IsDue(state->Next, state->Next.addDays(-1)));
        // The state feeds the next step, so a wrong interval would shift every later offset.
        level = state->Level;
        day = state->Next;
    }
}

void TestSmartSchedule::wrongFromEveryLevelThenRight()
{
    // Levels 0 and 1 are left out because a wrong answer keeps them, while from 2 to 7 it always
    // lands on 2.
    for (int level = 2; level <= 7; ++level) {
        const std::optional<TSmartState> wrong = TSmartSchedule::Advance(level, false, Today);
        QCOMPARE(wrong->Level, 2);
        QCOMPARE(wrong->Next, Today.addDays(1));
        // Answered right on the due day (Today+1) from level 2, the level becomes 3 and the 3-day
        // interval gives Today+1+3 = Today+4.
        const std::optional<TSmartState> right = TSmartSchedule::Advance(wrong->Level, true, wrong->Next);
        QCOMPARE(right->Level, 3);
        QCOMPARE(right->Next, Today.addDays(4));
    }
}

void TestSmartSchedule::isDue_data()
{
    QTest::addColumn<QDate>("next");
    QTest::addColumn<bool>("due");
    // Due means next is on or before today; an invalid date and any past date, however old, are
    // due.
    QTest::newRow("today") << Today << true;
    QTest::newRow("yesterday") << Today.addDays(-1) << true;
    QTest::newRow("tomorrow") << Today.addDays(1) << false;
    QTest::newRow("empty") << QDate() << true;
    QTest::newRow("1.1.1970") << D(1, 1, 1970) << true;
    QTest::newRow("1.1.1900") << D(1, 1, 1900) << true;
    QTest::newRow("next year") << D(1, 1, 2027) << false;
}

void TestSmartSchedule::isDue()
{
    QFETCH(QDate, next);
    QFETCH(bool, due);
    QCOMPARE(TSmartSchedule::IsDue(next, Today), due);
}

void TestSmartSchedule::order_data()
{
    QTest::addColumn<int>("levelA");
    QTest::addColumn<QDate>("nextA");
    QTest::addColumn<int>("levelB");
    QTest::addColumn<QDate>("nextB");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");

    // AsksBefore is strict: the lower level goes first whatever the dates, and only within one
    // level does the earlier date win.
    QTest::newRow("level decides") << 0 << D(10, 1, 2027) << 3 << D(1, 1, 2020) << true << false;
    QTest::newRow("date within level") << 2 << D(2, 1, 2027) << 2 << D(10, 1, 2027) << true << false;
    // 2.1.2027 comes before 10.1.2027 by date, although as text "10.1" would sort first.
    QTest::newRow("date, not text") << 2 << D(10, 1, 2027) << 2 << D(2, 1, 2027) << false << true;
    QTest::newRow("1970 before 2026") << 1 << D(1, 1, 1970) << 1 << D(5, 3, 2026) << true << false;
    // An empty date ranks as 1.1.1970, so it comes before 2.1.1970 and ties with 1.1.1970, where
    // neither goes first.
    QTest::newRow("empty is 1970") << 1 << QDate() << 1 << D(2, 1, 1970) << true << false;
    QTest::newRow("empty equals 1970") << 1 << QDate() << 1 << D(1, 1, 1970) << false << false;
    QTest::newRow("equal") << 4 << D(3, 3, 2026) << 4 << D(3, 3, 2026) << false << false;
}

void TestSmartSchedule::order()
{
    QFETCH(int, levelA);
    QFETCH(QDate, nextA);
    QFETCH(int, levelB);
    QFETCH(QDate, nextB);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    QCOMPARE(TSmartSchedule::AsksBefore({levelA, nextA}, {levelB, nextB}), aFirst);
    // Swapping the pair checks that the ordering is never true both ways, which a sort comparator
    // needs.
    QCOMPARE(TSmartSchedule::AsksBefore({levelB, nextB}, {levelA, nextA}), bFirst);
}

void TestSmartSchedule::sortByDateNotText()
{
    std::vector<TSmartState> rows = {{3, D(1, 1, 2020)},   {2, D(10, 1, 2027)}, {2, D(2, 1, 2027)},
                                     {0, D(14, 12, 2026)}, {2, QDate()},        {0, D(5, 3, 2026)}};
    // stable_sort with AsksBefore gives level 0 rows by date, then level 2 with the empty date (as
    // 1970) before 2.1 and 10.1.2027, then level 3 last despite its 2020 date.
    std::stable_sort(rows.begin(), rows.end(), &TSmartSchedule::AsksBefore);
    const std::vector<TSmartState> expected = {{0, D(5, 3, 2026)}, {0, D(14, 12, 2026)}, {2, QDate()},
                                               {2, D(2, 1, 2027)}, {2, D(10, 1, 2027)},  {3, D(1, 1, 2020)}};
    QCOMPARE(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].Level, expected[i].Level);
        QCOMPARE(rows[i].Next, expected[i].Next);
    }
}

QTEST_APPLESS_MAIN(TestSmartSchedule)
#include "tst_smartschedule.moc"
