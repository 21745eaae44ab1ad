// The candidate set of a test and the working table temp.
#include "TEngineFixtures.h"
#include "TTestFolder.h"
#include "data/TDataError.h"
#include "data/TSchema.h"
#include "testing/TTestSelection.h"

#include <QtTest>

namespace {

// Expressions named by their question, with the counters and the last test date the criteria look at.
struct TFixture
{
    TTestFolder f;
    int user = 0;
    int book = 0;
    int chapter = 0;
    // A second chapter, B, holds one expression that must stay out of every chapter-A selection.
    int other = 0;

    TFixture()
    {
        user = f.AddUser(QStringLiteral("Eva"));
        book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = user});
        chapter = f.AddChapter({.creator = user, .book = book, .name = QStringLiteral("A")});
        other = f.AddChapter({.creator = user, .book = book, .name = QStringLiteral("B")});
        // name, success, count, last test, sound, picture
        Add(QStringLiteral("dobrý-málo"), 90, 1, QDate(2026, 12, 15), {}, {});
        Add(QStringLiteral("špatný-často"), 10, 7, QDate(2026, 12, 14), QStringLiteral("z.mp3"), {});
        Add(QStringLiteral("dobrý-často"), 90, 7, QDate(2026, 12, 1), {}, QStringLiteral("o.bmp"));
        // Its last test date lies before both cutoffs used below, so the date filter keeps it.
        Add(QStringLiteral("špatný-málo"), 10, 1, QDate(1900, 1, 1), {}, {});
        Add(QStringLiteral("dobrý-velmi-často"), 85, 50, QDate(2026, 11, 30), QStringLiteral("z.mp3"),
            QStringLiteral("o.bmp"));
        // This expression has no question text, only a sound. TempQuestions names it by its sound
        // file, and the text-only row leaves it out.
        Add(QString(), 0, 0, QDate(1900, 1, 1), QStringLiteral("jen-zvuk.mp3"), {});
        const int elsewhere = f.AddExpression({.creator = user,
                                               .book = book,
                                               .chapter = other,
                                               .question = QStringLiteral("jiná-kapitola"),
                                               .answer = QStringLiteral("x")});
        // The id is kept only to name the expression; nothing checks it.
        Q_UNUSED(elsewhere);
    }

    // Adds an expression to chapter A, then overwrites its rate, count, last date, sound and
    // picture directly, so the criteria see exactly these values.
    void Add(const QString& question, int success, int count, QDate last, const QString& sound,
             const QString& picture)
    {
        const int cislo = f.AddExpression({.creator = user,
                                           .book = book,
                                           .chapter = chapter,
                                           .question = question,
                                           .answer = QStringLiteral("odpověď")});
        f.Store().Exec(
            QStringLiteral("UPDATE %1 SET Uspesnost=?, Pocet_zkouseni=?, Posledni_zkouseni=?, Zvuk=?,"
                           " Obrazek=? WHERE Cislo=?")
                .arg(TSchema::Expressions(user)),
            {success, count, last, sound, picture, cislo});
    }

    // Names each temp row by its question text, falling back to the sound file for the textless
    // expression.
    QStringList TempQuestions()
    {
        QStringList names;
        for (const TTestItem& item : TTestSelection::ReadTemp(f.Store()))
            names << (item.textOtazka.isEmpty() ? item.zvuk : item.textOtazka);
        return names;
    }
};

// Both sides are sorted, so criteria compares the sets only; the read order is checked in
// tempIsPrivateToItsConnection.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class tst_TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void criteria_data();
    void criteria();
    void boundsOfChapters();
    void tempIsPrivateToItsConnection();
};

