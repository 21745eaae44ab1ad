// Date texts: normalisation of "." and ",", validity in the short date form, writing with the regional
// separator.
#include "data/TDateText.h"

#include <QtTest>

namespace {
// D takes day, month and year in the order the Czech texts use and hands them to QDate in its own
// year, month, day order, so each row reads like the text beside it.
QDate D(int day, int month, int year)
{
    return QDate(year, month, day);
}

// Every variant starts from the Czech settings and changes only the separator and the short date
// form. Any name not listed, "czech" among them, returns the Czech settings unchanged.
TRegionalSettings Settings(const QString& name)
{
    TRegionalSettings s = TRegionalSettings::Czech();
    if (name == QLatin1String("slash")) { // day first, "/" between
        s.dateSeparator = QLatin1Char('/');
        s.shortDateFormat = QStringLiteral("d/M/yyyy");
    } else if (name == QLatin1String("us")) {
        s.dateSeparator = QLatin1Char('/');
        s.shortDateFormat = QStringLiteral("M/d/yyyy");
    } else if (name == QLatin1String("iso")) {
        s.dateSeparator = QLatin1Char('-');
        s.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    } else if (name == QLatin1String("comma")) {
        // With "," as the separator, normalisation turns dots into commas (see the "dots, comma"
        // row), so dotted texts still read on this system.
        s.dateSeparator = QLatin1Char(',');
        s.shortDateFormat = QStringLiteral("d,M,yyyy");
    } else if (name == QLatin1String("czech zeros")) { // what Qt's Czech locale gives, with a long year
        s.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    }
    return s;
}
} // namespace

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data();
    void normalise();
    void read_data();
    void read();
    void write_data();
    void write();
    void move_data();
    void move();
    void roundTrip();
};

// With "." or "," as the separator, both characters become that separator. With any other
// separator, a text written with "." or "," ends up with dots, and its own separator is left
// alone.
void TestDateText::normalise_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("normalised");
    const QChar dot = QLatin1Char('.');
    QTest::newRow("dots, dot") << QStringLiteral("1.2.2007") << dot << QStringLiteral("1.2.2007");
    QTest::newRow("commas, dot") << QStringLiteral("1,2,2007") << dot << QStringLiteral("1.2.2007");
    QTest::newRow("mixed, dot") << QStringLiteral("1,2.2007") << dot << QStringLiteral("1.2.2007");
    QTest::newRow("dots, comma") << QStringLiteral("1.2.2007") << QChar(QLatin1Char(','))
                                 << QStringLiteral("1,2,2007");
    QTest::newRow("commas, comma") << QStringLiteral("1,2,2007") << QChar(QLatin1Char(','))
                                   << QStringLiteral("1,2,2007");
    // Any other separator: "." becomes "," and then "," becomes ".".
    QTest::newRow("dots, slash") << QStringLiteral("1.2.2007") << QChar(QLatin1Char('/'))
                                 << QStringLiteral("1.2.2007");
    QTest::newRow("commas, slash") << QStringLiteral("1,2,2007") << QChar(QLatin1Char('/'))
                                   << QStringLiteral("1.2.2007");
    QTest::newRow("slashes, slash") << QStringLiteral("1/2/2007") << QChar(QLatin1Char('/'))
                                    << QStringLiteral("1/2/2007");
    // A null text stays null rather than turning into some other empty value.
    QTest::newRow("empty") << QString() << dot << QString();
}

void TestDateText::normalise()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, normalised);
    QCOMPARE(NormaliseDateText(text, separator), normalised);
}

