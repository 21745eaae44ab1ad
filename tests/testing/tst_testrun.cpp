// The question engine without windows: presentation, draw, judging, recording and running figures.
#include "TEngineFixtures.h"
#include "TTestFolder.h"
#include "data/TDataError.h"
#include "data/TSchema.h"
#include "questions/TAnswerLog.h"
#include "questions/TTestRun.h"
#include "testing/TTestSelection.h"

#include <QSet>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

// Every field starts at -1 (and the date invalid), so a lookup that finds no row stays apart from
// an expression whose real counters are zero.
struct TCounters
{
    int pocet = -1;
    int spravne = -1;
    int uspesnost = -1;
    QDate posledni;
};

// Reads one expression's test count, right answers, success rate and last test date from the
// creator's expressions table. If no row has that Cislo, the -1 defaults come back unchanged.
TCounters ReadCounters(TDataStore& store, int creator, int expression)
{
    QSqlQuery q =
        store.Exec(QStringLiteral("SELECT Pocet_zkouseni, Spravne, Uspesnost, Posledni_zkouseni FROM %1"
                                  " WHERE Cislo=?")
                       .arg(TSchema::Expressions(creator)),
                   {expression});
    TCounters c;
    if (q.next())
        c = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDate()};
    return c;
}

// Counts every row in the user's answer log table, whatever expression or date it belongs to.
int LogRows(TDataStore& store, int user)
{
    return store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(user))).toInt();
}

// A user with one book of one chapter; the book ignores letter case.
struct TFixture
{
    TTestFolder f;
    int user = 0;
    int book = 0;
    int chapter = 0;

    TFixture()
    {
        user = f.AddUser(QStringLiteral("Eva"));
        book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = user});
        chapter = f.AddChapter({.creator = user, .book = book, .name = QStringLiteral("Lekce 1")});
        // Switching the book's Chyby_pismena flag on directly in Knihy is what lets
        // countedAnswersWriteLogAndCounters accept "dog" for the stored "Dog".
        f.Store().Exec(QStringLiteral("UPDATE Knihy SET Chyby_pismena=TRUE WHERE Cislo=?"), {book});
    }

    // Takes the book's own options through ApplyBook first, so the case tolerance set in the
    // constructor reaches the run. It then narrows the test to this user, the single chapter and
    // the given number of questions.
    TTestSettings Settings(int count)
    {
        TTestSettings s;
        TBookRow row;
        TBookTable::ReadBook(f.Store(), book, row);
        s.ApplyBook(row);
        s.user = user;
        s.chapters = {chapter};
        s.count = count;
        return s;
    }

    // Fills temp with every expression of the chapter and reads it back as the run does.
    QVector<TTestItem> Temp()
    {
        // Only the creator and the chapter are set, so every expression of the chapter goes into
        // temp.
        TSelectionCriteria all;
        all.creator = user;
        all.chapters = {chapter};
        TTestSelection::FillTemp(f.Store(), all);
        return TTestSelection::ReadTemp(f.Store());
    }
};

} // namespace

class tst_TestRun : public QObject
{
    Q_OBJECT

private slots:
    void presentation_data();
    void presentation();
    void drawTakesRandomModRemainingAndNeverRepeats();
    void countedAnswersWriteLogAndCounters();
    void lockedDatabaseLeavesRunAndTablesAsTheyWere();
    void twoConnectionsLoseNoCount();
};

void tst_TestRun::presentation_data()
{
    QTest::addColumn<QString>("on");    // t text, s sound, p picture switched on
    QTest::addColumn<QString>("forms"); // what the expression has: t text, s sound, p picture
    QTest::addColumn<bool>("playSound");
    QTest::addColumn<bool>("showPicture");
    QTest::addColumn<bool>("textShown");

    // Each row pairs switches with the forms the expression has. For example, "text off, neither
    // sound nor picture" expects the text shown anyway, because nothing else is left to ask with.
    // "everything off, every form" still plays the sound and shows the picture but hides the text.
    QTest::newRow("all on, text only") << "tsp"
                                       << "t" << false << false << true;
    QTest::newRow("all on, every form") << "tsp"
                                        << "tsp" << true << true << true;
    QTest::newRow("sound off, sound only: still played") << "tp"
                                                         << "s" << true << false << true;
    QTest::newRow("sound off, text carries it") << "tp"
                                                << "ts" << false << false << true;
    QTest::newRow("sound off, picture carries it") << "tp"
                                                   << "sp" << false << true << true;
    QTest::newRow("text off, sound only") << "sp"
                                          << "ts" << true << false << false;
    QTest::newRow("text off, neither sound nor picture: text shown") << "sp"
                                                                     << "t" << false << false << true;
    QTest::newRow("text off, picture only") << "sp"
                                            << "tp" << false << true << false;
    QTest::newRow("picture off, picture only: still shown") << ""
                                                            << "p" << false << true << false;
    QTest::newRow("picture off, sound carries it") << "s"
                                                   << "sp" << true << false << false;
    QTest::newRow("picture off, text carries it") << "t"
                                                  << "tp" << false << false << true;
    QTest::newRow("everything off, every form") << ""
                                                << "tsp" << true << true << false;
}