void tst_TestSelection::criteria_data()
{
    QTest::addColumn<QString>("rule"); // ranges: "A" or "NEBO" with the bounds below; "" for no ranges
    QTest::addColumn<int>("successFrom");
    QTest::addColumn<int>("successTo");
    QTest::addColumn<int>("countFrom");
    QTest::addColumn<int>("countTo"); // -1: no upper bound
    QTest::addColumn<QDate>("testedBy");
    QTest::addColumn<QString>("forms"); // question types switched on
    QTest::addColumn<QStringList>("expected");

    const QStringList all{QStringLiteral("dobrý-málo"),        QStringLiteral("špatný-často"),
                          QStringLiteral("dobrý-často"),       QStringLiteral("špatný-málo"),
                          QStringLiteral("dobrý-velmi-často"), QStringLiteral("jen-zvuk.mp3")};
    QTest::newRow("no criteria: every expression of the chapter")
        << "" << 0 << 0 << 0 << 0 << QDate() << "tsp" << all;
    // Only dobrý-často has a rate in 80–100 together with a count in 5–10 (90, 7).
    // Dobrý-velmi-často fails on its count of 50.
    QTest::newRow("A: both ranges") << "A" << 80 << 100 << 5 << 10 << QDate() << "tsp"
                                    << QStringList{QStringLiteral("dobrý-často")};
    // Either range is enough here. The rate picks dobrý-málo, dobrý-často and dobrý-velmi-často,
    // and a count of 7 adds špatný-často.
    QTest::newRow("NEBO: either range")
        << "NEBO" << 80 << 100 << 5 << 10 << QDate() << "tsp"
        << QStringList{QStringLiteral("dobrý-málo"), QStringLiteral("špatný-často"),
                       QStringLiteral("dobrý-často"), QStringLiteral("dobrý-velmi-často")};
    QTest::newRow("no upper bound on the count")
        << "A" << 80 << 100 << 5 << -1 << QDate() << "tsp"
        << QStringList{QStringLiteral("dobrý-často"), QStringLiteral("dobrý-velmi-často")};
    // Dobrý-málo (tested 12-15) and špatný-často (tested 12-14) fall after the 12-13 cutoff and
    // drop out.
    QTest::newRow("tested after the date left out, never tested kept")
        << "" << 0 << 0 << 0 << 0 << QDate(2026, 12, 13) << "tsp"
        << QStringList{QStringLiteral("dobrý-často"), QStringLiteral("špatný-málo"),
                       QStringLiteral("dobrý-velmi-často"), QStringLiteral("jen-zvuk.mp3")};
    // The four NEBO matches lose the same two recently tested expressions, leaving two.
    QTest::newRow("date and NEBO: the date holds for both ranges")
        << "NEBO" << 80 << 100 << 5 << 10 << QDate(2026, 12, 13) << "tsp"
        << QStringList{QStringLiteral("dobrý-často"), QStringLiteral("dobrý-velmi-často")};
    QTest::newRow("sound only") << "" << 0 << 0 << 0 << 0 << QDate() << "s"
                                << QStringList{QStringLiteral("špatný-často"),
                                               QStringLiteral("dobrý-velmi-často"),
                                               QStringLiteral("jen-zvuk.mp3")};
    QTest::newRow("picture only") << "" << 0 << 0 << 0 << 0 << QDate() << "p"
                                  << QStringList{QStringLiteral("dobrý-často"),
                                                 QStringLiteral("dobrý-velmi-často")};
    QTest::newRow("sound or picture")
        << "" << 0 << 0 << 0 << 0 << QDate() << "sp"
        << QStringList{QStringLiteral("špatný-často"), QStringLiteral("dobrý-často"),
                       QStringLiteral("dobrý-velmi-často"), QStringLiteral("jen-zvuk.mp3")};
    // The first five all have question text; the textless sound-only expression is left out.
    QTest::newRow("text only") << "" << 0 << 0 << 0 << 0 << QDate() << "t" << all.mid(0, 5);
}

