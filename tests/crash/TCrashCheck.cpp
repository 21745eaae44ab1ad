/*
 * Checks a library folder left by a killed program and returns one text per fault found, plus
 * counts in Figures. After opening the database and passing integrity_check, it repeats the
 * start-up cleanup of leftover profiles. It then loads users, books and chapters into hashes,
 * tallies every answer log by book and expression, and checks the expressions against them, so the
 * loading order matters. Counts written into names (" k3" chapters, " v5" expressions), keys,
 * counters, day summaries, profile files and the journal are all compared. Opening or integrity
 * failures return at once and leave figures unwritten.
 */
#include "TCrashCheck.h"

#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"
#include "library/TLibraryDeletion.h"
#include "stats/TStatisticsQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace TCrashCheck {

namespace {

// The number after the last " <letter>" of a name ("Kniha 7 k3" -> 3 for 'k'); -1 when there is none.
int Marked(const QString& name, QChar letter)
{
    // Only a final " k<n>" or " v<n>" matches; the captured letter must also equal the one asked
    // for, so "Kniha 7 k3" gives -1 for 'v'.
    static const QRegularExpression mark(QStringLiteral(" ([kv])([0-9]+)$"));
    const QRegularExpressionMatch match = mark.match(name);
    return match.hasMatch() && match.captured(1) == QString(letter) ? match.captured(2).toInt() : -1;
}

// The number at the end of a table name ("Vyrazy_12" -> 12).
int TableNumber(const QString& table)
{
    // Takes the text after the last '_'; a non-numeric end gives 0.
    return table.section(QLatin1Char('_'), -1).toInt();
}

// owner comes from Uzivatel and creator from ID_user; the creator's tables hold the book's
// chapters.
struct Book
{
    QString title;
    QString subject;
    int owner = 0;
    int creator = 0;
};

// creator is the number of the Kapitoly_ table the chapter came from.
struct Chapter
{
    int creator = 0;
    int book = 0;
    QString name;
};

// Number of log rows for one expression and the sum of their Vedel values.
struct Tally
{
    int count = 0;
    int correct = 0;
};

// Counts complete journal lines that equal the answer operation and sets *all to every complete
// line; a missing journal gives 0 for both.
int JournalledAnswers(const QString& folder, int* all)
{
    QFile journal(folder + QLatin1Char('/') + JournalName());
    int answers = 0;
    *all = 0;
    if (!journal.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray answer = AnswerOperation().toUtf8();
    while (!journal.atEnd()) {
        const QByteArray line = journal.readLine();
        if (!line.endsWith('\n'))
            break; // a line the kill cut short: its operation is not known to be done
        ++*all;
        if (line.chopped(1) == answer)
            ++answers;
    }
    return answers;
}

} // namespace

QStringList Check(const QString& folder, Figures* figures)
{
    QStringList faults;
    Figures f;
    // Faults are collected, not thrown, so one run reports every problem it finds.
    const auto fault = [&faults](const QString& text) { faults << text; };

    TDataStore store(folder + QStringLiteral("/memorin.db"));
    QString error;
    if (!store.Open(&error))
        return {QStringLiteral("the database cannot be opened: ") + error};
    // A TDataError from any read below ends the checks but keeps the faults already found.
    try {
        QSqlQuery integrity = store.Exec(QStringLiteral("PRAGMA integrity_check"));
        QStringList report;
        while (integrity.next())
            report << integrity.value(0).toString();
        // A sound database returns the single row "ok"; anything else stops all further checks.
        if (report != QStringList{QStringLiteral("ok")})
            return {QStringLiteral("integrity_check: ") + report.join(QStringLiteral("; "))};

        // What the program does at start-up after a crash.
        const QString settings = folder + QStringLiteral("/settings");
        // Runs before the profile checks below, so they see what the program would see after its
        // start-up.
        TLibraryDeletion::RemoveLeftoverProfiles(store, settings);

        QSet<int> users;
        for (QSqlQuery q = store.Exec(QStringLiteral("SELECT Cislo FROM Uzivatele")); q.next();)
            users.insert(q.value(0).toInt());
        f.users = users.size();
        // Each user must have all three of their tables.
        for (int user : users)
            for (const QString& table :
                 {TSchema::Chapters(user), TSchema::Expressions(user), TSchema::AnswerLog(user)})
                if (!store.TableExists(table))
                    fault(QStringLiteral("user %1 lacks table %2").arg(user).arg(table));
        // An answer log whose number is no longer a user is left over from a deletion.
        for (const QString& table : store.TablesMatching(QStringLiteral("Zkouseni_*")))
            if (!users.contains(TableNumber(table)))
                fault(QStringLiteral("answer log %1 of a deleted user").arg(table));

        QHash<int, Book> books;
        for (QSqlQuery q = store.Exec(
                 QStringLiteral("SELECT Cislo, Nazev_kniha, Predmet, Uzivatel, ID_user FROM Knihy"));
             q.next();)
            books.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(),
                                              q.value(3).toInt(), q.value(4).toInt()});
        f.books = books.size();
        for (auto b = books.cbegin(); b != books.cend(); ++b) {
            // The owner must exist, and the creator's chapter table must exist for the book's
            // chapters to be found.
            if (!users.contains(b->owner))
                fault(QStringLiteral("book %1 belongs to deleted user %2").arg(b.key()).arg(b->owner));
            if (!store.TableExists(TSchema::Chapters(b->creator)))
                fault(QStringLiteral("book %1: no chapter table of its creator %2")
                          .arg(b.key())
                          .arg(b->creator));
        }

