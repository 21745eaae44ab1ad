// The count message of the profile page, with the Czech plural.
#include "data/TCzechPlural.h"
#include "testing/TProfileTexts.h"

#include <QtTest>

class TestProfileTexts : public QObject
{
    Q_OBJECT

private slots:
    void countText_data();
    void countText();
    void plural_data();
    void plural();
};

// Zero has its own negative wording with no number in it. Every other count picks the noun form by
// the plural rule tested below: 1 takes výraz, 2 to 4 take výrazy, and 5, 21, 22 and 1000 take
// výrazů.
void TestProfileTexts::countText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("Tento profil nenabízí žádné výrazy ke zkoušení");
    QTest::newRow("1") << 1 << QStringLiteral("Tento profil nabízí 1 výraz ke zkoušení");
    QTest::newRow("2") << 2 << QStringLiteral("Tento profil nabízí 2 výrazy ke zkoušení");
    QTest::newRow("3") << 3 << QStringLiteral("Tento profil nabízí 3 výrazy ke zkoušení");
    QTest::newRow("4") << 4 << QStringLiteral("Tento profil nabízí 4 výrazy ke zkoušení");
    QTest::newRow("5") << 5 << QStringLiteral("Tento profil nabízí 5 výrazů ke zkoušení");
    QTest::newRow("21") << 21 << QStringLiteral("Tento profil nabízí 21 výrazů ke zkoušení");
    QTest::newRow("22") << 22 << QStringLiteral("Tento profil nabízí 22 výrazů ke zkoušení");
    QTest::newRow("1000") << 1000 << QStringLiteral("Tento profil nabízí 1000 výrazů ke zkoušení");
}

void TestProfileTexts::countText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    // ProfileCountText builds the whole sentence from the count alone.
    QCOMPARE(ProfileCountText(count), text);
}

void TestProfileTexts::plural_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("form");
    // The enum values are held as ints, so the data columns stay built-in types and the comparison
    // at the end is an int comparison.
    const int one = int(TCzechPlural::One);
    const int few = int(TCzechPlural::Few);
    const int many = int(TCzechPlural::Many);
    // The rows show that the rule goes by the whole count, not by its last digit: 21, 22, 101 and
    // 102 are Many, and 0 and -1 fall to Many as well.
    for (const auto& [n, form] : std::initializer_list<std::pair<qint64, int>>{{0, many},
                                                                               {1, one},
                                                                               {2, few},
                                                                               {3, few},
                                                                               {4, few},
                                                                               {5, many},
                                                                               {11, many},
                                                                               {12, many},
                                                                               {21, many},
                                                                               {22, many},
                                                                               {101, many},
                                                                               {102, many},
                                                                               {-1, many}})
        QTest::newRow(qPrintable(QString::number(n))) << n << form;
}

void TestProfileTexts::plural()
{
    QFETCH(qint64, count);
    QFETCH(int, form);
    // The result is cast to int so it can be compared with the int form column.
    QCOMPARE(int(CzechPluralOf(count)), form);
}

// No QApplication is created, since the tested functions touch no widgets.
QTEST_APPLESS_MAIN(TestProfileTexts)
#include "tst_profiletexts.moc"
