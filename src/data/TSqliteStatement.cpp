#include "data/TSqliteStatement.h"

#include "data/TDataError.h"
#include "data/TDataStore.h"

#include <QSqlError>
#include <limits>
#include <sqlite3.h>

namespace {

// "yyyy-MM-dd", the form the file keeps its dates in, without the general parser; anything else goes to it.
QDate IsoDate(QByteArrayView text)
{
    const auto digit = [&](int i) { return text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1; };
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        int value[8];
        int at = 0;
        bool digits = true;
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            digits = digits && (value[at++] = digit(i)) >= 0;
        if (digits)
            return QDate(value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3],
                         value[4] * 10 + value[5], value[6] * 10 + value[7]);
    }
    return QDate::fromString(QString::fromUtf8(text), Qt::ISODate);
}

} // namespace

TSqliteStatement::TSqliteStatement(TDataStore& store, const QString& sql)
    : m_store(store), m_cache(store.Statements())
{
    if (!m_cache.Connection())
        store.Fail(
            QSqlError(QString(), QStringLiteral("no open file connection"), QSqlError::ConnectionError), sql);
    int code = SQLITE_OK;
    m_statement = m_cache.Take(sql, &code);
    if (!m_statement)
        store.Fail(QSqlError(QStringLiteral("prepare"),
                             QString::fromUtf8(sqlite3_errmsg(m_cache.Connection())),
                             QSqlError::StatementError, QString::number(code)),
                   sql);
    m_generation = m_cache.Generation();
}

TSqliteStatement::~TSqliteStatement()
{
    m_cache.Give(m_statement, m_generation);
}

void TSqliteStatement::CheckConnection() const
{
    // The store closed its connection while this statement was open: the statement went with it.
    if (m_cache.Generation() != m_generation)
        m_store.Fail(
            QSqlError(QString(), QStringLiteral("the connection was closed"), QSqlError::ConnectionError),
            QString());
}

void TSqliteStatement::Fail(int code) const
{
    m_store.Fail(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_cache.Connection())),
                           QSqlError::StatementError, QString::number(code)),
                 QString::fromUtf8(sqlite3_sql(m_statement)));
}

void TSqliteStatement::Bind(int index, qint64 value)
{
    Rewind();
    if (const int code = sqlite3_bind_int64(m_statement, index + 1, value); code != SQLITE_OK)
        Fail(code);
}

void TSqliteStatement::Bind(int index, const QString& value)
{
    Rewind();
    const QByteArray utf8 = value.toUtf8();
    // A pointer that is never null: an empty text, not NULL.
    if (const int code = sqlite3_bind_text(m_statement, index + 1, utf8.isNull() ? "" : utf8.constData(),
                                           int(utf8.size()), SQLITE_TRANSIENT);
        code != SQLITE_OK)
        Fail(code);
}

void TSqliteStatement::Bind(int index, const QVariant& value)
{
    // As Qt's driver binds: a value without content is NULL, except a text (see Bind of a text).
    if (!value.isValid() || (value.isNull() && value.typeId() != QMetaType::QString)) {
        Rewind();
        if (const int code = sqlite3_bind_null(m_statement, index + 1); code != SQLITE_OK)
            Fail(code);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        Rewind();
        if (const int code = sqlite3_bind_double(m_statement, index + 1, value.toDouble()); code != SQLITE_OK)
            Fail(code);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        Bind(index, value.toLongLong());
        break;
    default:
        Bind(index, value.toString());
        break;
    }
}

bool TSqliteStatement::Next()
{
    CheckConnection();
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The statement's own error code; sqlite3_reset leaves the connection's message for Fail.
    Fail(sqlite3_extended_errcode(m_cache.Connection()));
}

void TSqliteStatement::Reset()
{
    CheckConnection();
    sqlite3_reset(m_statement);
}

void TSqliteStatement::Rewind()
{
    // A statement takes new values only before its first row: also once it has run to its end (it is no longer
    // busy then, but binding still needs a reset).
    CheckConnection();
    sqlite3_reset(m_statement);
}

bool TSqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QVariant TSqliteStatement::QtValue(int column) const
{
    // What Qt's driver makes of the value (its default precision): numbers, texts and bytes.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(m_statement, column);
        return QVariant(
            QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(m_statement, column)));
    }
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(Utf8(column)));
    }
}

qint64 TSqliteStatement::Int64(int column) const
{
    // Integers and empty values at once; the rest as Qt converts them.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_statement, column);
    case SQLITE_NULL:
        return 0;
    default:
        return QtValue(column).toLongLong();
    }
}

double TSqliteStatement::Real(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return 0;
    default:
        return QtValue(column).toDouble();
    }
}

int TSqliteStatement::Int(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        if (const sqlite3_int64 value = sqlite3_column_int64(m_statement, column);
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return int(value);
        [[fallthrough]]; // out of range: as Qt converts it
    default:
        return QtValue(column).toInt();
    }
}

bool TSqliteStatement::IsEmpty(int column) const
{
    // Without converting the value (a number as text, say): the engine's type of it stays what it was.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return sqlite3_column_bytes(m_statement, column) == 0;
    case SQLITE_NULL:
        return true;
    default:
        return false; // a number is never an empty text
    }
}

QByteArrayView TSqliteStatement::Utf8(int column) const
{
    // The text first, then its length: that is the order in which the engine keeps both valid.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QString TSqliteStatement::Text(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(Utf8(column));
    case SQLITE_NULL:
        return QString();
    default:
        return QtValue(column).toString();
    }
}

QDate TSqliteStatement::Date(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_TEXT:
        return IsoDate(Utf8(column));
    case SQLITE_NULL:
        return QDate();
    default:
        return QtValue(column).toDate();
    }
}

void TSqliteStatementCache::Attach(sqlite3* db)
{
    FinalizeAll();
    m_db = db;
}

sqlite3_stmt* TSqliteStatementCache::Take(const QString& sql, int* code)
{
    for (TEntry& entry : m_entries)
        if (!entry.inUse && entry.sql == sql) {
            entry.inUse = true;
            entry.used = ++m_counter;
            return entry.statement;
        }
    // Beyond the number kept, the least recently used free one makes room.
    if (m_entries.size() >= kKept) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (!it->inUse && (oldest == m_entries.end() || it->used < oldest->used))
                oldest = it;
        if (oldest != m_entries.end()) {
            sqlite3_finalize(oldest->statement);
            m_entries.erase(oldest);
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &statement, nullptr);
    if (result != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        if (code)
            *code = result == SQLITE_OK ? SQLITE_MISUSE : result;
        return nullptr;
    }
    m_entries.push_back({sql, statement, true, ++m_counter});
    return statement;
}

void TSqliteStatementCache::Give(sqlite3_stmt* statement, quint64 generation)
{
    if (!statement || generation != m_generation)
        return; // finalized with its connection
    for (TEntry& entry : m_entries)
        if (entry.statement == statement) {
            // Reset ends the statement's read of the file, so that it never holds an old view of it.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            entry.inUse = false;
            return;
        }
}

void TSqliteStatementCache::FinalizeAll()
{
    for (const TEntry& entry : m_entries)
        sqlite3_finalize(entry.statement);
    m_entries.clear();
    ++m_generation;
}