        // Chapters: each in a book of its creator; a marked book has all of its chapters.
        QHash<QPair<int, int>, Chapter> chapters; // (creator, chapter)
        QHash<int, int> chaptersOfBook;
        // Chapters are keyed by (creator, Cislo) because each creator's table numbers its chapters
        // on its own.
        for (const QString& table : store.TablesMatching(QStringLiteral("Kapitoly_*"))) {
            const int creator = TableNumber(table);
            for (QSqlQuery q =
                     store.Exec(QStringLiteral("SELECT Cislo, ID_kniha, Nazev_kapitola FROM %1").arg(table));
                 q.next();) {
                const Chapter c{creator, q.value(1).toInt(), q.value(2).toString()};
                chapters.insert({creator, q.value(0).toInt()}, c);
                const auto book = books.constFind(c.book);
                // A chapter counts toward its book only when the book exists and has the same
                // creator.
                if (book == books.cend() || book->creator != creator)
                    fault(QStringLiteral("chapter %1 of %2 in a book that is gone (%3)")
                              .arg(q.value(0).toInt())
                              .arg(table)
                              .arg(c.book));
                else
                    ++chaptersOfBook[c.book];
            }
        }
        f.chapters = chapters.size();
        for (auto b = books.cbegin(); b != books.cend(); ++b) {
            // A title ending in " k3" expects exactly 3 chapters; unmarked books are not counted.
            const int expected = Marked(b->title, QLatin1Char('k'));
            if (expected >= 0 && chaptersOfBook.value(b.key()) != expected)
                fault(QStringLiteral("book %1 \"%2\" has %3 chapters")
                          .arg(b.key())
                          .arg(b->title)
                          .arg(chaptersOfBook.value(b.key())));
        }