// The Czech settings accept dots, commas or a mix of them, leading zeros, and spaces after the
// separators or around the text. They reject dates that do not exist, two-digit years, a wrong
// number of parts, empty parts and foreign separators. A null QDate marks a text that must not
// read.
void TestDateText::read_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    const QString cz = QStringLiteral("czech");
    QTest::newRow("plain") << cz << QStringLiteral("1.2.2007") << D(1, 2, 2007);
    QTest::newRow("commas") << cz << QStringLiteral("1,2,2007") << D(1, 2, 2007);
    QTest::newRow("mixed") << cz << QStringLiteral("14,12.2026") << D(14, 12, 2026);
    QTest::newRow("leading zeros") << cz << QStringLiteral("01.02.2007") << D(1, 2, 2007);
    QTest::newRow("spaces after dots") << cz << QStringLiteral("1. 2. 2007") << D(1, 2, 2007);
    QTest::newRow("spaces around") << cz << QStringLiteral(" 1.2.2007 ") << D(1, 2, 2007);
    QTest::newRow("never tested") << cz << QStringLiteral("1.1.1900") << D(1, 1, 1900);
    QTest::newRow("leap day") << cz << QStringLiteral("29.2.2024") << D(29, 2, 2024);
    // 2023 is not a leap year, so 29 February does not exist and the text must fail, while 2024
    // above passes.
    QTest::newRow("no leap day") << cz << QStringLiteral("29.2.2023") << QDate();
    QTest::newRow("no 31.2.") << cz << QStringLiteral("31.2.2007") << QDate();
    QTest::newRow("day 32") << cz << QStringLiteral("32.1.2007") << QDate();
    QTest::newRow("month 13") << cz << QStringLiteral("1.13.2007") << QDate();
    QTest::newRow("day 0") << cz << QStringLiteral("0.1.2007") << QDate();
    QTest::newRow("two-digit year") << cz << QStringLiteral("1.2.07") << QDate();
    QTest::newRow("two parts") << cz << QStringLiteral("1.2") << QDate();
    QTest::newRow("trailing dot") << cz << QStringLiteral("1.2.2007.") << QDate();
    QTest::newRow("empty part") << cz << QStringLiteral("1..2007") << QDate();
    QTest::newRow("letters") << cz << QStringLiteral("a.b.cccc") << QDate();
    QTest::newRow("empty") << cz << QString() << QDate();
    QTest::newRow("slashes on czech") << cz << QStringLiteral("1/2/2007") << QDate();
    // The "dd.MM.yyyy" form does not demand the zeros: "1.2.2007" still reads as 1 February.
    QTest::newRow("dd.MM form, short")
        << QStringLiteral("czech zeros") << QStringLiteral("1.2.2007") << D(1, 2, 2007);
    QTest::newRow("dd.MM form, commas")
        << QStringLiteral("czech zeros") << QStringLiteral("01,02,2007") << D(1, 2, 2007);
    QTest::newRow("slash") << QStringLiteral("slash") << QStringLiteral("1/2/2007") << D(1, 2, 2007);
    // On the slash system a dotted text keeps its dots after normalisation, and these do not match
    // the "/" form, so nothing is read.
    QTest::newRow("slash, dots") << QStringLiteral("slash") << QStringLiteral("1.2.2007") << QDate();
    // The form "M/d/yyyy" puts the month first, so "2/1/2007" is 1 February and "13/1/2007" fails
    // on month 13.
    QTest::newRow("us") << QStringLiteral("us") << QStringLiteral("2/1/2007") << D(1, 2, 2007);
    QTest::newRow("us, day 13") << QStringLiteral("us") << QStringLiteral("13/1/2007") << QDate();
    QTest::newRow("iso") << QStringLiteral("iso") << QStringLiteral("2007-02-01") << D(1, 2, 2007);
    QTest::newRow("comma system, dots")
        << QStringLiteral("comma") << QStringLiteral("1.2.2007") << D(1, 2, 2007);
}

void TestDateText::read()
{
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // Both functions are checked against the same row, so IsValidDateText must be true exactly
    // when ReadDateText returns a valid date.
    QCOMPARE(ReadDateText(text, Settings(settings)), date);
    QCOMPARE(IsValidDateText(text, Settings(settings)), date.isValid());
}

