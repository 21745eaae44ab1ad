// The crash driver: runs the data layer's own operations on a program folder, so that a script can kill it at
// any moment and then check that every operation is wholly there or wholly absent.
//
//   crashdriver --init <folder>                       a fresh folder: two users and a shared book
//   crashdriver --run <folder> [seed]                 operations in a loop until killed
//   crashdriver --answers <folder> <user> <n> [seed]  n answers of the user to the shared book, then ends
//   crashdriver --check <folder>                      the checks of TCrashCheck; exit status 1 on a fault
#include "TCrashCheck.h"
#include "app/TUserDeletion.h"
#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "library/TExpressionRecords.h"
#include "library/TLibraryDeletion.h"
#include "library/TLibraryRecords.h"
#include "questions/TAnswerLog.h"
#include "stats/TStatisticsQueries.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

namespace {

// The queries below build Anna's table names from kAnna, such as Vyrazy_1 and Kapitoly_1, so it is
// taken to be the number that Init's first Add gives her.
constexpr int kAnna = 1;   // creates the shared book and answers it; never deleted
constexpr int kBohous = 2; // answers Anna's shared book; never deleted
// SharedBook finds the shared book again by this title in every later process. kGrowing names the
// one chapter that GrowChapter adds to one expression at a time. It carries no " v<V>" mark
// because its count keeps changing, and ChapterTurn leaves it out by name, so it is never deleted.
const QString kSharedTitle = QStringLiteral("Společná");
const QString kGrowing = QStringLiteral("Rostoucí");

// Each line is flushed at once, so output already printed is not lost when a script kills the
// process.
void Say(FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", qPrintable(text));
    std::fflush(to);
}

class TDriver
{
public:
    // Profiles go under the settings folder, the database is memorin.db, and the journal sits
    // beside it under the name the checker reads.
    TDriver(const QString& folder, quint32 seed)
        : m_folder(folder), m_settings(folder + QStringLiteral("/settings")),
          m_store(folder + QStringLiteral("/memorin.db")), m_random(seed),
          m_journal(folder + QLatin1Char('/') + TCrashCheck::JournalName())
    {
    }

    // On failure the reason goes to stderr and main turns the false into exit status 2.
    bool Open()
    {
        QString error;
        if (!m_store.Open(&error)) {
            Say(stderr, QStringLiteral("cannot open: ") + error);
            return false;
        }
        return true;
    }

    // The tables, both users, the shared book, its growing chapter with 12 expressions and two
    // marked chapters, "Lekce 1 v4" and "Lekce 2 v4", are all made inside one transaction, so a
    // kill during Init leaves none of them.
    void Init()
    {
        m_store.Transaction([&] {
            m_store.CreateUsersTable();
            m_store.CreateBooksTable();
            TUserAccounts accounts(m_store);
            accounts.Add(QStringLiteral("Anna"), {});
            accounts.Add(QStringLiteral("Bohouš"), {});
            TBookRow book;
            book.nazevKniha = kSharedTitle;
            book.uzivatel = kAnna;
            book.globalView = true;
            book.textOtazka = true;
            const int shared = TLibraryRecords::InsertBook(m_store, book);
            const int growing = TLibraryRecords::InsertChapter(m_store, kAnna, shared, kGrowing);
            for (int i = 0; i < 12; ++i)
                AddExpression(shared, growing, i);
            for (int i = 1; i <= 2; ++i)
                AddMarkedChapter(kAnna, shared, i, 4);
        });
        // The statistics' day summaries, so that every answer recorded below passes through their triggers.
        TStatisticsQueries queries(m_store);
        for (int user : {kAnna, kBohous})
            queries.EnsureIndexes(user, {});
        // MakeBook later writes profiles into this folder, so it must exist before any run.
        QDir().mkpath(m_settings);
    }

    // Run and Answers call this once at their start, so each process finds the shared book by
    // title and owner rather than by a stored number.
    int SharedBook()
    {
        return m_store
            .Scalar(QStringLiteral("SELECT Cislo FROM Knihy WHERE Nazev_kniha=? AND Uzivatel=?"),
                    {kSharedTitle, kAnna})
            .toInt();
    }

