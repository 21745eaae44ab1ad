// The checker of the crash runs must see every kind of half-done operation, or surviving kills proves
// nothing.
#include "TCrashCheck.h"
#include "TTestFolder.h"
#include "data/TSchema.h"
#include "questions/TAnswerLog.h"
#include "stats/TStatisticsQueries.h"

#include <QFile>
#include <QTest>
#include <functional>

namespace {

// A folder as the crash driver leaves it between two operations: Anna's shared book with a chapter of two
// expressions, one of them answered by the guest through the real recorder; a book of Anna's of two whole
// chapters, with her profile; the guest's own book.
struct Library
{
    // Anna is added first and the guest second. The rows below rely on that, using table names
    // such as Vyrazy_1 and Zkouseni_2 and the file settings/1.ini.
    int anna = 0;
    int guest = 0;
    int shared = 0;
    int lesson = 0;
    // answered is the expression holding the guest's one answer, and doomed is Anna's profiled
    // book of two chapters.
    int answered = 0;
    int doomed = 0;
    // After the loop, doomedChapter holds the second of the doomed book's two chapters.
    int doomedChapter = 0;
    int guestBook = 0;
};

Library MakeLibrary(TTestFolder& f)
{
    Library l;
    l.anna = f.AddUser(QStringLiteral("Anna"));
    l.guest = f.AddUser(QStringLiteral("Host 1"));
    l.shared = f.AddBook({.title = QStringLiteral("Společná"), .owner = l.anna, .globalView = true});
    l.lesson = f.AddChapter(l.anna, l.shared, QStringLiteral("Lekce 1 v2"));
    l.answered = f.AddExpression(l.anna, l.shared, l.lesson, QStringLiteral("pes"), QStringLiteral("dog"));
    f.AddExpression(l.anna, l.shared, l.lesson, QStringLiteral("kočka"), QStringLiteral("cat"));
    TTestItem item;
    item.cislo = l.answered;
    item.idKapitola = l.lesson;
    TAnswerVerdict verdict;
    verdict.Correct = true;
    // The guest's day summary is set up before the answer, so the answer passes through its
    // triggers just as in the driver's Init.
    TStatisticsQueries(f.Store()).EnsureIndexes(l.guest, {});
    TAnswerLog(f.Store(), l.guest, l.anna, l.shared).Record(item, verdict, QDate(2026, 12, 15));

    // The title promises two chapters. The subject Profiled(1) demands a profile of user 1 naming
    // this book, which AddProfile writes below.
    l.doomed = f.AddBook(
        {.title = QStringLiteral("Kniha 7 k2"), .owner = l.anna, .subject = TCrashCheck::Profiled(1)});
    for (int c = 1; c <= 2; ++c) {
        l.doomedChapter = f.AddChapter(l.anna, l.doomed, QStringLiteral("Lekce %1 v1").arg(c));
        f.AddExpression(l.anna, l.doomed, l.doomedChapter, QStringLiteral("a"), QStringLiteral("b"));
    }
    f.AddProfile({.user = l.anna, .name = QStringLiteral("Profil 7"), .book = l.doomed});
    // The guest's own book, with one chapter of one expression and a profile, gives a guest
    // deletion books and a profile to deal with.
    l.guestBook = f.AddBook({.title = QStringLiteral("Kniha 8 k1"), .owner = l.guest});
    const int c = f.AddChapter(l.guest, l.guestBook, QStringLiteral("Lekce 1 v1"));
    f.AddExpression(l.guest, l.guestBook, c, QStringLiteral("x"), QStringLiteral("y"));
    f.AddProfile({.user = l.guest, .name = QStringLiteral("Hostův"), .book = l.guestBook});
    return l;
}

// Raw SQL bypasses the data layer, to build states that only a kill part way through an operation
// could leave.
void Run(TTestFolder& f, const QString& sql, const QVariantList& values = {})
{
    f.Store().Exec(sql, values);
}

// WriteOnly replaces any earlier journal, so the journal holds exactly the given text.
void WriteJournal(TTestFolder& f, const QByteArray& text)
{
    QFile journal(f.Path(TCrashCheck::JournalName()));
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.write(text);
}

using Damage = std::function<void(TTestFolder&, const Library&)>;

} // namespace

// Damage must be a known metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(Damage)

class tst_CrashCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The crash driver and its checker work on the database file: a kill is what a file must survive.
    void initTestCase() { MEMORIN_SKIP_ON_SERVER("the crash checker reads the file"); }
    void wholeOperationsPass_data();
    void wholeOperationsPass();
    void halfDoneOperationsAreFound_data();
    void halfDoneOperationsAreFound();
};

