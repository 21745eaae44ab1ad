// The boundary dates of the 13 periods, weeks from Monday.
#include "testing/TPeriodBoundary.h"

#include <QtTest>

namespace {
// Takes day, month and year in the order the row comments use, while QDate wants year first; D(2,
// 3, 2026) is 2 March 2026.
QDate D(int day, int month, int year)
{
    return QDate(year, month, day);
}
} // namespace

class TestPeriodBoundary : public QObject
{
    Q_OBJECT

private slots:
    void boundary_data();
    void boundary();
    void thisWeekEveryDay_data();
    void thisWeekEveryDay();
    void outOfRange();
    void items();
};

// Each row gives today, a period index and the expected boundary, which is the last day left out
// of the period. Index 0 is today less one day and 1 is today less two. Index 2 is the Sunday
// before this week's Monday. Indices 3 and 4 go 7 and 14 days back, and 5 is the previous month's
// last day. Indices 6 to 10 go back 30 days per month: 2.3.2026 less 60 days is 1.1.2026. Index 11
// goes 365 days back, and 12 is the previous year's 31 December.
void TestPeriodBoundary::boundary_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("boundary");

    // Monday 2.3.2026.
    const QDate monday = D(2, 3, 2026);
    QTest::newRow("Mon dnes") << monday << 0 << D(1, 3, 2026);
    QTest::newRow("Mon včera a dnes") << monday << 1 << D(28, 2, 2026);
    QTest::newRow("Mon tento týden") << monday << 2 << D(1, 3, 2026);
    QTest::newRow("Mon 7 dní") << monday << 3 << D(23, 2, 2026);
    QTest::newRow("Mon 14 dní") << monday << 4 << D(16, 2, 2026);
    QTest::newRow("Mon tento měsíc") << monday << 5 << D(28, 2, 2026);
    QTest::newRow("Mon 2 měsíce") << monday << 6 << D(1, 1, 2026);
    QTest::newRow("Mon 3 měsíce") << monday << 7 << D(2, 12, 2025);
    QTest::newRow("Mon 4 měsíce") << monday << 8 << D(2, 11, 2025);
    QTest::newRow("Mon 5 měsíců") << monday << 9 << D(3, 10, 2025);
    QTest::newRow("Mon 6 měsíců") << monday << 10 << D(3, 9, 2025);
    QTest::newRow("Mon rok") << monday << 11 << D(2, 3, 2025);
    QTest::newRow("Mon tento rok") << monday << 12 << D(31, 12, 2025);

    // Sunday 8.3.2026: this week began on Monday 2.3.
    const QDate sunday = D(8, 3, 2026);
    QTest::newRow("Sun dnes") << sunday << 0 << D(7, 3, 2026);
    QTest::newRow("Sun tento týden") << sunday << 2 << D(1, 3, 2026);
    QTest::newRow("Sun tento měsíc") << sunday << 5 << D(28, 2, 2026);

    // The first of a month: "tento měsíc" leaves out that day only.
    const QDate first = D(1, 4, 2026);
    QTest::newRow("1st dnes") << first << 0 << D(31, 3, 2026);
    QTest::newRow("1st tento měsíc") << first << 5 << D(31, 3, 2026);
    // 1.4.2026 is a Wednesday. Its week began on Monday 30.3, so the week boundary is Sunday 29.3.
    QTest::newRow("1st tento týden (Wed)") << first << 2 << D(29, 3, 2026);

    // 1 January (a Friday): "tento rok" leaves out that day only.
    const QDate newYear = D(1, 1, 2027);
    QTest::newRow("1.1. dnes") << newYear << 0 << D(31, 12, 2026);
    QTest::newRow("1.1. včera a dnes") << newYear << 1 << D(30, 12, 2026);
    // The week crosses the year end: Friday 1.1.2027 belongs to the week from Monday 28.12.2026,
    // so the boundary is 27.12.2026.
    QTest::newRow("1.1. tento týden") << newYear << 2 << D(27, 12, 2026);
    QTest::newRow("1.1. tento měsíc") << newYear << 5 << D(31, 12, 2026);
    QTest::newRow("1.1. rok") << newYear << 11 << D(1, 1, 2026);
    QTest::newRow("1.1. tento rok") << newYear << 12 << D(31, 12, 2026);

    // Leap years.
    QTest::newRow("leap 1.3. dnes") << D(1, 3, 2024) << 0 << D(29, 2, 2024);
    QTest::newRow("leap 1.3. tento měsíc") << D(1, 3, 2024) << 5 << D(29, 2, 2024);
    QTest::newRow("leap 1.3. 2 měsíce") << D(1, 3, 2024) << 6 << D(1, 1, 2024);
    // Going 365 days back spans 29.2.2024, so 1.3.2024 reaches 2.3.2023 and not 1.3.2023.
    QTest::newRow("leap 1.3. rok") << D(1, 3, 2024) << 11 << D(2, 3, 2023);
    // From 29.2.2024, 365 days back is 1.3.2023, because 2023 has no 29 February.
    QTest::newRow("leap 29.2. rok") << D(29, 2, 2024) << 11 << D(1, 3, 2023);
    QTest::newRow("leap 29.2. tento rok") << D(29, 2, 2024) << 12 << D(31, 12, 2023);
    QTest::newRow("leap 31.12. dnes") << D(31, 12, 2024) << 0 << D(30, 12, 2024);
    QTest::newRow("after leap 1.3. rok") << D(1, 3, 2025) << 11 << D(1, 3, 2024);
    QTest::newRow("after leap 1.3. tento měsíc") << D(1, 3, 2025) << 5 << D(28, 2, 2025);
    // 1900 is divisible by 100 but not 400, so February has 28 days; 2000 is divisible by 400, so
    // it has 29.
    QTest::newRow("1900 not leap") << D(1, 3, 1900) << 5 << D(28, 2, 1900);
    QTest::newRow("2000 leap") << D(1, 3, 2000) << 5 << D(29, 2, 2000);
}

