/*
 * Reads statement rows through one of two back-ends, chosen once in the constructor by whether the
 * store uses a server: a native statement on the file, or a QSqlQuery on the store's connection.
 * Only one of the two optionals is ever engaged, and every method branches on m_native. The caller
 * runs the statement, moves row by row with Next and reads columns by index. Finish may end the
 * reading early.
 */
#include "data/TRowReader.h"

#include "data/TDataStore.h"

TRowReader::TRowReader(TDataStore& store, const QString& sql, bool singlePass) : m_store(store), m_sql(sql)
{
    if (store.UsesServer()) {
        m_query.emplace(store.vlakno());
        // The server's driver drops what is left of a forward-only result when the session runs another
        // statement (see TDataStore::Exec): only a single pass may read row by row.
        m_query->setForwardOnly(singlePass);
    } else {
        m_native.emplace(store, sql);
    }
}

void TRowReader::Run(const QVariantList& values)
{
    if (m_native) {
        // Values are bound by position from 0 onto the prepared statement, which is then reset
        // before Next reads its rows.
        for (int i = 0; i < values.size(); ++i)
            m_native->Bind(i, values[i]);
        m_native->Reset();
    } else {
        // On a server the whole statement text and its values go through the store each time it
        // runs.
        m_store.RunStatement(m_sql, *m_query, true, values);
    }
}

bool TRowReader::Next()
{
    return m_native ? m_native->Next() : m_query->next();
}

void TRowReader::Finish()
{
    if (m_native)
        m_native->Reset();
    else
        m_query->finish();
}

bool TRowReader::IsNull(int column) const
{
    return m_native ? m_native->IsNull(column) : m_query->value(column).isNull();
}

int TRowReader::Int(int column) const
{
    return m_native ? m_native->Int(column) : m_query->value(column).toInt();
}

qint64 TRowReader::Int64(int column) const
{
    return m_native ? m_native->Int64(column) : m_query->value(column).toLongLong();
}

double TRowReader::Real(int column) const
{
    return m_native ? m_native->Real(column) : m_query->value(column).toDouble();
}

QString TRowReader::Text(int column) const
{
    return m_native ? m_native->Text(column) : m_query->value(column).toString();
}

QDate TRowReader::Date(int column) const
{
    return m_native ? m_native->Date(column) : m_query->value(column).toDate();
}

bool TRowReader::IsEmpty(int column) const
{
    // A null value converts to an empty string here, so it also counts as empty.
    return m_native ? m_native->IsEmpty(column) : m_query->value(column).toString().isEmpty();
}