void tst_TestRun::presentation()
{
    QFETCH(QString, on);
    QFETCH(QString, forms);
    TTestSettings s;
    s.textOn = on.contains(QLatin1Char('t'));
    s.soundOn = on.contains(QLatin1Char('s'));
    s.pictureOn = on.contains(QLatin1Char('p'));
    // Notes are switched on so the note has to pass through untouched in every row.
    s.notesOn = true;
    TTestItem item;
    item.textOtazka = forms.contains(QLatin1Char('t')) ? QStringLiteral("pes") : QString();
    item.odpoved = QStringLiteral("dog");
    item.zvuk = forms.contains(QLatin1Char('s')) ? QStringLiteral("/x/pes.mp3") : QString();
    item.obrazek = forms.contains(QLatin1Char('p')) ? QStringLiteral("/x/pes.bmp") : QString();
    item.poznamka = QStringLiteral("zvíře");

    const TQuestionView view = TTestRun::Present(item, s);
    QTEST(view.playSound, "playSound");
    QTEST(view.showPicture, "showPicture");
    QTEST(view.textShown, "textShown");
    QCOMPARE(view.question, item.textOtazka);
    // When the text is not shown, the question row falls back to the fixed Czech placeholder
    // instead of an empty line.
    QCOMPARE(view.QuestionRowText(),
             view.textShown ? item.textOtazka : QStringLiteral("( textová otázka je vypnuta )"));
    QCOMPARE(view.note, QStringLiteral("zvíře"));

    // Direction 1 asks the other way round, so the stored answer "dog" becomes the question.
    s.direction = 1;
    QCOMPARE(TTestRun::Present(item, s).question, QStringLiteral("dog"));
}

// A twin generator with the same seed replays the run's draws. Each draw takes index Bounded(n)
// from the items still remaining, in temp order, and removes it. With 9 left, Bounded(9) picks
// one, then 8 remain, and so on. The run must make exactly one such call per Next, or the twin
// falls out of step.
void tst_TestRun::drawTakesRandomModRemainingAndNeverRepeats()
{
    TFixture fx;
    // Several expressions share a question text: they are still told apart.
    for (int i = 0; i < 9; ++i)
        fx.f.AddExpression({.creator = fx.user,
                            .book = fx.book,
                            .chapter = fx.chapter,
                            .question = i < 3 ? QStringLiteral("stejná") : QStringLiteral("q%1").arg(i),
                            .answer = QStringLiteral("a%1").arg(i)});
    const QVector<TTestItem> temp = fx.Temp();
    QCOMPARE(temp.size(), 9);

    TRandom random(2027);
    TRandom twin(2027);
    TNoRecorder nothing;
    TTestRun run(fx.Settings(9), random, nothing);
    run.SetItems(temp);

    QVector<int> remaining;
    for (const TTestItem& item : temp)
        remaining << item.cislo;
    QSet<int> asked;
    while (run.Next()) {
        // takeAt removes the expected item, so the list shrinks the same way the run's pool
        // should.
        const int expected = remaining.takeAt(twin.Bounded(int(remaining.size())));
        QCOMPARE(run.Current()->cislo, expected);
        QVERIFY(!asked.contains(expected));
        asked.insert(expected);
        // The typed text does not matter here; only the order of the draws is checked.
        run.Answer(QStringLiteral("x"), QDate(2026, 12, 15));
    }
    QCOMPARE(asked.size(), 9);
    QVERIFY(run.Finished());
    // Once every item has been drawn and answered, there is no current item left.
    QCOMPARE(run.Current(), nullptr);
}

