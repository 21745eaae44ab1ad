// The grade table and the success figure it grades.
#include "questions/TGradeTable.h"

#include <QtTest>

// Grade() maps a success percentage to a grade string, and Success() computes that percentage from
// correct and asked counts.
class TestGradeTable : public QObject
{
    Q_OBJECT

private slots:
    void grade_data();
    void grade();
    void success_data();
    void success();
};

void TestGradeTable::grade_data()
{
    QTest::addColumn<int>("success");
    QTest::addColumn<QString>("grade");
    // The rows sit on both edges of each band. For example, 88 gives "1" and 87 gives "1-2", and
    // 62 gives "3" while 61 gives "3-4".
    const struct
    {
        int s;
        const char* grade;
    } rows[] = {{100, "1"},  {88, "1"},   {87, "1-2"}, {86, "1-2"}, {85, "2"},   {75, "2"},   {74, "2-3"},
                {73, "2-3"}, {72, "3"},   {66, "3"},   {62, "3"},   {61, "3-4"}, {60, "3-4"}, {59, "4"},
                {49, "4"},   {48, "4-5"}, {47, "4-5"}, {46, "5"},   {1, "5"},    {0, "5"}};
    // Each row is named after its success value, so a failure names the percentage.
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString::number(row.s))) << row.s << QString::fromLatin1(row.grade);
}

void TestGradeTable::grade()
{
    QFETCH(int, success);
    QFETCH(QString, grade);
    QCOMPARE(TGradeTable::Grade(success), grade);
}

void TestGradeTable::success_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("success");
    // The percentage is truncated, not rounded: 2 of 3 gives 66, not 67, and 7 of 8 (87.5) gives
    // 87.
    QTest::newRow("one right of one") << 1 << 1 << 100;
    QTest::newRow("none right of one") << 0 << 1 << 0;
    QTest::newRow("2 of 3 truncates") << 2 << 3 << 66;
    QTest::newRow("7 of 8") << 7 << 8 << 87;
    // Zero asked gives 0 rather than a division by zero.
    QTest::newRow("nothing asked") << 0 << 0 << 0;
    // Counts in the millions give the same 66 as 2 of 3.
    QTest::newRow("large") << 2000000 << 3000000 << 66;
}

void TestGradeTable::success()
{
    QFETCH(int, correct);
    QFETCH(int, asked);
    QFETCH(int, success);
    QCOMPARE(TGradeTable::Success(correct, asked), success);
}

// No QApplication is created, because Grade and Success need none.
QTEST_APPLESS_MAIN(TestGradeTable)
#include "tst_gradetable.moc"
