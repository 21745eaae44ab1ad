// The due expressions of smart testing, the days ahead, the smart temp and its order.
#include "TTestFolder.h"
#include "data/TSchema.h"
#include "smart/TSmartSelection.h"

#include <QtTest>

namespace {

// A fixed day, 15.12.2026, so due checks do not depend on the clock.
const QDate kToday(2026, 12, 15);

// A fresh test folder with one user, one book and two chapters: chapter is the one under test,
// other holds expressions that must stay out of its counts.
struct TFixture
{
    TTestFolder f;
    int user = 0;
    int book = 0;
    int chapter = 0;
    int other = 0;

    TFixture()
    {
        user = f.AddUser(QStringLiteral("Eva"));
        book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = user});
        chapter = f.AddChapter({.creator = user, .book = book, .name = QStringLiteral("A")});
        other = f.AddChapter({.creator = user, .book = book, .name = QStringLiteral("B")});
    }

    // An expression of the chapter with its level and next date stored exactly as given (NULL included).
    int Add(const QString& question, const QVariant& level, const QVariant& next, int inChapter = 0)
    {
        // AddExpression gives the new row's number; the UPDATE then overwrites its level and next
        // date in that user's expression table with the raw values, so NULL, text and out-of-range
        // values reach the columns.
        const int cislo = f.AddExpression({.creator = user,
                                           .book = book,
                                           .chapter = inChapter ? inChapter : chapter,
                                           .question = question,
                                           .answer = QStringLiteral("x")});
        f.Store().Exec(
            QStringLiteral("UPDATE %1 SET Uroven=?, Priste=? WHERE Cislo=?").arg(TSchema::Expressions(user)),
            {level, next, cislo});
        return cislo;
    }

    // Collects the question of each temp row in the order ReadTemp returns them, so comparing
    // lists checks the asking order.
    QStringList TempQuestions()
    {
        QStringList names;
        for (const TTestItem& item : TSmartSelection::ReadTemp(f.Store()))
            names << item.textOtazka;
        return names;
    }
};

} // namespace

class tst_SmartSelection : public QObject
{
    Q_OBJECT

private slots:
    void dueExpression_data();
    void dueExpression();
    void orderByLevelThenDate_data();
    void orderByLevelThenDate();
    void daysAhead();
};

void tst_SmartSelection::dueExpression_data()
{
    QTest::addColumn<QVariant>("level");
    QTest::addColumn<QVariant>("next");
    QTest::addColumn<bool>("due");
    // tempLevel and tempNext are what the temp holds after reading: the level clamped to 0 to 7
    // (NULL, negative or text as 0), the date as ISO text of its day, or 1970-01-01 when empty or
    // unreadable.
    QTest::addColumn<int>("tempLevel");
    QTest::addColumn<QString>("tempNext");
    // Values only the file holds: its columns take any text, the server's date and number columns do not.
    QTest::addColumn<bool>("fileOnly");

    QTest::newRow("due today") << QVariant(3) << QVariant(kToday) << true << 3
                               << QStringLiteral("2026-12-15") << false;
    QTest::newRow("overdue") << QVariant(5) << QVariant(QDate(2026, 11, 2)) << true << 5
                             << QStringLiteral("2026-11-02") << false;
    QTest::newRow("tomorrow not yet")
        << QVariant(1) << QVariant(kToday.addDays(1)) << false << 0 << QString() << false;
    QTest::newRow("next year not yet")
        << QVariant(7) << QVariant(QDate(2027, 1, 2)) << false << 0 << QString() << false;
    QTest::newRow("empty date (NULL) due since 1970")
        << QVariant(2) << QVariant(QMetaType::fromType<QDate>()) << true << 2 << QStringLiteral("1970-01-01") << false;
    QTest::newRow("empty date text due")
        << QVariant(2) << QVariant(QString()) << true << 2 << QStringLiteral("1970-01-01") << true;
    // An unreadable date is not skipped: it counts as 1970-01-01 and so is due.
    QTest::newRow("garbage date due")
        << QVariant(4) << QVariant(QStringLiteral("zítra")) << true << 4 << QStringLiteral("1970-01-01") << true;
    QTest::newRow("impossible date due")
        << QVariant(4) << QVariant(QStringLiteral("2026-13-45")) << true << 4 << QStringLiteral("1970-01-01") << true;
    // Only the day part is compared, so 23:59 on today is still due today.
    QTest::newRow("date with a time counts by its day")
        << QVariant(1) << QVariant(QStringLiteral("2026-12-15 23:59")) << true << 1
        << QStringLiteral("2026-12-15") << false;
    QTest::newRow("empty level is 0") << QVariant(QMetaType::fromType<int>()) << QVariant(kToday) << true << 0
                                      << QStringLiteral("2026-12-15") << false;
    QTest::newRow("level above 7 is 7")
        << QVariant(12) << QVariant(kToday) << true << 7 << QStringLiteral("2026-12-15") << false;
    QTest::newRow("negative level is 0")
        << QVariant(-3) << QVariant(kToday) << true << 0 << QStringLiteral("2026-12-15") << false;
    QTest::newRow("level as text is 0") << QVariant(QStringLiteral("vysoká")) << QVariant(kToday) << true << 0
                                        << QStringLiteral("2026-12-15") << true;
}