// Written texts use the separator of the settings and drop leading zeros from day and month even
// when the form has "dd" or "MM": "yyyy-MM-dd" gives "2007-2-1". An invalid date gives a null
// string.
void TestDateText::write_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("czech") << QStringLiteral("czech") << D(1, 2, 2007) << QStringLiteral("1.2.2007");
    QTest::newRow("czech, two digits")
        << QStringLiteral("czech") << D(14, 12, 2026) << QStringLiteral("14.12.2026");
    QTest::newRow("czech zeros form")
        << QStringLiteral("czech zeros") << D(1, 2, 2007) << QStringLiteral("1.2.2007");
    QTest::newRow("slash") << QStringLiteral("slash") << D(1, 2, 2007) << QStringLiteral("1/2/2007");
    QTest::newRow("us") << QStringLiteral("us") << D(1, 2, 2007) << QStringLiteral("2/1/2007");
    QTest::newRow("iso") << QStringLiteral("iso") << D(1, 2, 2007) << QStringLiteral("2007-2-1");
    QTest::newRow("invalid") << QStringLiteral("czech") << QDate() << QString();
    // A year before 1000 keeps four digits, so that the text reads back as a date.
    QTest::newRow("year 999") << QStringLiteral("czech") << D(5, 6, 999) << QStringLiteral("5.6.0999");
    // Year 1 is padded to "0001" in the ISO order too.
    QTest::newRow("year 1, iso") << QStringLiteral("iso") << D(1, 2, 1) << QStringLiteral("0001-2-1");
}

void TestDateText::write()
{
    QFETCH(QString, settings);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(WriteDateText(date, Settings(settings)), text);
}

// MoveDateText reads the text, shifts it by the given number of days and writes it back in the
// written form. Commas and leading zeros are therefore replaced: "01.02.2007" plus one day gives
// "2.2.2007". A text that does not read as a date, including one for a day that does not exist,
// comes back exactly as it was.
void TestDateText::move_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("moved");
    QTest::newRow("up") << QStringLiteral("1.2.2007") << 1 << QStringLiteral("2.2.2007");
    QTest::newRow("down") << QStringLiteral("1.2.2007") << -1 << QStringLiteral("31.1.2007");
    QTest::newRow("new year") << QStringLiteral("31.12.2026") << 1 << QStringLiteral("1.1.2027");
    QTest::newRow("leap, commas") << QStringLiteral("1,3,2024") << -1 << QStringLiteral("29.2.2024");
    QTest::newRow("zeros dropped") << QStringLiteral("01.02.2007") << 1 << QStringLiteral("2.2.2007");
    QTest::newRow("no date") << QStringLiteral("xyz") << 1 << QStringLiteral("xyz");
    QTest::newRow("invalid date") << QStringLiteral("31,2,2007") << 1 << QStringLiteral("31,2,2007");
    // The moved year keeps its four digits, as WriteDateText pads them.
    QTest::newRow("year before 1000") << QStringLiteral("1.1.0999") << 1 << QStringLiteral("2.1.0999");
}

void TestDateText::move()
{
    QFETCH(QString, text);
    QFETCH(int, days);
    QFETCH(QString, moved);
    // Every row is moved on the Czech settings, so the commas in the input are accepted.
    QCOMPARE(MoveDateText(text, days, TRegionalSettings::Czech()), moved);
}

void TestDateText::roundTrip()
{
    // Each of the six systems must give back, for every day in the range, the same date after
    // writing and reading it again. The first range covers the turn of 1899 to 1901; the second
    // covers 2023 to 2028, which includes the leap days of 2024 and 2028.
    for (const char* name : {"czech", "czech zeros", "slash", "us", "iso", "comma"}) {
        const TRegionalSettings settings = Settings(QString::fromLatin1(name));
        for (QDate date = D(25, 12, 1899); date <= D(10, 1, 1901); date = date.addDays(1))
            QCOMPARE(ReadDateText(WriteDateText(date, settings), settings), date);
        for (QDate date = D(1, 1, 2023); date <= D(31, 12, 2028); date = date.addDays(1))
            QCOMPARE(ReadDateText(WriteDateText(date, settings), settings), date);
    }
}

// The tests create no QApplication, since only dates, strings and settings are used.
QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
