#pragma once

#include <QString>

// The few SQL forms in which the engines differ; everything else the program writes is standard SQL.
namespace TSqlDialect {

// The Monday of the week of a date column stored as ISO text (weeks run from Monday to Sunday).
inline QString WeekStart(const QString& column)
{
    return QStringLiteral("date(%1, 'weekday 0', '-6 days')").arg(column);
}

// Names the index through which the table is to be read (written after the table and its alias). The
// statistics choose their index themselves: the engine, without figures about the tables, would pick one that
// spares a sort but reads a whole book to show one chapter.
inline QString IndexedBy(const QString& index)
{
    return QStringLiteral(" INDEXED BY ") + index;
}

} // namespace TSqlDialect