void TestPeriodBoundary::boundary()
{
    QFETCH(QDate, today);
    QFETCH(int, period);
    QFETCH(QDate, boundary);
    // PeriodBoundary takes the period index first and today second.
    QCOMPARE(PeriodBoundary(period, today), boundary);
}

void TestPeriodBoundary::thisWeekEveryDay_data()
{
    QTest::addColumn<QDate>("today");
    // Monday 2.3.2026 to Sunday 8.3.2026: always Sunday 1.3.2026.
    for (int day = 2; day <= 8; ++day)
        QTest::newRow(qPrintable(D(day, 3, 2026).toString(Qt::ISODate))) << D(day, 3, 2026);
}

void TestPeriodBoundary::thisWeekEveryDay()
{
    QFETCH(QDate, today);
    // Period 2 must give the same Sunday on each of the seven days from Monday to Sunday.
    QCOMPARE(PeriodBoundary(2, today), D(1, 3, 2026));
}

void TestPeriodBoundary::outOfRange()
{
    // An index below 0, an index of 13 or more, and an invalid today all yield an invalid QDate.
    QVERIFY(!PeriodBoundary(-1, D(2, 3, 2026)).isValid());
    QVERIFY(!PeriodBoundary(13, D(2, 3, 2026)).isValid());
    QVERIFY(!PeriodBoundary(0, QDate()).isValid());
}

void TestPeriodBoundary::items()
{
    const QStringList items = PeriodItems();
    // The labels line up with the period indices used above: 0 is today, 2 the week, 5 the month,
    // 11 the past year and 12 this year.
    QCOMPARE(items.size(), PeriodCount);
    QCOMPARE(items.first(), QStringLiteral("dnes"));
    QCOMPARE(items.at(2), QStringLiteral("tento týden"));
    QCOMPARE(items.at(5), QStringLiteral("tento měsíc"));
    QCOMPARE(items.at(11), QStringLiteral("v uplynulém roce"));
    QCOMPARE(items.last(), QStringLiteral("tento rok"));
}

// No QApplication is created, since only plain functions are called.
QTEST_APPLESS_MAIN(TestPeriodBoundary)
#include "tst_periodboundary.moc"