    // Operations chosen at random, each journalled once done, until the process is killed.
    [[noreturn]] void Run()
    {
        // Unbuffered append hands each journal line to the operating system as soon as it is
        // written, so a kill cannot lose a line that was already written.
        if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw TDataError(QStringLiteral("the journal cannot be written"));
        const int shared = SharedBook();
        for (;;) {
            // Roll 0–99 splits the work: 0–44 answers (45 %), 45–59 grows the chapter, 60–71 turns
            // a chapter, 72–87 turns a book, 88–99 turns a user. For example, a roll of 70 picks
            // ChapterTurn.
            const int roll = m_random.bounded(100);
            QString done;
            if (roll < 45)
                done = Answer(shared);
            else if (roll < 60)
                done = GrowChapter(shared);
            else if (roll < 72)
                done = ChapterTurn(shared);
            else if (roll < 88)
                done = BookTurn();
            else
                done = UserTurn();
            // The line is written only after the operation has returned. A kill between its commit
            // and this write therefore leaves one finished operation unjournalled, which --check
            // makes up for in the case of answers. The text is what the operation returned, so a
            // GrowChapter that fell back to answering journals "answer".
            m_journal.write((done + QLatin1Char('\n')).toUtf8());
        }
    }

    // Answers to the shared book, to run in two copies at once; false when any answer was refused.
    bool Answers(int user, int count)
    {
        // All expressions of the shared book are read once from Anna's tables. Each answer then
        // picks one of them at random. A TDataError from Record is counted and printed rather than
        // rethrown, so one refusal does not end the run of the other copy's competitor.
        const int shared = SharedBook();
        QList<TTestItem> items;
        for (QSqlQuery q = m_store.Exec(
                 QStringLiteral("SELECT Cislo, ID_kapitola FROM Vyrazy_%1 WHERE ID_kniha=?").arg(kAnna),
                 {shared});
             q.next();) {
            TTestItem item;
            item.cislo = q.value(0).toInt();
            item.idKapitola = q.value(1).toInt();
            items << item;
        }
        // With no expressions there is nothing to answer, and that is reported as a failure.
        if (items.isEmpty()) {
            Say(stderr, QStringLiteral("no expressions to answer"));
            return false;
        }
        TAnswerLog log(m_store, user, kAnna, shared);
        int refused = 0;
        int recorded = 0;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i) {
            TAnswerVerdict verdict;
            // bounded(3) gives 0–2, so about two answers in three are correct.
            verdict.Correct = m_random.bounded(3) != 0;
            try {
                log.Record(items[m_random.bounded(int(items.size()))], verdict, QDate::currentDate());
                ++recorded;
            } catch (const TDataError& e) {
                // What the test window would show the person.
                ++refused;
                Say(stderr, e.Message());
            }
        }
        Say(stdout, QStringLiteral("user %1: %2 answers recorded, %3 refused, %4 ms")
                        .arg(user)
                        .arg(recorded)
                        .arg(refused)
                        .arg(clock.elapsed()));
        // Exit status 0 comes only when every one of the count answers was recorded.
        return refused == 0;
    }

private:
    // The expression goes under the book's ID_user, its creator, and not its current owner,
    // because a handed-over book keeps its content in its creator's tables.
    int AddExpression(int book, int chapter, int i)
    {
        TExpressionTexts texts;
        texts.textOtazka = QStringLiteral("otázka %1").arg(i);
        texts.odpoved = QStringLiteral("odpověď %1").arg(i);
        return TExpressionRecords::InsertExpression(
            m_store,
            m_store.Scalar(QStringLiteral("SELECT ID_user FROM Knihy WHERE Cislo=?"), {book}).toInt(), book,
            chapter, texts, QDate::currentDate());
    }

    // A chapter made whole in one go, with its expression count in its name.
    void AddMarkedChapter(int creator, int book, int n, int expressions)
    {
        // For example, n = 2 and expressions = 3 give the name "Lekce 2 v3", which the checker
        // reads back as the count that must be present. This method has no transaction of its own;
        // every caller here wraps it in one.
        const int chapter = TLibraryRecords::InsertChapter(
            m_store, creator, book, QStringLiteral("Lekce %1 v%2").arg(n).arg(expressions));
        for (int i = 0; i < expressions; ++i)
            AddExpression(book, chapter, i);
    }

