#pragma once

#include <QString>

// The engine behind the database session: the embedded file or a shared server.
enum class TSqlEngine
{
    SQLite,
    PostgreSQL,
};

// The few SQL forms in which the engines differ; everything else the program writes is standard SQL. The
// data store chooses one when it connects; windows never see it.
class TSqlDialect
{
public:
    explicit TSqlDialect(TSqlEngine engine = TSqlEngine::SQLite) : m_engine(engine) {}

    TSqlEngine Engine() const { return m_engine; }
    bool IsServer() const { return m_engine == TSqlEngine::PostgreSQL; }

    // The Monday of the week of a date column (weeks run from Monday to Sunday), as ISO text or a date.
    QString WeekStart(const QString& column) const
    {
        if (IsServer())
            return QStringLiteral("CAST(date_trunc('week', %1) AS date)").arg(column);
        return QStringLiteral("date(%1, 'weekday 0', '-6 days')").arg(column);
    }

    // Names the index through which the table is to be read (written after the table and its alias). The
    // statistics choose their index themselves: the file engine, without figures about the tables, would pick
    // one that spares a sort but reads a whole book to show one chapter. The server plans by its own figures.
    QString IndexedBy(const QString& index) const
    {
        return IsServer() ? QString() : QStringLiteral(" INDEXED BY ") + index;
    }

    // The key column of a table: numbers are handed out in rising order and never used again, not even those
    // of deleted rows.
    QString KeyColumn() const
    {
        return IsServer() ? QStringLiteral("Cislo INTEGER GENERATED ALWAYS AS IDENTITY PRIMARY KEY")
                          : QStringLiteral("Cislo INTEGER PRIMARY KEY AUTOINCREMENT");
    }

    // A text column of names and texts that lists show in Czech order; the server sorts and compares it by a
    // Czech collation.
    QString CzechText(const QString& type) const
    {
        return IsServer() ? type + QStringLiteral(" COLLATE \"") + CzechCollation() + QLatin1Char('"') : type;
    }
    static QString CzechCollation() { return QStringLiteral("cs-CZ-x-icu"); }
    // A text column compared and sorted in Czech order: the server's ICU collation, in the file the collation
    // the data store registers on its connection (TCzechCollation).
    QString InCzech(const QString& column) const
    {
        return IsServer() ? column + QStringLiteral(" COLLATE \"") + CzechCollation() + QLatin1Char('"')
                          : column + QStringLiteral(" COLLATE CZECH");
    }

    // A condition true when a yes/no column is set; an empty column counts as not set.
    QString IsSet(const QString& column) const
    {
        return IsServer() ? QStringLiteral("COALESCE(%1,FALSE)").arg(column)
                          : QStringLiteral("COALESCE(%1,0)<>0").arg(column);
    }
    QString IsNotSet(const QString& column) const
    {
        return IsServer() ? QStringLiteral("NOT COALESCE(%1,FALSE)").arg(column)
                          : QStringLiteral("COALESCE(%1,0)=0").arg(column);
    }

    // A date column read as a date: the file keeps dates as text, so that anything that is no date (an empty
    // text) gives NULL there; the server's date columns hold dates only.
    QString AsDate(const QString& column) const
    {
        return IsServer() ? column : QStringLiteral("date(%1)").arg(column);
    }

    // A whole-number column kept within low..high; an empty value (or, in the file, one that is no whole
    // number) gives low.
    QString Clamped(const QString& column, int low, int high) const
    {
        if (IsServer())
            return QStringLiteral("COALESCE(LEAST(GREATEST(%1,%2),%3),%2)").arg(column).arg(low).arg(high);
        return QStringLiteral("CASE WHEN typeof(%1)='integer' THEN MIN(MAX(%1,%2),%3) ELSE %2 END")
            .arg(column)
            .arg(low)
            .arg(high);
    }

    // The qualified name of a table private to the connection.
    QString TemporaryTable(const QString& table) const
    {
        return (IsServer() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + table;
    }

    // Appended to an INSERT so that the statement returns the new row's key (the file engine reports it
    // through the driver instead).
    QString ReturningKey() const { return IsServer() ? QStringLiteral(" RETURNING Cislo") : QString(); }

    // Starts the outermost transaction: the file engine takes its write lock at once, so that a transaction
    // never fails half-way on a lock held by another copy; the server locks row by row.
    QString Begin() const { return IsServer() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"); }

private:
    TSqlEngine m_engine;
};