void tst_TestRun::countedAnswersWriteLogAndCounters()
{
    TFixture fx;
    const int house = fx.f.AddExpression({.creator = fx.user,
                                          .book = fx.book,
                                          .chapter = fx.chapter,
                                          .question = QStringLiteral("dům"),
                                          .answer = QStringLiteral("house")});
    const int dog = fx.f.AddExpression({.creator = fx.user,
                                        .book = fx.book,
                                        .chapter = fx.chapter,
                                        .question = QStringLiteral("pes"),
                                        .answer = QStringLiteral("Dog")});
    const int cat = fx.f.AddExpression({.creator = fx.user,
                                        .book = fx.book,
                                        .chapter = fx.chapter,
                                        .question = QStringLiteral("kočka"),
                                        .answer = QStringLiteral("cat")});
    // Tested twice before, once right: the rate follows the counters as the answer leaves them.
    fx.f.Store().Exec(QStringLiteral("UPDATE %1 SET Pocet_zkouseni=2, Spravne=1, Uspesnost=50 WHERE Cislo=?")
                          .arg(TSchema::Expressions(fx.user)),
                      {house});
    const QHash<int, QString> typed{{house, QStringLiteral("house")}, // right
                                    {dog, QStringLiteral("dog")},     // right thanks to the case tolerance
                                    {cat, QStringLiteral("kat")}};    // wrong
    const QDate today(2026, 12, 15);

    TRandom random(1);
    TAnswerLog log(fx.f.Store(), fx.user, fx.user, fx.book);
    TTestRun run(fx.Settings(3), random, log);
    run.SetItems(fx.Temp());
    QHash<int, TAnswerOutcome> outcomes;
    while (run.Next()) {
        const int cislo = run.Current()->cislo;
        outcomes[cislo] = run.Answer(typed[cislo], today);
    }

    // DiffersVerbatim marks a right answer whose typed text is not the stored text exactly. The
    // outcome still reports the stored spelling "Dog" as expected.
    QVERIFY(outcomes[house].verdict.Correct && !outcomes[house].verdict.DiffersVerbatim);
    QVERIFY(outcomes[dog].verdict.Correct && outcomes[dog].verdict.DiffersVerbatim);
    QCOMPARE(outcomes[dog].expected, QStringLiteral("Dog"));
    QVERIFY(!outcomes[cat].verdict.Correct);
    QCOMPARE(run.Asked(), 3);
    QCOMPARE(run.CorrectCount(), 2);
    QCOMPARE(run.WrongCount(), 1);
    // Two right out of three asked gives 66, cut down the same way as the stored rate.
    QCOMPARE(run.Success(), 66);
    QCOMPARE(run.Grade(), QStringLiteral("3"));

    TDataStore& store = fx.f.Store();
    // The loop expects the ids in the order the expressions were added (house, dog, cat), since
    // the log is sorted by ID_vyraz.
    QSqlQuery q = store.Exec(QStringLiteral("SELECT ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID FROM %1"
                                            " ORDER BY ID_vyraz")
                                 .arg(TSchema::AnswerLog(fx.user)));
    for (const int cislo : {house, dog, cat}) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), cislo);
        QCOMPARE(q.value(1).toInt(), fx.chapter);
        QCOMPARE(q.value(2).toInt(), fx.book);
        QCOMPARE(q.value(3).toDate(), today);
        QCOMPARE(q.value(4).toInt(), cislo == cat ? 0 : 1);
        // The ID column joins expression, chapter and book with '#'.
        QCOMPARE(q.value(5).toString(), QStringLiteral("%1#%2#%3").arg(cislo).arg(fx.chapter).arg(fx.book));
    }
    QVERIFY(!q.next());

    const TCounters h = ReadCounters(store, fx.user, house);
    QCOMPARE(h.pocet, 3);
    QCOMPARE(h.spravne, 2);
    QCOMPARE(h.uspesnost, 66);
    QCOMPARE(h.posledni, today);
    const TCounters d = ReadCounters(store, fx.user, dog);
    // Dog had never been tested, so one right answer gives 1 test, 1 right and a rate of 100.
    QCOMPARE(d.pocet, 1);
    QCOMPARE(d.spravne, 1);
    QCOMPARE(d.uspesnost, 100);
    const TCounters c = ReadCounters(store, fx.user, cat);
    QCOMPARE(c.pocet, 1);
    QCOMPARE(c.spravne, 0);
    QCOMPARE(c.uspesnost, 0);
    QCOMPARE(c.posledni, today);
}