    // A book made whole in one go, with its chapter count in its title; then its owner's profile, then the
    // mark that it has one.
    int MakeBook(int owner, bool globalView, bool globalEdit)
    {
        // A book gets 1–3 chapters, and its title carries the count. For example, "Kniha 4821 k2"
        // must always hold two chapters.
        const int chapters = 1 + m_random.bounded(3);
        int book = 0;
        m_store.Transaction([&] {
            TBookRow row;
            row.nazevKniha = QStringLiteral("Kniha %1 k%2").arg(m_random.bounded(100000)).arg(chapters);
            row.predmet = TCrashCheck::Unprofiled();
            row.uzivatel = owner;
            row.globalView = globalView;
            row.globalEdit = globalEdit;
            book = TLibraryRecords::InsertBook(m_store, row);
            for (int c = 1; c <= chapters; ++c)
                AddMarkedChapter(owner, book, c, 1 + m_random.bounded(4));
        });
        // Half the books get a profile. The book is committed first, then the profile file is
        // written, and only then is the subject set to Profiled. So after a kill at any step, a
        // book marked Profiled has its profile, while a profile without the mark may be left
        // behind.
        if (m_random.bounded(2) == 0) {
            TTestProfile profile;
            profile.kniha = book;
            // The profile is named after the book number in the owner's settings. A failed write
            // becomes a TDataError, which main reports with status 2.
            if (!TProfileFiles(m_settings, owner).Write(QStringLiteral("Profil %1").arg(book), profile))
                throw TDataError(QStringLiteral("the profile cannot be written"));
            m_store.Exec(QStringLiteral("UPDATE Knihy SET Predmet=? WHERE Cislo=?"),
                         {TCrashCheck::Profiled(owner), book});
        }
        return book;
    }

    // The expression is picked at random by SQL. A shared book with no expressions yields a
    // journal line that is not an answer, so it does not count towards journalled answers.
    QString Answer(int shared)
    {
        QSqlQuery q = m_store.Exec(
            QStringLiteral(
                "SELECT Cislo, ID_kapitola FROM Vyrazy_%1 WHERE ID_kniha=? ORDER BY random() LIMIT 1")
                .arg(kAnna),
            {shared});
        if (!q.next())
            return QStringLiteral("nothing to answer");
        TTestItem item;
        item.cislo = q.value(0).toInt();
        item.idKapitola = q.value(1).toInt();
        TAnswerVerdict verdict;
        verdict.Correct = m_random.bounded(2) == 0;
        // Only Anna or Bohouš answer. Neither is ever deleted, so every recorded answer stays in a
        // log the checker can count.
        TAnswerLog(m_store, m_random.bounded(2) == 0 ? kAnna : kBohous, kAnna, shared)
            .Record(item, verdict, QDate::currentDate());
        return TCrashCheck::AnswerOperation();
    }

