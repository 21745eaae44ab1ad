#pragma once

#include "data/TBookTable.h"
#include "data/TDataError.h"
#include "data/TSqlDialect.h"
#include "platform/TServerSettings.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

// What start-up learns of the database before it trusts it.
enum class TStoreState
{
    Ready,       // readable and writable
    Busy,        // another copy holds the file: ask again later, never rebuild
    CannotWrite, // read-only file or folder, full disk: the program cannot work here
    Damaged,     // no database, a damaged one, or a required table missing: the only case for a rebuild
};

// Why the connection to a database server could not be made.
enum class TConnectFailure
{
    None,
    Unreachable,     // no server answers at the address (down, a wrong host or port, no network)
    PasswordNeeded,  // the server asks for a password and none was given or found in the password file
    PasswordRefused, // the server refused the password
    Refused,         // anything else the server refused: no such database or user, no access from here
};

// The one way to the tables: the session vlakno (one SQLite connection to memorin.db), the shared statement
// object qUniversal, the long-lived book dataset taKnihy and the shared operations on them.
class TSqliteStatementCache;

class TDataStore
{
public:
    // readOnly opens the file as a write-protected file or folder would (tests stand in for a protected
    // folder).
    explicit TDataStore(QString databasePath, bool readOnly = false);
    // The same tables on a PostgreSQL server; databasePath then only places the log file (memorin.log).
    TDataStore(QString databasePath, const TServerSettings& server);
    ~TDataStore();
    TDataStore(const TDataStore&) = delete;
    TDataStore& operator=(const TDataStore&) = delete;

    // Opens the session; false (with the reason) when the file cannot be opened or created. Unless shared is
    // false, the file is made ready for several running copies at once (WAL journal), which writes to it.
    bool Open(QString* error = nullptr, bool shared = true);
    // Makes an opened file ready for several running copies (start-up does this once the checks passed, so
    // that a file the person decides not to repair is never changed).
    void EnableSharedAccess();
    void Close();
    bool IsOpen() const;
    const QString& DatabasePath() const { return m_path; }
    // The database file and the files the engine keeps beside it (journal, shared memory). Only the engine
    // may open them while a connection is open (see Open).
    static QStringList FilesOf(const QString& databasePath);
    // True when path names one of those files of this store's database.
    bool IsDatabaseFile(const QString& path) const;
    // True while this process still holds the engine's locks on an open file (always on a server). A
    // connection in shared use holds a lock on the shared memory file as long as it is open; its loss means
    // that something else in the process opened and closed a database file (see Open).
    bool HoldsFileLocks() const;
    bool UsesServer() const { return m_server.has_value(); }
    const std::optional<TServerSettings>& Server() const { return m_server; }
    // The password for the server, asked of the person; held only in memory by the connection.
    void SetPassword(const QString& password) { m_password = password; }
    // Why the last Open of a server connection failed.
    TConnectFailure LastConnectFailure() const { return m_connectFailure; }
    // The SQL forms of the engine in use.
    const TSqlDialect& Dialect() const { return m_dialect; }
    QSqlDatabase& vlakno() { return m_db; }
    // The prepared statements read through the engine's own interface (TSqliteStatement) on the file's
    // connection; without a connection (closed, or on a server) it holds none.
    TSqliteStatementCache& Statements() { return *m_statements; }
    // The connection of the lazy readers: the statement of a grid that reads its rows as it scrolls runs here
    // and nowhere else, so that it never blocks a statement of the program (see TLazyReads.cpp).
    QSqlDatabase& LazyReads();

    // The file is a database the engine can read.
    bool IsReadable();
    // The table exists and its rows can be read.
    bool TableReadable(const QString& table);
    bool TableExists(const QString& table);
    // Every table whose name matches the pattern ("*" for any run of characters).
    QStringList TablesMatching(const QString& pattern);

    // Reads the schema and tries a write that it takes back at once: the file stays as it was.
    TStoreState Probe();
    // Ready when the table exists and every row can be read; Damaged when it is missing or unreadable.
    TStoreState TableState(const QString& table);

    // The engine's own quick check of every page: true when it finds nothing wrong. Given a table (a name of
    // the schema, never a text from outside), only the pages of that table and its indexes are checked.
    bool QuickCheck(const QString& table = {}) { return PageState(table) == TStoreState::Ready; }
    // The same check, telling a file that another copy holds (Busy: nothing known) from a damaged one.
    TStoreState PageState(const QString& table = {});
    // Puts a copy (an automatic backup) in the place of the database: the present file is first kept beside
    // it as before a rebuild (keptAs). The store is open on the restored file afterwards.
    bool RestoreFrom(const QString& copy, QString* keptAs);

    // Moves a file that is no readable database aside (kept for rescue) and starts an empty one.
    bool ReplaceUnreadableFile(QString* keptAs = nullptr);
    // Keeps the whole database beside it as memorin.db.poskozena-<date>-<time> before a rebuild: a copy of a
    // readable file, the file itself moved aside when it cannot be read. keptAs stays empty when there was
    // nothing to keep (no file, or an empty one). False when no copy could be made.
    bool KeepCopyBeforeRebuild(QString* keptAs);

