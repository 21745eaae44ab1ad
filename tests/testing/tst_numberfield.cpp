// ValidateNumberField, NumberInRange and CheckTestCount.
#include "questions/TNumberField.h"

#include <QtTest>

class TestNumberField : public QObject
{
    Q_OBJECT

private slots:
    void validate_data();
    void validate();
    void inRange_data();
    void inRange();
    void testCount_data();
    void testCount();
};

void TestNumberField::validate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // window is the title given to any message. position is the value returned when the text is
    // not a number, and label is the field name put into the message.
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    const QString count = QStringLiteral("Počet výrazů ke zkoušení");
    const QString test = TNumberFieldTitles::Test();
    const auto valid = int(TNumberFieldOutcome::Valid);
    const auto nan = int(TNumberFieldOutcome::NotANumber);
    const auto above = int(TNumberFieldOutcome::AboveMaximum);
    const auto below = int(TNumberFieldOutcome::BelowMinimum);

    // Valid text gives its own value with no message. For example, "007" reads as 7 and "+5" as 5.
    QTest::newRow("valid") << QStringLiteral("7") << count << 3 << 1 << 20 << test << valid << 7 << QString();
    QTest::newRow("valid, rewritten")
        << QStringLiteral("007") << count << 3 << 1 << 20 << test << valid << 7 << QString();
    QTest::newRow("valid, plus sign")
        << QStringLiteral("+5") << count << 3 << 1 << 20 << test << valid << 5 << QString();
    // Surrounding spaces are trimmed before parsing.
    QTest::newRow("valid, spaces around")
        << QStringLiteral(" 5 ") << count << 3 << 1 << 20 << test << valid << 5 << QString();
    // Both bounds are inclusive: 1 and 20 are valid for the range 1..20.
    QTest::newRow("valid, minimum") << QStringLiteral("1") << count << 3 << 1 << 20 << test << valid << 1
                                    << QString();
    QTest::newRow("valid, maximum") << QStringLiteral("20") << count << 3 << 1 << 20 << test << valid << 20
                                    << QString();
    QTest::newRow("letters") << QStringLiteral("abc") << count << 3 << 1 << 20 << test << nan << 3
                             << QStringLiteral("Hodnota v poli Počet výrazů ke zkoušení není platné číslo.");
    // Empty text is not a number, and the value falls back to position, which is 4.
    QTest::newRow("empty") << QString() << count << 4 << 1 << 20 << test << nan << 4
                           << QStringLiteral("Hodnota v poli Počet výrazů ke zkoušení není platné číslo.");
    QTest::newRow("decimal") << QStringLiteral("2,5") << count << 4 << 1 << 20 << test << nan << 4
                             << QStringLiteral("Hodnota v poli Počet výrazů ke zkoušení není platné číslo.");
    // The maximum of 2000 would allow 1000, but a grouping space makes the text not a number.
    QTest::newRow("grouped") << QStringLiteral("1 000") << count << 4 << 1 << 2000 << test << nan << 4
                             << QStringLiteral("Hodnota v poli Počet výrazů ke zkoušení není platné číslo.");
    // A value beyond int is reported as not a number, not as above the maximum.
    QTest::newRow("too large for int")
        << QStringLiteral("99999999999") << count << 4 << 1 << 20 << test << nan << 4
        << QStringLiteral("Hodnota v poli Počet výrazů ke zkoušení není platné číslo.");
    QTest::newRow("sign alone") << QStringLiteral("-") << count << 4 << 1 << 20 << test << nan << 4
                                << QStringLiteral(
                                       "Hodnota v poli Počet výrazů ke zkoušení není platné číslo.");
    // A value above the maximum becomes the maximum, so 21 gives 20.
    QTest::newRow("above") << QStringLiteral("21") << count << 4 << 1 << 20 << test << above << 20
                           << QStringLiteral("Maximální hodnota v poli Počet výrazů ke zkoušení smí být 20.");
    // Values below the minimum become the minimum, so 0 and −3 both give 1.
    QTest::newRow("zero") << QStringLiteral("0") << count << 4 << 1 << 20 << test << below << 1
                          << QStringLiteral("Minimální hodnota v poli Počet výrazů ke zkoušení smí být 1.");
    QTest::newRow("negative") << QStringLiteral("-3") << count << 4 << 1 << 20 << test << below << 1
                              << QStringLiteral(
                                     "Minimální hodnota v poli Počet výrazů ke zkoušení smí být 1.");
    // The label changes the message text, while the window stays the Test title.
    QTest::newRow("profile page") << QStringLiteral("x") << QStringLiteral("Ke zkoušení vybrat") << 9 << 1
                                  << 9 << test << nan << 9
                                  << QStringLiteral("Hodnota v poli Ke zkoušení vybrat není platné číslo.");
    // The Teaching title comes with a range of 1..1000, and 1001 becomes 1000 below.
    QTest::newRow("teaching passes")
        << QStringLiteral("0") << QStringLiteral("Počet opakování skupiny výrazů") << 1 << 1 << 1000
        << TNumberFieldTitles::Teaching() << below << 1
        << QStringLiteral("Minimální hodnota v poli Počet opakování skupiny výrazů smí být 1.");
    QTest::newRow("teaching display time")
        << QStringLiteral("1001") << QStringLiteral("Doba zobrazení správné odpovědi") << 5 << 1 << 1000
        << TNumberFieldTitles::Teaching() << above << 1000
        << QStringLiteral("Maximální hodnota v poli Doba zobrazení správné odpovědi smí být 1000.");
    // The Smart title, with a maximum of 10, so 12 becomes 10.
    QTest::newRow("smart") << QStringLiteral("12") << count << 5 << 1 << 10 << TNumberFieldTitles::Smart()
                           << above << 10
                           << QStringLiteral("Maximální hodnota v poli Počet výrazů ke zkoušení smí být 10.");
}