    QString GrowChapter(int shared)
    {
        // The growing chapter is looked up by name on each call rather than kept from Init.
        const int growing =
            m_store
                .Scalar(QStringLiteral("SELECT Cislo FROM Kapitoly_%1 WHERE ID_kniha=? AND Nazev_kapitola=?")
                            .arg(kAnna),
                        {shared, kGrowing})
                .toInt();
        // Once the chapter holds 300 expressions it stops growing, and the turn becomes an answer
        // instead.
        if (m_store
                .Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_%1 WHERE ID_kapitola=?").arg(kAnna),
                        {growing})
                .toInt() >= 300)
            return Answer(shared);
        // The random number only varies the question and answer texts.
        AddExpression(shared, growing, m_random.bounded(1000));
        return QStringLiteral("add expression");
    }

    // Marked chapters are all chapters of the shared book except the growing one.
    QString ChapterTurn(int shared)
    {
        const QString marked =
            QStringLiteral("SELECT Cislo FROM Kapitoly_%1 WHERE ID_kniha=? AND Nazev_kapitola<>?").arg(kAnna);
        const int count =
            m_store.Scalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(marked), {shared, kGrowing})
                .toInt();
        // With fewer than 2 marked chapters one is always added. With 2–5 one is added on a coin
        // toss. With 6 or more one is always deleted. A new chapter gets 1–5 expressions in one
        // transaction, so its " v<V>" name matches what was committed.
        if (count < 2 || (count < 6 && m_random.bounded(2) == 0)) {
            m_store.Transaction(
                [&] { AddMarkedChapter(kAnna, shared, m_random.bounded(1000), 1 + m_random.bounded(5)); });
            return QStringLiteral("add chapter");
        }
        const int chapter =
            m_store.Scalar(marked + QStringLiteral(" ORDER BY random() LIMIT 1"), {shared, kGrowing}).toInt();
        // A random marked chapter of the shared book is deleted through the data layer's own
        // deletion.
        TLibraryDeletion::DeleteChapter(m_store, kAnna, chapter);
        return QStringLiteral("delete chapter");
    }

    QString BookTurn()
    {
        // Only books made by MakeBook have titles starting "Kniha ", so the shared book is never
        // picked here.
        const QString marked =
            QStringLiteral("SELECT Cislo, ID_user, Uzivatel FROM Knihy WHERE Nazev_kniha LIKE 'Kniha %'");
        const int count = m_store.Scalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(marked)).toInt();
        // The same scheme as for chapters, with the limits 3 and 10. A new book goes to Anna or
        // Bohouš, is visible to all on a coin toss, and is never editable by all.
        if (count < 3 || (count < 10 && m_random.bounded(2) == 0)) {
            MakeBook(m_random.bounded(2) == 0 ? kAnna : kBohous, m_random.bounded(2) == 0, false);
            return QStringLiteral("make book");
        }
        QSqlQuery q = m_store.Exec(marked + QStringLiteral(" ORDER BY random() LIMIT 1"));
        q.next();
        // Creator and owner are read separately because hand-overs can make them differ. The query
        // is finished before the deletion so its result set is released first.
        const int book = q.value(0).toInt();
        const int creator = q.value(1).toInt();
        const int owner = q.value(2).toInt();
        q.finish();
        TLibraryDeletion::DeleteBook(m_store, book, creator, owner, m_settings);
        return QStringLiteral("delete book");
    }

    QString UserTurn()
    {
        // Guests are the users named "Host <n>"; Anna and Bohouš never match, so they are never
        // deleted.
        const QString guests = QStringLiteral("SELECT Cislo FROM Uzivatele WHERE Jmeno_user LIKE 'Host %'");
        const int count = m_store.Scalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(guests)).toInt();
        // With no guest one is always added. With 1–3 guests one is added on a coin toss. With 4
        // or more one is deleted. A new guest gets three books: a private one, one visible to all,
        // and one also editable by all.
        if (count < 1 || (count < 4 && m_random.bounded(2) == 0)) {
            const int guest =
                TUserAccounts(m_store).Add(QStringLiteral("Host %1").arg(m_random.bounded(100000)), {});
            MakeBook(guest, false, false);
            MakeBook(guest, true, false);
            MakeBook(guest, true, true);
            return QStringLiteral("add user");
        }
        const int guest = m_store.Scalar(guests + QStringLiteral(" ORDER BY random() LIMIT 1")).toInt();
        // Books go to Anna, Bohouš or another guest, so that a book passes along a chain of owners and is
        // deleted with a later one: its content lives in its creator's tables all the while.
        QList<int> receivers{kAnna, kBohous};
        // Receivers are Anna, Bohouš and every other guest, never the guest being deleted.
        for (QSqlQuery q = m_store.Exec(guests + QStringLiteral(" AND Cislo<>?"), {guest}); q.next();)
            receivers << q.value(0).toInt();
        TUserDeletion::Choices choices;
        // Every choice in Choices gets its own coin toss for handing over and its own receiver.
        for (TUserDeletion::Choice& choice : choices) {
            choice.handOver = m_random.bounded(2) == 0;
            choice.receiver = receivers.at(int(m_random.bounded(quint32(receivers.size()))));
        }
        TUserDeletion(m_store, m_folder).Delete(guest, choices);
        return QStringLiteral("delete user");
    }

    QString m_folder;
    QString m_settings;
    TDataStore m_store;
    QRandomGenerator m_random;
    QFile m_journal;
};