    // Where a damaged or replaced database file is kept: <path>.poskozena-<date>-<time>, numbered when taken.
    static QString KeptName(const QString& path);
    // The file where engine errors are written for the support (beside the database).
    QString LogPath() const;
    // Turns an engine error into TDataError (Czech text for the person, engine text and statement logged).
    [[noreturn]] void Fail(const QSqlError& error, const QString& sql);
    static TDataFault FaultOf(const QSqlError& error, TSqlEngine engine = TSqlEngine::SQLite);
    // Why a server refused a connection, from the error of the failed open.
    static TConnectFailure ConnectFailureOf(const QSqlError& error);

    // The shared statement object; running a statement on it discards what it held.
    QSqlQuery& qUniversal() { return *m_universal; }
    // Closes the query, gives it the statement with its bound values, then opens (returnsRows) or executes
    // it. Throws TDataError when the engine refuses.
    void RunStatement(const QString& sql, QSqlQuery& query, bool returnsRows,
                      const QVariantList& values = {});
    // A one-off statement on a fresh query object.
    QSqlQuery Exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant Scalar(const QString& sql, const QVariantList& values = {});
    void ExecAll(const QStringList& statements);
    // Runs an INSERT of one row and returns the new row's Cislo (0 when the engine does not tell it).
    int Insert(const QString& sql, const QVariantList& values = {});

    // Runs work in one transaction: all of it or nothing. Rethrows what work threw. While another copy of the
    // program holds the file, the whole transaction is tried again (an outermost one only, within the busy
    // timeout), so work must not depend on what an earlier, undone try left in memory.
    template <typename Work> void Transaction(Work&& work)
    {
        const bool outermost = m_transactionDepth == 0;
        RetryWhileBusy(outermost, [&] {
            Begin();
            try {
                work();
            } catch (...) {
                Rollback();
                throw;
            }
            Commit();
        });
    }

    // Table set-up; existing tables of the same name are replaced.
    void CreateUsersTable();
    void CreateBooksTable();
    void CreateUserTables(int user);
    // Gives the expression tables of older files the index of the list order (once; the tables made since
    // have it). A failure is logged and left for the next start: the lists only read more slowly without it.
    void EnsureExpressionOrderIndexes();
    void DropTable(const QString& table);
    // Records a user (book 0) or a book (user 0) deleted through the program, in the deletion's transaction:
    // the start-up tidy-up removes the profiles of recorded deletions only.
    void RecordDeletion(int user, int book);

    // taKnihy and the book-list filler.
    TBookTable& taKnihy() { return m_books; }
    // The books visible to the user (archived left out) in order of title, and the number of their
    // expressions. The filter and row of taKnihy are kept.
    TBookList FillBookList(int user);

    // How long a busy file is waited for (milliseconds), by the engine and by the retries; set before Open.
    static constexpr int kBusyTimeoutMs = 5000;
    void SetBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }

private:
    template <typename Step> void RetryWhileBusy(bool retry, Step&& step)
    {
        if (!retry) {
            step();
            return;
        }
        const qint64 deadline = BusyDeadline();
        bool reconnected = false;
        for (;;) {
            try {
                step();
                return;
            } catch (const TDataError& e) {
                // A lost server connection is made again once, and the whole step tried again on it; when the
                // server still does not answer, the caller hears so and a later step tries again.
                if (e.Fault() == TDataFault::Disconnected && !reconnected) {
                    reconnected = true;
                    if (Reconnect(e))
                        continue;
                    throw;
                }
                if (e.Fault() != TDataFault::Busy || !WaitBeforeRetry(deadline))
                    throw;
            }
        }
    }
    qint64 BusyDeadline() const;
    // Sleeps a moment; false when the deadline has passed.
    static bool WaitBeforeRetry(qint64 deadline);
    void WriteLog(const QString& text);
    bool OpenServer(QString* error);
    // The settings of a server session (schema, lock wait, date style); false with the reason when refused.
    bool PrepareServerSession(QString* failure);
    // Opens a lost server connection again; the reason and the outcome go to the log.
    bool Reconnect(const TDataError& lost);
    // The settings of a server session (schema, lock wait, date form) on the session's connection.
    bool SetUpServerSession(QSqlQuery& session) const;
    TStoreState ServerSafe(TStoreState state) const;
    QString TableExistsSql() const;
    QString CatalogName(const QString& table) const;
    void Begin();
    void Commit();
    void Rollback();

    QString m_path;
    bool m_readOnly = false;
    std::optional<TServerSettings> m_server;
    QString m_password;
    TConnectFailure m_connectFailure = TConnectFailure::None;
    TSqlDialect m_dialect;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    QString m_connectionName;
    QSqlDatabase m_db;
    QSqlDatabase m_lazyReads; // open while a lazy reader has been wanted since the file was opened
    void CloseLazyReads();
    std::unique_ptr<QSqlQuery> m_universal;
    std::unique_ptr<TSqliteStatementCache> m_statements;
    TBookTable m_books;
    int m_transactionDepth = 0;
};
