#pragma once

#include "data/TBookTable.h"
#include "data/TDataError.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// The one way to the tables: the session vlakno (one SQLite connection to memorin.db), the shared statement
// object qUniversal, the long-lived book dataset taKnihy and the shared operations on them.
class TDataStore
{
public:
    explicit TDataStore(QString databasePath);
    ~TDataStore();
    TDataStore(const TDataStore&) = delete;
    TDataStore& operator=(const TDataStore&) = delete;

    // Opens the session; false (with the reason) when the file cannot be opened or created.
    bool Open(QString* error = nullptr);
    void Close();
    bool IsOpen() const;
    const QString& DatabasePath() const { return m_path; }
    QSqlDatabase& vlakno() { return m_db; }

    // The file is a database the engine can read.
    bool IsReadable();
    // The table exists and its rows can be read.
    bool TableReadable(const QString& table);
    bool TableExists(const QString& table);
    // Every table whose name matches the pattern ("*" for any run of characters).
    QStringList TablesMatching(const QString& pattern);

    // Moves a file that is no readable database aside (kept for rescue) and starts an empty one.
    bool ReplaceUnreadableFile(QString* keptAs = nullptr);

    // The shared statement object; running a statement on it discards what it held.
    QSqlQuery& qUniversal() { return *m_universal; }
    // Closes the query, gives it the statement with its bound values, then opens (returnsRows) or executes
    // it. Throws TDataError when the engine refuses.
    void RunStatement(const QString& sql, QSqlQuery& query, bool returnsRows, const QVariantList& values = {});
    // A one-off statement on a fresh query object.
    QSqlQuery Exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant Scalar(const QString& sql, const QVariantList& values = {});
    void ExecAll(const QStringList& statements);

    // Runs work in one transaction: all of it or nothing. Rethrows what work threw.
    template <typename Work> void Transaction(Work&& work)
    {
        Begin();
        try {
            work();
        } catch (...) {
            Rollback();
            throw;
        }
        Commit();
    }

    // Table set-up; existing tables of the same name are replaced.
    void CreateUsersTable();
    void CreateBooksTable();
    void CreateUserTables(int user);
    void DropTable(const QString& table);

    // taKnihy and the book-list filler.
    TBookTable& taKnihy() { return m_books; }
    // The books visible to the user (archived left out) in order of title, and the number of their
    // expressions. The filter and row of taKnihy are kept.
    TBookList FillBookList(int user);

private:
    void Begin();
    void Commit();
    void Rollback();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_universal;
    TBookTable m_books;
    int m_transactionDepth = 0;
};
