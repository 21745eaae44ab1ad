// The success rate with two decimals, halves to the even neighbour.
#include "stats/TSuccessText.h"

#include <QtTest>

// Data-driven test: text_data adds one row per case, and text runs once for each row, comparing
// SuccessText(correct, total, separator) with the expected string.
class TestSuccessText : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestSuccessText::text_data()
{
    QTest::addColumn<qint64>("correct");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    const QChar comma = QLatin1Char(',');
    const QChar dot = QLatin1Char('.');

    // With no attempts at all (total 0) the expected text is "0 %", the same as when none of five
    // attempts was correct.
    QTest::newRow("empty log") << qint64(0) << qint64(0) << comma << QStringLiteral("0 %");
    QTest::newRow("none correct") << qint64(0) << qint64(5) << comma << QStringLiteral("0 %");
    // 2 of 3 is 66.666…%, which rounds to 66.67. The separator column sets the decimal mark, as
    // the next row shows with a dot.
    QTest::newRow("2 of 3") << qint64(2) << qint64(3) << comma << QStringLiteral("66,67 %");
    QTest::newRow("2 of 3, dot") << qint64(2) << qint64(3) << dot << QStringLiteral("66.67 %");
    QTest::newRow("all") << qint64(1) << qint64(1) << comma << QStringLiteral("100 %");
    // Zeros left after rounding are dropped together with the separator: 50.00 becomes "50 %" and
    // 12.50 becomes "12,5 %".
    QTest::newRow("half") << qint64(1) << qint64(2) << comma << QStringLiteral("50 %");
    QTest::newRow("1 of 3") << qint64(1) << qint64(3) << comma << QStringLiteral("33,33 %");
    QTest::newRow("1 of 6") << qint64(1) << qint64(6) << comma << QStringLiteral("16,67 %");
    QTest::newRow("1 of 7") << qint64(1) << qint64(7) << comma << QStringLiteral("14,29 %");
    QTest::newRow("one decimal") << qint64(1) << qint64(8) << comma << QStringLiteral("12,5 %");
    QTest::newRow("two decimals exact") << qint64(1) << qint64(16) << comma << QStringLiteral("6,25 %");
    QTest::newRow("99,5") << qint64(199) << qint64(200) << comma << QStringLiteral("99,5 %");
    QTest::newRow("99,95") << qint64(1999) << qint64(2000) << comma << QStringLiteral("99,95 %");
    // Halves at the third decimal go to the even neighbour.
    QTest::newRow("0,0625 down to even") << qint64(1) << qint64(1600) << comma << QStringLiteral("0,06 %");
    QTest::newRow("0,025 down to even") << qint64(1) << qint64(4000) << comma << QStringLiteral("0,02 %");
    QTest::newRow("0,075 up to even") << qint64(3) << qint64(4000) << comma << QStringLiteral("0,08 %");
    QTest::newRow("0,015 up to even") << qint64(3) << qint64(20000) << comma << QStringLiteral("0,02 %");
    // 10001/20000 is exactly 50.005%. The even neighbour 50.00 is chosen and then loses its zeros.
    QTest::newRow("50,005 down to even") << qint64(10001) << qint64(20000) << comma << QStringLiteral("50 %");
    QTest::newRow("50,015 up to even")
        << qint64(10003) << qint64(20000) << comma << QStringLiteral("50,02 %");
    // 19999/20000 is 99.995%. The even neighbour 100.00 carries into a third integer digit.
    QTest::newRow("99,995 up to 100") << qint64(19999) << qint64(20000) << comma << QStringLiteral("100 %");
    QTest::newRow("0,065 down to even") << qint64(13) << qint64(20000) << comma << QStringLiteral("0,06 %");
    // 1041/1600000 is 0.0650625%, just past the half, so it rounds up, unlike 13/20000 above.
    QTest::newRow("just above 0,065 up")
        << qint64(1041) << qint64(1600000) << comma << QStringLiteral("0,07 %");
    QTest::newRow("tiny rounds to 0") << qint64(1) << qint64(80000) << comma << QStringLiteral("0 %");
    // 3000000000 is above the 32-bit signed range, so this row checks that both counts are handled
    // as 64-bit values.
    QTest::newRow("large counts") << qint64(2000000000) << qint64(3000000000) << comma
                                  << QStringLiteral("66,67 %");
}

void TestSuccessText::text()
{
    QFETCH(qint64, correct);
    QFETCH(qint64, total);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(SuccessText(correct, total, separator), text);
}

QTEST_APPLESS_MAIN(TestSuccessText)
#include "tst_successtext.moc"