void tst_SmartSelection::dueExpression()
{
    QFETCH(QVariant, level);
    QFETCH(QVariant, next);
    QFETCH(bool, due);
    QFETCH(int, tempLevel);
    QFETCH(QString, tempNext);
    QFETCH(bool, fileOnly);
    // Rows that put text into a date or number column go through MEMORIN_SKIP_ON_SERVER before
    // anything is written.
    if (fileOnly)
        MEMORIN_SKIP_ON_SERVER("a text in a date or number column");
    TFixture x;
    const int cislo = x.Add(QStringLiteral("otázka"), level, next);
    // Due in another chapter: never part of the chosen chapter's count.
    x.Add(QStringLiteral("jinde"), 0, kToday, x.other);

    TDataStore& store = x.f.Store();
    // DueCount and FillTemp must agree on the number of due expressions in the listed chapters;
    // FillTemp also writes them to the temp, which ReadTemp reads back.
    QCOMPARE(TSmartSelection::DueCount(store, x.user, {x.chapter}, kToday), due ? 1 : 0);
    QCOMPARE(TSmartSelection::FillTemp(store, x.user, {x.chapter}, kToday), due ? 1 : 0);
    const QVector<TTestItem> items = TSmartSelection::ReadTemp(store);
    QCOMPARE(items.size(), due ? 1 : 0);
    if (due) {
        // The temp row keeps the expression number with its normalized level and date text.
        QCOMPARE(items[0].cislo, cislo);
        QCOMPARE(items[0].uroven, tempLevel);
        QCOMPARE(items[0].priste, tempNext);
    }
    // Both chapters together.
    QCOMPARE(TSmartSelection::DueCount(store, x.user, {x.chapter, x.other}, kToday), due ? 2 : 1);
}

void tst_SmartSelection::orderByLevelThenDate_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<QStringList>("order"); // questions are "e<index>"

    // As text 10.1.2027 would come before 2.1.2027 and 1.12.2026 between them.
    QTest::newRow("one level across months and years")
        << QList<int>{3, 3, 3, 3} << QList<QDate>{{2027, 1, 10}, {2027, 1, 2}, {2026, 12, 1}, {2026, 2, 20}}
        << QStringList{QStringLiteral("e3"), QStringLiteral("e2"), QStringLiteral("e1"),
                       QStringLiteral("e0")};
    // Level 0 rows come first, and among them 3.1.2027 (e3) before 14.1.2027 (e1); then level 2
    // (e2); level 3 (e0) comes last despite its 2026 date.
    QTest::newRow("level before date")
        << QList<int>{3, 0, 2, 0} << QList<QDate>{{2026, 1, 1}, {2027, 1, 14}, {2027, 1, 1}, {2027, 1, 3}}
        << QStringList{QStringLiteral("e3"), QStringLiteral("e1"), QStringLiteral("e2"),
                       QStringLiteral("e0")};
    // A NULL date ranks as 1970, so it comes before 5.1.2027 within the same level.
    QTest::newRow("empty date first in its level") << QList<int>{1, 1} << QList<QDate>{{2027, 1, 5}, {}}
                                                   << QStringList{QStringLiteral("e1"), QStringLiteral("e0")};
}

void tst_SmartSelection::orderByLevelThenDate()
{
    QFETCH(QList<int>, levels);
    QFETCH(QList<QDate>, dates);
    QFETCH(QStringList, order);
    TFixture x;
    // An invalid QDate is stored as a null QDate variant so the column gets NULL and not an empty
    // text.
    for (int i = 0; i < levels.size(); ++i)
        x.Add(QStringLiteral("e%1").arg(i), levels[i],
              dates[i].isValid() ? QVariant(dates[i]) : QVariant(QMetaType::fromType<QDate>()));
    // 15.1.2027 is on or after every date in the rows, so all are due and the FillTemp count
    // equals the number of rows.
    const QDate today(2027, 1, 15);
    QCOMPARE(TSmartSelection::FillTemp(x.f.Store(), x.user, {x.chapter}, today), levels.size());
    QCOMPARE(x.TempQuestions(), order);
}

void tst_SmartSelection::daysAhead()
{
    TFixture x;
    x.Add(QStringLiteral("dnes"), 0, kToday);
    x.Add(QStringLiteral("zítra 1"), 0, kToday.addDays(1));
    x.Add(QStringLiteral("zítra 2"), 4, kToday.addDays(1));
    x.Add(QStringLiteral("pozítří+1"), 2, kToday.addDays(3));
    x.Add(QStringLiteral("za týden"), 6, kToday.addDays(7));
    x.Add(QStringLiteral("za osm dní"), 6, kToday.addDays(8));
    x.Add(QStringLiteral("bez data"), 0, QVariant(QMetaType::fromType<QDate>()));
    x.Add(QStringLiteral("jiná kapitola"), 0, kToday.addDays(1), x.other);
    // Slot i counts expressions due on today+i+1 for i in 0 to 6, whatever their level: two
    // tomorrow, one on day 3, one on day 7; the ones due today or without a date, the one on day 8
    // and the one in the other chapter stay out.
    QCOMPARE(TSmartSelection::DueAhead(x.f.Store(), x.user, {x.chapter}, kToday, 7),
             (QVector<int>{2, 0, 1, 0, 0, 0, 1}));
    // Adding the other chapter brings its expression due tomorrow into the first slot, 2+1=3.
    QCOMPARE(TSmartSelection::DueAhead(x.f.Store(), x.user, {x.chapter, x.other}, kToday, 7).value(0), 3);
}

QTEST_GUILESS_MAIN(tst_SmartSelection)
#include "tst_smartselection.moc"