void tst_TestRun::lockedDatabaseLeavesRunAndTablesAsTheyWere()
{
    // The lock below is SQLite's lock on the file, which a server does not have.
    MEMORIN_SKIP_ON_SERVER("the lock of another connection on the file");
    TFixture fx;
    const int house = fx.f.AddExpression({.creator = fx.user,
                                          .book = fx.book,
                                          .chapter = fx.chapter,
                                          .question = QStringLiteral("dům"),
                                          .answer = QStringLiteral("house")});
    TDataStore& store = fx.f.Store();
    store.SetBusyTimeout(50);
    store.Exec(QStringLiteral("PRAGMA busy_timeout=50"));

    TRandom random(1);
    TAnswerLog log(store, fx.user, fx.user, fx.book);
    TTestRun run(fx.Settings(1), random, log);
    run.SetItems(fx.Temp());
    QVERIFY(run.Next());

    // Another copy of the program holds the write lock.
    TDataStore other(fx.f.Path(QStringLiteral("memorin.db")));
    QVERIFY(other.Open());
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK, so every write
    // from store fails while it lasts.
    other.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    QVERIFY_THROWS_EXCEPTION(TDataError, run.Answer(QStringLiteral("house"), QDate(2026, 12, 15)));
    // The failed answer is not counted: the same item stays current and the run is not finished,
    // so the very same answer can be given again.
    QCOMPARE(run.Asked(), 0);
    QCOMPARE(run.Current()->cislo, house);
    QVERIFY(!run.Finished());
    other.Exec(QStringLiteral("ROLLBACK"));
    // Neither the log row nor the counter update went in, so a failed answer leaves the tables as
    // they were.
    QCOMPARE(LogRows(store, fx.user), 0);
    QCOMPARE(ReadCounters(store, fx.user, house).pocet, 0);

    // Once the other copy lets go, the same answer goes in.
    QVERIFY(run.Answer(QStringLiteral("house"), QDate(2026, 12, 15)).verdict.Correct);
    QCOMPARE(run.Asked(), 1);
    QVERIFY(run.Finished());
    QCOMPARE(LogRows(store, fx.user), 1);
    QCOMPARE(ReadCounters(store, fx.user, house).pocet, 1);
}

// Each thread writes 150 answers, right when i is even, so 75 right each. Together that is 300
// tests and 150 right, giving a rate of 150*100/300 = 50. If either connection read the counters
// and then wrote them back over the other's update, the count would fall short of 300.
void tst_TestRun::twoConnectionsLoseNoCount()
{
    TFixture fx;
    const int house = fx.f.AddExpression({.creator = fx.user,
                                          .book = fx.book,
                                          .chapter = fx.chapter,
                                          .question = QStringLiteral("dům"),
                                          .answer = QStringLiteral("house")});
    constexpr int kAnswers = 150;
    std::atomic<int> failures{0};

    // Two copies of the program answer the same expression at the same time, every second answer right.
    const auto copy = [&] {
        // Each thread opens its own connection, because one connection is not shared across the
        // two threads. A connection that fails to open is counted as a failure.
        const std::unique_ptr<TDataStore> connection = TEngineFixtures::OtherConnection(fx.f);
        TDataStore& store = *connection;
        if (!store.IsOpen()) {
            ++failures;
            return;
        }
        TAnswerLog log(store, fx.user, fx.user, fx.book);
        // The item carries only the expression and its chapter, which is all Record is given here
        // besides the verdict and the date.
        TTestItem item;
        item.cislo = house;
        item.idKapitola = fx.chapter;
        for (int i = 0; i < kAnswers; ++i) {
            TAnswerVerdict verdict;
            verdict.Correct = i % 2 == 0;
            try {
                log.Record(item, verdict, QDate(2026, 12, 15));
            } catch (const TDataError&) {
                ++failures;
            }
        }
    };
    std::thread first(copy);
    std::thread second(copy);
    first.join();
    second.join();

    QCOMPARE(failures.load(), 0);
    const TCounters c = ReadCounters(fx.f.Store(), fx.user, house);
    QCOMPARE(c.pocet, 2 * kAnswers);
    QCOMPARE(c.spravne, kAnswers);
    QCOMPARE(c.uspesnost, 50);
    QCOMPARE(LogRows(fx.f.Store(), fx.user), 2 * kAnswers);
}

QTEST_GUILESS_MAIN(tst_TestRun)
#include "tst_testrun.moc"