        // Every answer of every log, by book and expression.
        QHash<QPair<int, int>, Tally> answers;
        for (const QString& table : store.TablesMatching(QStringLiteral("Zkouseni_*"))) {
            for (QSqlQuery q = store.Exec(
                     QStringLiteral("SELECT ID_kniha, ID_vyraz, ID_kapitola, Vedel, ID FROM %1").arg(table));
                 q.next();) {
                ++f.logRows;
                // Keyed by (book, expression), not by log, so answers of one expression in
                // different users' logs add up.
                Tally& t = answers[{q.value(0).toInt(), q.value(1).toInt()}];
                ++t.count;
                t.correct += q.value(3).toInt();
                // The key must be ID_vyraz, ID_kapitola and ID_kniha joined by '#', e.g. "12#3#5".
                const QString key = QStringLiteral("%1#%2#%3")
                                        .arg(q.value(1).toInt())
                                        .arg(q.value(2).toInt())
                                        .arg(q.value(0).toInt());
                if (q.value(4).toString() != key)
                    fault(QStringLiteral("%1: log row with key %2, not %3")
                              .arg(table, q.value(4).toString(), key));
            }
        }

        // The statistics' day summaries whose triggers exist = their logs counted per book, chapter and day.
        for (int user : users) {
            const QString summary = TStatisticsQueries::DaySummary(user);
            // Only summaries whose insert trigger exists are checked.
            if (store
                    .Scalar(
                        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name=?"),
                        {QStringLiteral("tr_%1_vlozeni").arg(summary)})
                    .toInt() == 0)
                continue;
            // Groups whose Pocet sums to zero are dropped, so they count as absent rather than as
            // a difference.
            const QString counted =
                QStringLiteral("SELECT ID_kniha, ID_kapitola, Datum, SUM(Pocet), SUM(Spravne) FROM %1"
                               " GROUP BY ID_kniha, ID_kapitola, Datum HAVING SUM(Pocet)<>0")
                    .arg(summary);
            const QString logged = QStringLiteral("SELECT ID_kniha, ID_kapitola, Datum, COUNT(*),"
                                                  " SUM(CASE WHEN Vedel=1 THEN 1 ELSE 0 END) FROM %1"
                                                  " GROUP BY ID_kniha, ID_kapitola, Datum")
                                       .arg(TSchema::AnswerLog(user));
            // EXCEPT in both directions counts rows found on one side only; a wrong row in the
            // summary and its missing match in the log give 2.
            const int differing =
                store.Scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2)").arg(counted, logged))
                    .toInt() +
                store.Scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2)").arg(logged, counted))
                    .toInt();
            if (differing != 0)
                fault(QStringLiteral("day summary %1 differs from the log in %2 rows")
                          .arg(summary)
                          .arg(differing));
        }

        // Expressions: each in a chapter of its creator; a marked chapter has all of them; counters = the
        // logs.
        QHash<QPair<int, int>, int> expressionsOfChapter;
        for (const QString& table : store.TablesMatching(QStringLiteral("Vyrazy_*"))) {
            const int creator = TableNumber(table);
            for (QSqlQuery q =
                     store.Exec(QStringLiteral("SELECT Cislo, ID_kapitola, ID_kniha, ID, Pocet_zkouseni,"
                                               " Spravne, Uspesnost FROM %1")
                                    .arg(table));
                 q.next();) {
                ++f.expressions;
                const int cislo = q.value(0).toInt();
                const int chapter = q.value(1).toInt();
                const int book = q.value(2).toInt();
                const auto c = chapters.constFind({creator, chapter});
                // The chapter must exist under the same creator and lie in the same book the
                // expression names.
                if (c == chapters.cend() || c->book != book)
                    fault(QStringLiteral("expression %1 of %2 in a chapter that is gone (%3)")
                              .arg(cislo)
                              .arg(table)
                              .arg(chapter));
                else
                    ++expressionsOfChapter[{creator, chapter}];
                const QString key = QStringLiteral("%1#%2#%3").arg(cislo).arg(chapter).arg(book);
                if (q.value(3).toString() != key)
                    fault(QStringLiteral("expression %1 of %2 has key \"%3\"")
                              .arg(cislo)
                              .arg(table, q.value(3).toString()));
                // An unanswered expression gets an empty Tally, so all three counters must then be
                // 0; 2 correct of 3 gives success 66.
                const Tally t = answers.value({book, cislo});
                const int tested = q.value(4).toInt();
                const int correct = q.value(5).toInt();
                const int success = q.value(6).toInt();
                if (tested != t.count || correct != t.correct ||
                    success != (t.count ? t.correct * 100 / t.count : 0))
                    fault(QStringLiteral("expression %1 of %2: counters %3/%4 (%5 %) but %6/%7 in the logs")
                              .arg(cislo)
                              .arg(table)
                              .arg(correct)
                              .arg(tested)
                              .arg(success)
                              .arg(t.correct)
                              .arg(t.count));
            }
        }
        for (auto c = chapters.cbegin(); c != chapters.cend(); ++c) {
            // A chapter name ending in " v5" expects exactly 5 expressions.
            const int expected = Marked(c->name, QLatin1Char('v'));
            if (expected >= 0 && expressionsOfChapter.value(c.key()) != expected)
                fault(QStringLiteral("chapter %1 \"%2\" of Kapitoly_%3 has %4 expressions")
                          .arg(c.key().second)
                          .arg(c->name)
                          .arg(c->creator)
                          .arg(expressionsOfChapter.value(c.key())));
        }

        // Profiles: none of a deleted user or a deleted book; every marked book has its owner's profile.
        static const QRegularExpression profileFile(QStringLiteral("^([0-9]+)\\.ini$"));
        // Only files named by a number alone, like "4.ini", are read as profiles; others are
        // skipped.
        for (const QString& name : QDir(settings).entryList({QStringLiteral("*.ini")}, QDir::Files)) {
            const QRegularExpressionMatch match = profileFile.match(name);
            if (!match.hasMatch())
                continue;
            const int user = match.captured(1).toInt();
            if (!users.contains(user))
                fault(QStringLiteral("profiles of deleted user %1").arg(user));
            const TProfileFiles profiles(settings, user);
            for (const QString& section : profiles.Names()) {
                ++f.profiles;
                // Each profile section must name a book that still exists.
                const int book = profiles.BookOf(section);
                if (!books.contains(book))
                    fault(QStringLiteral("profile \"%1\" of user %2 names book %3, which is gone")
                              .arg(section)
                              .arg(user)
                              .arg(book));
            }
        }
        static const QRegularExpression profiled(QStringLiteral("^s profilem ([0-9]+)$"));
        for (auto b = books.cbegin(); b != books.cend(); ++b) {
            const QRegularExpressionMatch match = profiled.match(b->subject);
            // A subject "s profilem N" ties the book to user N; with no match user is 0, which is
            // checked only if a user 0 exists.
            const int user = match.hasMatch() ? match.captured(1).toInt() : 0;
            if (users.contains(user) && TProfileFiles(settings, user).NamesForBook(b.key()).isEmpty())
                fault(QStringLiteral("book %1 lost the profile of user %2").arg(b.key()).arg(user));
        }

        // Answers the journal calls done are all there; at most one more (done, not yet journalled).
        const int journalledAnswers = JournalledAnswers(folder, &f.journalled);
        f.journalledAnswers = journalledAnswers;
        // Only with a journal present: the logs may hold its answers or one more, e.g. 10
        // journalled accepts 10 or 11 rows.
        if (QFileInfo::exists(folder + QLatin1Char('/') + JournalName()) &&
            (f.logRows < journalledAnswers || f.logRows > journalledAnswers + 1))
            fault(QStringLiteral("%1 answers journalled, %2 in the logs")
                      .arg(journalledAnswers)
                      .arg(f.logRows));
    } catch (const TDataError& e) {
        fault(QStringLiteral("the tables cannot be read: ") + e.Message() + QLatin1Char(' ') + e.Detail());
    }
    // Figures are filled even when faults were found, and left untouched when figures is null.
    if (figures)
        *figures = f;
    return faults;
}

} // namespace TCrashCheck
