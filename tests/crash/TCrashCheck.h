#pragma once

#include <QString>
#include <QStringList>

// What the crash driver builds, so that the checker can tell a whole operation from half of one:
// - a book whose title ends in " k<K>" was made with K chapters in one go and is only ever deleted whole;
// - a chapter whose name ends in " v<V>" was made with V expressions in one go and is only ever deleted
// whole;
// - a book whose subject is Profiled(user) has a test profile of that user naming it (written before the
// mark),
//   as long as the user exists (the book may have been handed over since);
// - answers are given only by users who are never deleted, so every answer stays in a log;
// - the journal beside the database gets one line per operation once it is done ("<operation>\n").
namespace TCrashCheck {

inline QString Profiled(int user)
{
    return QStringLiteral("s profilem %1").arg(user);
}
inline QString Unprofiled()
{
    return QStringLiteral("bez profilu");
}
inline QString JournalName()
{
    return QStringLiteral("crash-journal.txt");
}
inline QString AnswerOperation()
{
    return QStringLiteral("answer");
}

struct Figures
{
    int users = 0;
    int books = 0;
    int chapters = 0;
    int expressions = 0;
    int logRows = 0;
    int profiles = 0;
    int journalled = 0;        // operations the journal says were done
    int journalledAnswers = 0; // of them answers
};

// Checks the program folder as the program would find it after a crash: opens the database (the engine
// folds in what its journal holds), runs the start-up tidying of profile leftovers, then checks the whole
// file and every rule above. Returns the faults found; empty when all is well.
QStringList Check(const QString& programFolder, Figures* figures = nullptr);

} // namespace TCrashCheck