int Usage()
{
    // Status 64 keeps a wrong command line apart from a fault (1) and a refused operation (2).
    Say(stderr, QStringLiteral("usage: crashdriver --init|--run|--check <folder> [seed]\n"
                               "       crashdriver --answers <folder> <user> <count> [seed]"));
    return 64;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return Usage();
    const QString mode = args[0];
    const QString folder = QDir(args[1]).absolutePath();
    // A seed given on the command line makes a run repeatable. Otherwise the system generator
    // supplies one. A seed argument that is not a number reads as 0.
    const auto seedAt = [&](int i) {
        return args.size() > i ? args[i].toUInt() : QRandomGenerator::system()->generate();
    };

    // --check runs outside the try below, so it reports faults as text and exit status rather than
    // as a refusal.
    if (mode == QStringLiteral("--check")) {
        TCrashCheck::Figures figures;
        const QStringList faults = TCrashCheck::Check(folder, &figures);
        for (const QString& fault : faults)
            Say(stderr, QStringLiteral("FAULT: ") + fault);
        Say(stdout,
            QStringLiteral("%1 users, %2 books, %3 chapters, %4 expressions, %5 answers, %6 profiles, "
                           "%7 operations journalled: %8")
                .arg(figures.users)
                .arg(figures.books)
                .arg(figures.chapters)
                .arg(figures.expressions)
                .arg(figures.logRows)
                .arg(figures.profiles)
                .arg(figures.journalled)
                .arg(faults.isEmpty() ? QStringLiteral("ok") : QStringLiteral("FAULTS")));
        if (!faults.isEmpty())
            return 1;
        // The answer that the kill caught between its commit and its journal line is done: journal it now, so
        // that the next check again allows only one answer more than the journal.
        QFile journal(folder + QLatin1Char('/') + TCrashCheck::JournalName());
        if (journal.open(QIODevice::ReadWrite)) {
            QByteArray text;
            // A last byte other than a newline means the kill cut a line short. For example,
            // "answer\nansw" gets "\n" appended, so the next "answer" starts a fresh line and
            // "answ" stays on its own line.
            if (journal.size() > 0 && journal.seek(journal.size() - 1) && journal.read(1) != "\n")
                text += '\n'; // ends the line the kill cut short; it names no operation
            // Only exactly one surplus log row is taken as the answer caught by the kill. For
            // example, 5 rows against 4 journalled answers adds one "answer" line.
            if (figures.logRows == figures.journalledAnswers + 1)
                text += (TCrashCheck::AnswerOperation() + QLatin1Char('\n')).toUtf8();
            // The write goes at the end of the file. A short write fails the check, because a
            // wrong journal would mislead the next check.
            if (!text.isEmpty() && (!journal.seek(journal.size()) || journal.write(text) != text.size())) {
                Say(stderr, QStringLiteral("the journal cannot be written"));
                return 1;
            }
        }
        return 0;
    }

    try {
        if (mode == QStringLiteral("--init")) {
            QDir().mkpath(folder);
            // Init uses the fixed seed 1; its content does not depend on the seed anyway.
            TDriver driver(folder, 1);
            if (!driver.Open())
                return 2;
            driver.Init();
            return 0;
        }
        if (mode == QStringLiteral("--run")) {
            TDriver driver(folder, seedAt(2));
            if (!driver.Open())
                return 2;
            // Run never returns. It ends only by a kill, or by a TDataError caught below.
            driver.Run();
        }
        // --answers needs the user and the count as well as the folder. With fewer arguments it
        // falls through to Usage.
        if (mode == QStringLiteral("--answers") && args.size() >= 4) {
            TDriver driver(folder, seedAt(4));
            if (!driver.Open())
                return 2;
            return driver.Answers(args[2].toInt(), args[3].toInt()) ? 0 : 1;
        }
    } catch (const TDataError& e) {
        Say(stderr, QStringLiteral("refused: %1 [%2]").arg(e.Message(), e.Detail()));
        return 2;
    }
    return Usage();
}