// Each row is a state a kill may leave between whole operations, with the books and log rows the
// checker must then count. MakeLibrary alone gives 3 books: shared, doomed and the guest's.
void tst_CrashCheck::wholeOperationsPass_data()
{
    QTest::addColumn<Damage>("done");
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("logRows");

    QTest::newRow("nothing") << Damage([](TTestFolder&, const Library&) {}) << 3 << 1;
    // One log row against no journalled answer is the single surplus the checker allows.
    QTest::newRow("journal: the last answer done, not yet journalled")
        << Damage([](TTestFolder& f, const Library&) { WriteJournal(f, "make book\n"); }) << 3 << 1;
    // One whole "answer" line plus a cut-off line that names no operation.
    QTest::newRow("journal: a line the kill cut short")
        << Damage([](TTestFolder& f, const Library&) { WriteJournal(f, "answer\nansw"); }) << 3 << 1;
    // Anna's book is deleted by hand with all its chapters and expressions, while its profile file
    // stays.
    QTest::newRow("book deleted, the profile left for the next start")
        << Damage([](TTestFolder& f, const Library& l) {
               for (const QString& sql : {QStringLiteral("DELETE FROM Vyrazy_1 WHERE ID_kniha=?"),
                                          QStringLiteral("DELETE FROM Kapitoly_1 WHERE ID_kniha=?"),
                                          QStringLiteral("DELETE FROM Knihy WHERE Cislo=?")})
                   Run(f, sql, {l.doomed});
               // The deletion is recorded with it: the next start removes the profiles of recorded ones only.
               f.Store().RecordDeletion(0, l.doomed);
           })
        << 2 << 1;
    // The guest's book is handed to Anna, the guest's log is dropped and the row is deleted. Three
    // books remain, but the only log row went with the guest.
    QTest::newRow("user deleted, books handed over, profiles left for the next start")
        << Damage([](TTestFolder& f, const Library& l) {
               Run(f, QStringLiteral("UPDATE Knihy SET Uzivatel=? WHERE Uzivatel=?"), {l.anna, l.guest});
               f.Store().DropTable(TSchema::AnswerLog(l.guest));
               // The guest's answer goes with the log: the counters are set back as the checker cannot know.
               Run(f, QStringLiteral("UPDATE Vyrazy_1 SET Pocet_zkouseni=0, Spravne=0, Uspesnost=0"));
               Run(f, QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"), {l.guest});
               f.Store().RecordDeletion(l.guest, 0);
           })
        << 3 << 0;
}

// The store is closed after the damage, so Check opens the file itself as a restarted program
// would.
void tst_CrashCheck::wholeOperationsPass()
{
    QFETCH(Damage, done);
    QFETCH(int, books);
    QFETCH(int, logRows);

    TTestFolder f;
    const Library l = MakeLibrary(f);
    done(f, l);
    f.CloseStore();

    TCrashCheck::Figures figures;
    QCOMPARE(TCrashCheck::Check(f.Path(), &figures), QStringList());
    QCOMPARE(figures.books, books);
    QCOMPARE(figures.logRows, logRows);
}

// Each row leaves one part of an operation missing or extra, with a fragment the faults must
// contain.
void tst_CrashCheck::halfDoneOperationsAreFound_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("fault");

    // A second log row for the answered expression makes the logs count 2/2 while its counters
    // still say 1/1.
    QTest::newRow("answer: log row without its counters") << Damage([](TTestFolder& f, const Library& l) {
        f.AddLogRow(l.anna, l.anna, l.answered, QDate(2026, 12, 15), true);
    }) << QStringLiteral("counters 1/1 (100 %) but 2/2 in the logs");
    // Deleting the guest's log keeps the counters at 1/1 with nothing logged.
    QTest::newRow("answer: counters without the log row")
        << Damage([](TTestFolder& f, const Library&) { Run(f, QStringLiteral("DELETE FROM Zkouseni_2")); })
        << QStringLiteral("counters 1/1 (100 %) but 0/0 in the logs");
    // Every row of the guest's day summary is raised by one, so it no longer agrees with the log.
    QTest::newRow("answer: day summary not updated") << Damage([](TTestFolder& f, const Library& l) {
        Run(f, QStringLiteral("UPDATE %1 SET Pocet=Pocet+1").arg(TStatisticsQueries::DaySummary(l.guest)));
    }) << QStringLiteral("day summary Souhrn_2 differs from the log in 2 rows");
    // Only the success rate is zeroed, while the counts still agree with the log.
    QTest::newRow("answer: success rate not updated") << Damage([](TTestFolder& f, const Library&) {
        Run(f, QStringLiteral("UPDATE Vyrazy_1 SET Uspesnost=0"));
    }) << QStringLiteral("(0 %) but 1/1");
    // Two journalled answers against one log row is more than the one-answer slack allows.
    QTest::newRow("answer: journalled but missing")
        << Damage([](TTestFolder& f, const Library&) { WriteJournal(f, "answer\nanswer\n"); })
        << QStringLiteral("2 answers journalled, 1 in the logs");
    QTest::newRow("new expression without its key") << Damage([](TTestFolder& f, const Library& l) {
        Run(f, QStringLiteral("UPDATE Vyrazy_1 SET ID='' WHERE Cislo=?"), {l.answered});
    }) << QStringLiteral("has key \"\"");
    // The book row goes while its chapters and expressions stay in Anna's tables.
    QTest::newRow("book: row gone, chapters left") << Damage([](TTestFolder& f, const Library& l) {
        Run(f, QStringLiteral("DELETE FROM Knihy WHERE Cislo=?"), {l.doomed});
    }) << QStringLiteral("in a book that is gone");
    // One of the two chapters goes with its expression, so "Kniha 7 k2" no longer holds two.
    QTest::newRow("book: one chapter gone with its expressions")
        << Damage([](TTestFolder& f, const Library& l) {
               Run(f, QStringLiteral("DELETE FROM Vyrazy_1 WHERE ID_kapitola=?"), {l.doomedChapter});
               Run(f, QStringLiteral("DELETE FROM Kapitoly_1 WHERE Cislo=?"), {l.doomedChapter});
           })
        << QStringLiteral("\"Kniha 7 k2\" has 1 chapters");
    // Anna's profile file goes while her book is still marked Profiled(1).
    QTest::newRow("book: its profile gone before the book") << Damage([](TTestFolder& f, const Library&) {
        QVERIFY(QFile::remove(f.Path(QStringLiteral("settings/1.ini"))));
    }) << QStringLiteral("lost the profile of user 1");
    // The chapter named v2 keeps its row but loses both expressions.
    QTest::newRow("chapter: expressions gone, chapter left") << Damage([](TTestFolder& f, const Library& l) {
        Run(f, QStringLiteral("DELETE FROM Vyrazy_1 WHERE ID_kapitola=?"), {l.lesson});
    }) << QStringLiteral("\"Lekce 1 v2\" of Kapitoly_1 has 0 expressions");
    QTest::newRow("chapter: row gone, expressions left") << Damage([](TTestFolder& f, const Library& l) {
        Run(f, QStringLiteral("DELETE FROM Kapitoly_1 WHERE Cislo=?"), {l.lesson});
    }) << QStringLiteral("in a chapter that is gone");
    // The books are handed over and the row deleted, but the guest's log stays and no deletion is
    // recorded.
    QTest::newRow("user: row gone, answer log left") << Damage([](TTestFolder& f, const Library& l) {
        Run(f, QStringLiteral("UPDATE Knihy SET Uzivatel=? WHERE Uzivatel=?"), {l.anna, l.guest});
        Run(f, QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"), {l.guest});
    }) << QStringLiteral("answer log Zkouseni_2 of a deleted user");
    // The deletion looks complete, except that the guest's own book still names the guest as
    // owner.
    QTest::newRow("user: row gone, books neither handed over nor deleted")
        << Damage([](TTestFolder& f, const Library& l) {
               f.Store().DropTable(TSchema::AnswerLog(l.guest));
               Run(f, QStringLiteral("UPDATE Vyrazy_1 SET Pocet_zkouseni=0, Spravne=0, Uspesnost=0"));
               Run(f, QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"), {l.guest});
               f.Store().RecordDeletion(l.guest, 0);
           })
        << QStringLiteral("belongs to deleted user 2");
    // The guest's log table goes while the user row stays.
    QTest::newRow("user: tables gone, row left")
        << Damage([](TTestFolder& f, const Library& l) { f.Store().DropTable(TSchema::AnswerLog(l.guest)); })
        << QStringLiteral("user 2 lacks table Zkouseni_2");
    QTest::newRow("damaged page") << Damage([](TTestFolder& f, const Library&) {
        // The checkpoint moves the write-ahead log into the database file, so the overwrite hits
        // committed pages. The file must be larger than three 4096-byte blocks so the third block
        // can be overwritten whole.
        f.Store().Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        f.CloseStore();
        QFile file(f.Path(QStringLiteral("memorin.db")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 3 * 4096);
        file.seek(2 * 4096);
        file.write(QByteArray(4096, '\x5a'));
    }) << QStringLiteral("integrity_check: ");
}

void tst_CrashCheck::halfDoneOperationsAreFound()
{
    QFETCH(Damage, damage);
    QFETCH(QString, fault);

    TTestFolder f;
    const Library l = MakeLibrary(f);
    damage(f, l);
    f.CloseStore();

    // No figures are asked for; any fault list must be non-empty and contain the expected
    // fragment. On failure, every fault found is shown.
    const QStringList faults = TCrashCheck::Check(f.Path());
    QVERIFY2(!faults.isEmpty(), "the half-done operation went unnoticed");
    QVERIFY2(faults.join(QLatin1Char('\n')).contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_CrashCheck)
#include "tst_crashcheck.moc"
