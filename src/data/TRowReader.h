#pragma once

#include "data/TSqliteStatement.h"

#include <QByteArrayView>
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

class TDataStore;

// The rows of one statement for the long reads, on either engine: on the file through the engine's own
// interface (TSqliteStatement, kept prepared for the next use), on a server through Qt SQL. The values read
// are the same on both: what QSqlQuery::value gives, converted as the callers always did. Values are bound,
// never written into the statement; failures throw TDataError.
class TRowReader
{
public:
    // singlePass: the rows are read once from first to last, with no other statement of the session run
    // before the last (an export): on a server they then come row by row instead of all at once into memory.
    TRowReader(TDataStore& store, const QString& sql, bool singlePass = false);

    // Runs the statement (again) with these values, by position from 0; Next then moves to each row in turn.
    void Run(const QVariantList& values);
    bool Next();
    // Ends the reading before the last row (the engine's read of the file is released).
    void Finish();

    bool IsNull(int column) const;
    int Int(int column) const;
    qint64 Int64(int column) const;
    double Real(int column) const;
    QString Text(int column) const;
    QDate Date(int column) const;
    // No text, or an empty one.
    bool IsEmpty(int column) const;

private:
    TDataStore& m_store;
    QString m_sql;
    std::optional<TSqliteStatement> m_native;
    std::optional<QSqlQuery> m_query;
};
