#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TDataStore;
class TSqliteStatementCache;

// A statement read through the engine's own interface on the session's file connection, for the long reads
// (the expression list, the expression export): each value is taken from the engine's row as it is, without
// Qt's per-value conversions. Values are always bound, never written into the statement. A failure throws
// TDataError like every other statement of the store, and is logged the same way.
//
// The prepared statement is kept by the store for the next use of the same text and finalized when the store
// closes its connection (a restore, a new file): a statement never outlives the connection it was made on.
// Only for a store on a file (not UsesServer()).
class TSqliteStatement
{
public:
    TSqliteStatement(TDataStore& store, const QString& sql);
    // Ends the reading (the engine's read of the file is released) and gives the statement back to the store.
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Values by position from 0, as QSqlQuery::bindValue (a statement under way starts again). A null text is
    // bound as an empty one, as the store binds it everywhere.
    void Bind(int index, qint64 value);
    void Bind(int index, const QString& value);
    // An integer, a real number or a text; an empty value of another kind is NULL.
    void Bind(int index, const QVariant& value);
    // Moves to the next row; false after the last one. The first call runs the statement.
    bool Next();
    // Starts again from the first row with the same values (another chapter after Bind, say).
    void Reset();

    bool IsNull(int column) const;
    // The value as QSqlQuery::value(column).toInt() / toString() / toDate() would give it for the file's
    // columns (INTEGER, texts, DATE kept as ISO text).
    int Int(int column) const;
    qint64 Int64(int column) const;
    // As QSqlQuery::value(column).toDouble().
    double Real(int column) const;
    QString Text(int column) const;
    QDate Date(int column) const;
    // No value, or an empty text or bytes, as Text(column).isEmpty().
    bool IsEmpty(int column) const;

private:
    // The bytes of a value of the type SQLITE_TEXT, valid until the next Next or Reset. Not for other types:
    // the engine's conversion would change the type it reports for the value.
    QByteArrayView Utf8(int column) const;
    // The value as Qt's driver gives it, for the kinds read seldom.
    QVariant QtValue(int column) const;
    [[noreturn]] void Fail(int code) const;
    void CheckConnection() const;
    void Rewind();

    TDataStore& m_store;
    TSqliteStatementCache& m_cache;
    sqlite3_stmt* m_statement = nullptr;
    quint64 m_generation = 0;
};

// The prepared statements of the store's file connection, kept for use again and finalized all at once before
// the connection closes: the engine cannot close a connection that still has statements.
class TSqliteStatementCache
{
public:
    TSqliteStatementCache() = default;
    ~TSqliteStatementCache() { FinalizeAll(); }
    TSqliteStatementCache(const TSqliteStatementCache&) = delete;
    TSqliteStatementCache& operator=(const TSqliteStatementCache&) = delete;

    // The connection the statements are made on; nullptr when none is open. Finalizes what was made before.
    void Attach(sqlite3* db);
    sqlite3* Connection() const { return m_db; }
    // Changes whenever the statements are finalized: a statement of an older generation is gone.
    quint64 Generation() const { return m_generation; }
    // A statement of the text ready to run, marked in use; a kept one when it is free, else a new one.
    // nullptr with the engine's code when it cannot be prepared.
    sqlite3_stmt* Take(const QString& sql, int* code);
    // Takes back a statement of Take (of this generation): reset, its values cleared, kept for the next Take.
    void Give(sqlite3_stmt* statement, quint64 generation);
    void FinalizeAll();
    // Statements made and not finalized (for tests).
    int Size() const { return int(m_entries.size()); }

private:
    struct TEntry
    {
        QString sql;
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
        quint64 used = 0;
    };
    // Statements kept beyond this are finalized, the least recently used first.
    static constexpr int kKept = 24;

    sqlite3* m_db = nullptr;
    std::vector<TEntry> m_entries;
    quint64 m_generation = 1;
    quint64 m_counter = 0;
};
