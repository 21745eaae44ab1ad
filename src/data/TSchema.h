#pragma once

#include "data/TSqlDialect.h"

#include <QString>
#include <QStringList>

// The one definition of every table: names and DDL. Table names are built from integers only.
namespace TSchema {

inline QString Users()
{
    return QStringLiteral("Uzivatele");
}
inline QString Books()
{
    return QStringLiteral("Knihy");
}
inline QString Chapters(int user)
{
    return QStringLiteral("Kapitoly_%1").arg(user);
}
inline QString Expressions(int user)
{
    return QStringLiteral("Vyrazy_%1").arg(user);
}
inline QString AnswerLog(int user)
{
    return QStringLiteral("Zkouseni_%1").arg(user);
}
inline QString Temp()
{
    return QStringLiteral("temp");
}
// Users and books deleted through the program, until the start-up tidy-up has removed their profiles: a
// profile is removed for a deletion recorded here only, never because a rebuilt or restored database lacks
// its user or book. A row holds a user number (Kniha 0) or a book number (Uzivatel 0).
inline QString Deletions()
{
    return QStringLiteral("Smazane");
}

// The languages in which a book's questions and answers are pronounced: one row per book that has any, beside
// Knihy (whose columns stay as they are).
inline QString BookLanguages()
{
    return QStringLiteral("Jazyky_knih");
}

// Statements that create the table and its indexes, in the form of the engine (the file's by default).
QStringList CreateUsers(const TSqlDialect& dialect = TSqlDialect());
QStringList CreateBooks(const TSqlDialect& dialect = TSqlDialect());
// Made if missing: databases from before the table get it at start-up and before it is first written.
QStringList CreateBookLanguages(const TSqlDialect& dialect = TSqlDialect());
QStringList CreateChapters(int user, const TSqlDialect& dialect = TSqlDialect());
QStringList CreateExpressions(int user, const TSqlDialect& dialect = TSqlDialect());
QStringList CreateAnswerLog(int user, const TSqlDialect& dialect = TSqlDialect());
// The indexes the statistics read by: made with the tables, and added to tables made before them.
QStringList AnswerLogIndexes(int user);
QStringList ExpressionIndexes(int user);
// The index of the expression list: a chapter's expressions in Czech order of their questions, ties by
// number. Made with the table, and added once to tables made before it.
QString ExpressionOrderIndex(int user, const TSqlDialect& dialect = TSqlDialect());
// The name of an index made by the statements above.
QString IndexName(const QString& table, const QString& suffix);
// Drops the answer-log indexes of older databases that AnswerLogIndexes makes redundant.
QStringList ObsoleteAnswerLogIndexes(int user);
// The working table of one test run, private to the connection; the smart variant adds Uroven and Priste.
// The table of deletions; made when missing (files of older versions have none).
QStringList CreateDeletions(const TSqlDialect& dialect = TSqlDialect());
QStringList CreateTemp(bool smart, const TSqlDialect& dialect = TSqlDialect());

// Name patterns ("*" for any run of characters) of the per-user tables, in the order a rebuild drops them.
QStringList PerUserTablePatterns();

} // namespace TSchema