void TestNumberField::validate()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, window);
    QFETCH(int, outcome);
    QFETCH(int, value);
    QFETCH(QString, message);

    const TNumberFieldCheck check = ValidateNumberField(text, label, position, minimum, maximum, window);
    QCOMPARE(int(check.Outcome), outcome);
    QCOMPARE(check.Value, value);
    QCOMPARE(check.Text, message);
    // A message exists exactly when the expected text is not empty.
    QCOMPARE(check.HasMessage(), !message.isEmpty());
    // The title is set only together with a message, and is empty otherwise.
    QCOMPARE(check.Title, message.isEmpty() ? QString() : window);
}

void TestNumberField::inRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // Only a yes/no answer, with no message or corrected value.
    QTest::addColumn<bool>("inRange");
    QTest::newRow("inside") << QStringLiteral("5") << 1 << 10 << true;
    QTest::newRow("minimum") << QStringLiteral("1") << 1 << 10 << true;
    QTest::newRow("maximum") << QStringLiteral("10") << 1 << 10 << true;
    QTest::newRow("below") << QStringLiteral("0") << 1 << 10 << false;
    QTest::newRow("above") << QStringLiteral("11") << 1 << 10 << false;
    QTest::newRow("empty") << QString() << 1 << 10 << false;
    QTest::newRow("letters") << QStringLiteral("1a") << 1 << 10 << false;
    // A lone sign is not in range, even when the range allows negatives.
    QTest::newRow("half typed sign") << QStringLiteral("-") << -5 << 10 << false;
    // A negative bound counts as inclusive.
    QTest::newRow("negative range") << QStringLiteral("-5") << -5 << 10 << true;
    // A leading zero still reads as 5.
    QTest::newRow("leading zero") << QStringLiteral("05") << 1 << 10 << true;
}

void TestNumberField::inRange()
{
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, inRange);
    QCOMPARE(NumberInRange(text, minimum, maximum), inRange);
}

void TestNumberField::testCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    // Refused checks leave Count empty, and testCount() turns that into 0.
    QTest::addColumn<int>("count"); // 0: refused
    QTest::addColumn<QString>("message");

    // These texts say "Počet výrazů" rather than "Počet výrazů ke zkoušení", unlike
    // ValidateNumberField.
    const QString notANumber = QStringLiteral("Hodnota v poli Počet výrazů není platné číslo.");
    const QString tooMany =
        QStringLiteral("Zadaný počet výrazů ke zkoušení nesmí být vyšší než maximální počet.");
    const QString belowOne = QStringLiteral("Počet výrazů ke zkoušení musí být číslo vyšší než 0.");
    QTest::newRow("one") << QStringLiteral("1") << 40 << 1 << QString();
    QTest::newRow("the maximum") << QStringLiteral("40") << 40 << 40 << QString();
    // Surrounding spaces are trimmed, as in the other checks.
    QTest::newRow("spaces around") << QStringLiteral(" 7 ") << 40 << 7 << QString();
    QTest::newRow("one above the maximum") << QStringLiteral("41") << 40 << 0 << tooMany;
    QTest::newRow("zero") << QStringLiteral("0") << 40 << 0 << belowOne;
    QTest::newRow("negative") << QStringLiteral("-3") << 40 << 0 << belowOne;
    QTest::newRow("empty") << QString() << 40 << 0 << notANumber;
    QTest::newRow("decimal") << QStringLiteral("2,5") << 40 << 0 << notANumber;
    // Text beyond int is not a number rather than too many.
    QTest::newRow("beyond int") << QStringLiteral("99999999999") << 40 << 0 << notANumber;
    // The maximum is checked before the lower bound: nothing to ask says "too many", not "above 0".
    QTest::newRow("nothing to ask") << QStringLiteral("1") << 0 << 0 << tooMany;
    // With a maximum of 0, "0" is not above it, so the lower-bound check refuses it instead.
    QTest::newRow("zero of nothing") << QStringLiteral("0") << 0 << 0 << belowOne;
}

void TestNumberField::testCount()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(int, count);
    QFETCH(QString, message);
    const TTestCountCheck check = CheckTestCount(text, maximum);
    // value_or(0) folds a refused count into the 0 of the count column.
    QCOMPARE(check.Count.value_or(0), count);
    QCOMPARE(check.Text, message);
    // Every refusal has this one fixed title, and accepted counts have an empty title.
    QCOMPARE(check.Title, message.isEmpty() ? QString() : QStringLiteral("Chybný počet výrazů ke zkoušení"));
}

// QTEST_APPLESS_MAIN creates no application object, because these checks are plain functions.
QTEST_APPLESS_MAIN(TestNumberField)
#include "tst_numberfield.moc"