void tst_TestSelection::criteria()
{
    QFETCH(QString, rule);
    QFETCH(QString, forms);
    QFETCH(QDate, testedBy);
    QFETCH(QStringList, expected);
    TFixture fx;
    TSelectionCriteria c;
    c.creator = fx.user;
    c.chapters = {fx.chapter};
    // Ranges apply only when a rule is given. Both must hold only for "A", so "NEBO" accepts
    // either range.
    c.ranges = !rule.isEmpty();
    c.both = rule == QStringLiteral("A");
    QFETCH(int, successFrom);
    QFETCH(int, successTo);
    QFETCH(int, countFrom);
    QFETCH(int, countTo);
    c.successFrom = successFrom;
    c.successTo = successTo;
    c.countFrom = countFrom;
    c.countTo = countTo;
    // A negative upper count means no upper bound, as the data column says.
    c.countUnlimited = countTo < 0;
    // An invalid date leaves testedBy at its default, so no date filter applies.
    if (testedBy.isValid())
        c.testedBy = testedBy;
    c.text = forms.contains(QLatin1Char('t'));
    c.sound = forms.contains(QLatin1Char('s'));
    c.picture = forms.contains(QLatin1Char('p'));

    // Count and FillTemp have to agree: both must give the number of expected rows for the same
    // criteria.
    QCOMPARE(TTestSelection::Count(fx.f.Store(), c), expected.size());
    QCOMPARE(TTestSelection::FillTemp(fx.f.Store(), c), expected.size());
    QCOMPARE(Sorted(fx.TempQuestions()), Sorted(expected));
}

void tst_TestSelection::boundsOfChapters()
{
    TFixture fx;
    // The bounds span all six chapter-A expressions. The lowest rate and count (0, 0) come from
    // the textless one, the highest rate from the two at 90, and the highest count from the one at
    // 50.
    const TSelectionBounds b = TTestSelection::Bounds(fx.f.Store(), fx.user, {fx.chapter});
    QCOMPARE(b.size, 6);
    QCOMPARE(b.minSuccess, 0);
    QCOMPARE(b.maxSuccess, 90);
    QCOMPARE(b.minCount, 0);
    QCOMPARE(b.maxCount, 50);
    // Chapters that are gone, or none at all, offer nothing.
    QCOMPARE(TTestSelection::Bounds(fx.f.Store(), fx.user, {9999}).size, 0);
    QCOMPARE(TTestSelection::Bounds(fx.f.Store(), fx.user, {}).size, 0);
}

void tst_TestSelection::tempIsPrivateToItsConnection()
{
    TFixture fx;
    TSelectionCriteria c;
    c.creator = fx.user;
    c.chapters = {fx.chapter, fx.other};
    // Seven rows: six from chapter A and one from B.
    QCOMPARE(TTestSelection::FillTemp(fx.f.Store(), c), 7);

    // A second copy of the program has a temp of its own and cannot touch this one.
    const std::unique_ptr<TDataStore> other = TEngineFixtures::OtherConnection(fx.f);
    TDataStore& copy = *other;
    QVERIFY(copy.IsOpen());
    // The second connection has not filled its own temp yet, so reading it fails even though the
    // first connection's temp exists.
    QVERIFY_THROWS_EXCEPTION(TDataError, TTestSelection::ReadTemp(copy));
    c.chapters = {fx.other};
    // Filling and dropping temp on the copy must not change the first connection's seven rows,
    // which are read next.
    QCOMPARE(TTestSelection::FillTemp(copy, c), 1);
    TTestSelection::DropTemp(copy);

    // Read in the order of the question texts.
    const QVector<TTestItem> items = TTestSelection::ReadTemp(fx.f.Store());
    QCOMPARE(items.size(), 7);
    // The file orders by character codes, the server by its Czech collation.
    const QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString& a = items[i - 1].textOtazka;
        const QString& b = items[i].textOtazka;
        QVERIFY2(TTestFolder::OnServer() ? czech.compare(a, b) <= 0 : a <= b, qPrintable(a + QLatin1Char('|') + b));
    }
    // The textless expression sorts first because its question text is empty.
    QCOMPARE(items.first().zvuk, QStringLiteral("jen-zvuk.mp3"));
    QCOMPARE(items.first().odpoved, QStringLiteral("odpověď"));

    TTestSelection::DropTemp(fx.f.Store());
    // Once dropped, temp cannot be read again until it is filled anew.
    QVERIFY_THROWS_EXCEPTION(TDataError, TTestSelection::ReadTemp(fx.f.Store()));
}

QTEST_GUILESS_MAIN(tst_TestSelection)
#include "tst_testselection.moc"
