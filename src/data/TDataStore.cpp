#include "data/TDataStore.h"

#include "data/TCzechCollation.h"
#include "data/TSchema.h"
#include "data/TSqliteStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> g_sessionCounter{0};

// The log is cut back to its newest half when it grows past this size.
constexpr qint64 kLogLimit = 1024 * 1024;

// SQLite's primary result codes (the low byte of an extended code).
enum : int
{
    kSqlitePerm = 3,
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteReadOnly = 8,
    kSqliteIoErr = 10,
    kSqliteCorrupt = 11,
    kSqliteFull = 13,
    kSqliteCantOpen = 14,
    kSqliteNotADb = 26,
};

TStoreState StateOf(TDataFault fault)
{
    switch (fault) {
    case TDataFault::Busy:
        return TStoreState::Busy;
    case TDataFault::CannotWrite:
    case TDataFault::Disconnected:
        return TStoreState::CannotWrite;
    case TDataFault::Damaged:
    case TDataFault::Other:
        break;
    }
    return TStoreState::Damaged;
}

} // namespace

TDataStore::TDataStore(QString databasePath, bool readOnly)
    : m_path(std::move(databasePath)), m_readOnly(readOnly),
      m_connectionName(QStringLiteral("vlakno_%1").arg(++g_sessionCounter)),
      m_statements(std::make_unique<TSqliteStatementCache>()), m_books(*this)
{
}

TDataStore::TDataStore(QString databasePath, const TServerSettings& server)
    : TDataStore(std::move(databasePath), false)
{
    m_server = server;
    m_dialect = TSqlDialect(TSqlEngine::PostgreSQL);
}

TDataStore::~TDataStore()
{
    Close();
}

// Nothing in this process but the engine may open memorin.db, memorin.db-wal or memorin.db-shm while a
// connection is open. The engine's locks are POSIX record locks, and on Linux closing ANY descriptor of a
// file drops every such lock the process holds on that file, whichever descriptor took it. A file dialog that
// reads the file to find its type, a copy with QFile or a media player given the wrong path would leave the
// connection believing it holds locks it no longer has: the next copy of the program that closes then takes
// itself for the last user, folds the journal into the file and deletes it, and everything this connection
// writes afterwards goes into a deleted file. So: copies go through the engine (VACUUM INTO, the backup
// interface) or are made with the connection closed; the file dialogs never show or read these files
// (TQtFileDialogService); paths a person types are checked with IsDatabaseFile; HoldsFileLocks lets the
// tests see a loss at once.
bool TDataStore::Open(QString* error, bool shared)
{
    Close();
    if (m_server)
        return OpenServer(error);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs);
    if (m_readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        if (error)
            *error = m_db.lastError().text();
        WriteLog(QStringLiteral("open: ") + m_db.lastError().text());
        return false;
    }
    // The expression tables are indexed in Czech order: without the collation no expression could be written.
    if (!TCzechCollation::Register(m_db)) {
        const QString failure = QStringLiteral("the Czech collation could not be registered");
        if (error)
            *error = failure;
        WriteLog(QStringLiteral("open: ") + failure);
        m_db.close();
        return false;
    }
    // A list read in Czech order visits the rows of its chapter out of their order in the table: a page cache
    // that holds a big chapter (16 MB instead of the engine's 2 MB) reads each page of the file once.
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA cache_size=-16384"));
    // The long reads go through the engine's own interface on the same connection (see TSqliteStatement).
    const QVariant handle = m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_statements->Attach(*static_cast<sqlite3* const*>(handle.constData()));
    m_universal = std::make_unique<QSqlQuery>(m_db);
    if (shared)
        EnableSharedAccess();
    return true;
}

bool TDataStore::OpenServer(QString* error)
{
    m_connectFailure = TConnectFailure::None;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    if (!m_server->host.isEmpty())
        m_db.setHostName(m_server->host);
    m_db.setPort(m_server->port);
    m_db.setDatabaseName(m_server->database);
    if (!m_server->user.isEmpty())
        m_db.setUserName(m_server->user);
    // Without a password here the client library looks in the password file (~/.pgpass or PGPASSFILE).
    if (!m_password.isEmpty())
        m_db.setPassword(m_password);
    // A server that does not answer is given up after a while instead of holding the start forever.
    m_db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    QString failure;
    if (!m_db.open()) {
        m_connectFailure = ConnectFailureOf(m_db.lastError());
        failure = m_db.lastError().text();
    } else if (!PrepareServerSession(&failure)) {
        m_connectFailure = TConnectFailure::Refused;
        m_db.close();
    }
    if (m_connectFailure != TConnectFailure::None) {
        if (error)
            *error = failure;
        WriteLog(QStringLiteral("connect: ") + failure);
        return false;
    }
    m_universal = std::make_unique<QSqlQuery>(m_db);
    return true;
}

bool TDataStore::SetUpServerSession(QSqlQuery& session) const
{
    // The schema name was checked to be a plain name when the settings were read.
    return (m_server->schema.isEmpty() || TServerSettings::IsPlainName(m_server->schema)) &&
           (m_server->schema.isEmpty() ||
            session.exec(QStringLiteral("SET search_path TO %1").arg(m_server->schema))) &&
           // A row another copy is changing is waited for as long as a busy file would be.
           session.exec(QStringLiteral("SET lock_timeout = %1").arg(m_busyTimeoutMs)) &&
           session.exec(QStringLiteral("SET DateStyle = ISO"));
}

TConnectFailure TDataStore::ConnectFailureOf(const QSqlError& error)
{
    const QString text = error.text();
    auto has = [&](const char* part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (has("no password supplied"))
        return TConnectFailure::PasswordNeeded;
    if (has("password authentication failed"))
        return TConnectFailure::PasswordRefused;
    // The client library's own texts, in English or (where it has them) in Czech.
    if (has("could not connect") || has("connection refused") || has("timeout expired") ||
        has("could not translate host name") || has("no route to host") || has("network is unreachable") ||
        has("nemohu přeložit") || has("časový limit") || has("nelze se připojit") ||
        (has("connection to server") && has("failed") && !has("FATAL")))
        return TConnectFailure::Unreachable;
    return TConnectFailure::Refused;
}

void TDataStore::EnableSharedAccess()
{
    if (!IsOpen() || m_server)
        return;
    // Several running copies share the file: readers do not block the writer. An empty file gets its
    // header here; a file already in this mode is not written.
    QSqlQuery pragma(m_db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

bool TDataStore::PrepareServerSession(QString* failure)
{
    QSqlQuery session(m_db);
    const bool ready = SetUpServerSession(session);
    if (!ready && failure)
        *failure = session.lastError().text();
    return ready;
}

bool TDataStore::Reconnect(const TDataError& lost)
{
    if (!m_server || !m_db.isValid())
        return false;
    // The same connection object is opened again, so that the queries made on it stay usable; whatever the
    // lost session held (an open transaction, prepared statements) is gone with it.
    m_db.close();
    m_transactionDepth = 0;
    QString failure;
    if (!m_db.open()) {
        failure = m_db.lastError().text();
    } else if (!PrepareServerSession(&failure)) {
        m_db.close();
    } else {
        WriteLog(QStringLiteral("server connection lost (%1); connected again").arg(lost.Detail()));
        return true;
    }
    WriteLog(QStringLiteral("server connection lost (%1); the server does not answer: %2")
                 .arg(lost.Detail(), failure.trimmed().isEmpty() ? QStringLiteral("no reason given") : failure));
    return false;
}

TDataFault TDataStore::FaultOf(const QSqlError& error, TSqlEngine engine)
{
    if (engine == TSqlEngine::PostgreSQL) {
        // The server's SQLSTATE: its class (the first two characters) and a few codes of their own.
        const QString state = error.nativeErrorCode();
        if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
            state == QLatin1String("55P03"))
            return TDataFault::Busy;
        if (state == QLatin1String("42P01"))
            return TDataFault::Damaged;
        if (state == QLatin1String("25006") || state == QLatin1String("42501") ||
            state.startsWith(QLatin1String("53")))
            return TDataFault::CannotWrite;
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) ||
            state.isEmpty()) {
            // No state at all: the connection itself is gone.
            if (state.isEmpty() && error.type() != QSqlError::ConnectionError &&
                !error.databaseText().contains(QLatin1String("connection"), Qt::CaseInsensitive))
                return TDataFault::Other;
            return TDataFault::Disconnected;
        }
        return TDataFault::Other;
    }
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (numeric) {
        switch (code) {
        case kSqliteBusy:
        case kSqliteLocked:
            return TDataFault::Busy;
        case kSqlitePerm:
        case kSqliteReadOnly:
        case kSqliteIoErr:
        case kSqliteFull:
        case kSqliteCantOpen:
            return TDataFault::CannotWrite;
        case kSqliteCorrupt:
        case kSqliteNotADb:
            return TDataFault::Damaged;
        default:
            break;
        }
    }
    // Some failures (a commit refused by the driver, say) come without the engine's code.
    const QString text = error.databaseText().toLower();
    if (text.contains(QStringLiteral("database is locked")) ||
        text.contains(QStringLiteral("table is locked")))
        return TDataFault::Busy;
    if (text.contains(QStringLiteral("readonly")) || text.contains(QStringLiteral("disk is full")) ||
        text.contains(QStringLiteral("unable to open")))
        return TDataFault::CannotWrite;
    if (text.contains(QStringLiteral("not a database")) || text.contains(QStringLiteral("malformed")) ||
        text.contains(QStringLiteral("no such table")))
        return TDataFault::Damaged;
    return TDataFault::Other;
}

QString TDataStore::LogPath() const
{
    return QFileInfo(m_path).absolutePath() + QStringLiteral("/memorin.log");
}

void TDataStore::WriteLog(const QString& text)
{
    const QString path = LogPath();
    QFile log(path);
    if (log.size() > kLogLimit && log.open(QIODevice::ReadOnly)) {
        log.seek(log.size() / 2);
        log.readLine();
        const QByteArray kept = log.readAll();
        log.close();
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(kept);
        log.close();
    }
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return; // a folder that cannot be written has no log either; the person has seen the message
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                         QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
    log.write(line.toUtf8());
}

void TDataStore::Fail(const QSqlError& error, const QString& sql)
{
    const TDataFault fault = FaultOf(error, m_dialect.Engine());
    // Only the statement goes to the log, never its values (they may be a person's texts). A lost connection
    // often comes without the engine's words: the reason is named then.
    QString reason = error.text().trimmed();
    if (reason.isEmpty())
        reason = fault == TDataFault::Disconnected ? QStringLiteral("the connection to the server is lost")
                                                   : QStringLiteral("the engine gave no reason");
    const QString detail = QStringLiteral("%1 (kód %2) [%3]").arg(reason, error.nativeErrorCode(), sql);
    WriteLog(detail);
    throw TDataError(TDataError::TextFor(fault), fault, detail);
}

qint64 TDataStore::BusyDeadline() const
{
    return QDateTime::currentMSecsSinceEpoch() + m_busyTimeoutMs;
}

bool TDataStore::WaitBeforeRetry(qint64 deadline)
{
    if (QDateTime::currentMSecsSinceEpoch() >= deadline)
        return false;
    QThread::msleep(50);
    return true;
}

TStoreState TDataStore::Probe()
{
    if (!IsOpen())
        return TStoreState::CannotWrite;
    QSqlQuery q(m_db);
    if (m_server) {
        // The server keeps its own files whole; what is checked here is that it answers.
        if (!q.exec(QStringLiteral("SELECT 1")) || !q.next())
            return TStoreState::CannotWrite;
        return TStoreState::Ready;
    }
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
        return StateOf(FaultOf(q.lastError()));
    q.finish();
    // A write that is taken back: it needs the write lock and a writable file, and leaves the file as it was.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return StateOf(FaultOf(q.lastError()));
    const int version = q.value(0).toInt();
    q.finish();
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return StateOf(FaultOf(q.lastError()));
    const bool written = q.exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
    const QSqlError writeError = q.lastError();
    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    if (!written)
        return StateOf(FaultOf(writeError));
    return TStoreState::Ready;
}

TStoreState TDataStore::TableState(const QString& table)
{
    if (!IsOpen())
        return TStoreState::CannotWrite;
    QSqlQuery q(m_db);
    q.prepare(TableExistsSql());
    q.addBindValue(CatalogName(table));
    if (!q.exec())
        return ServerSafe(StateOf(FaultOf(q.lastError(), m_dialect.Engine())));
    if (!q.next())
        return TStoreState::Damaged;
    q.finish();
    // Reading the whole table walks every page, so a damaged one shows here and not in the middle of work.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) || !q.next())
        return ServerSafe(StateOf(FaultOf(q.lastError(), m_dialect.Engine())));
    return TStoreState::Ready;
}

void TDataStore::Close()
{
    CloseLazyReads();
    m_books.Close();
    m_universal.reset();
    // The engine closes no connection that still has statements of its own: they go first.
    m_statements->Attach(nullptr);
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_transactionDepth = 0;
}

bool TDataStore::IsOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

QStringList TDataStore::FilesOf(const QString& databasePath)
{
    return {databasePath, databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm"),
            databasePath + QStringLiteral("-journal")};
}

bool TDataStore::IsDatabaseFile(const QString& path) const
{
    if (m_server || path.trimmed().isEmpty())
        return false;
    const QFileInfo given(path.trimmed());
    // The same file under another name (a link, "..", a relative path) is the same file.
    const QString canonical = given.canonicalFilePath();
    const QString folder = QFileInfo(given.absolutePath()).canonicalFilePath();
    const QString name = given.fileName();
    for (const QString& file : FilesOf(m_path)) {
        const QFileInfo own(file);
        if (!canonical.isEmpty() && canonical == own.canonicalFilePath())
            return true;
        if (!folder.isEmpty() && folder == QFileInfo(own.absolutePath()).canonicalFilePath() &&
            name == own.fileName())
            return true;
    }
    return false;
}

bool TDataStore::HoldsFileLocks() const
{
    if (m_server)
        return true;
    if (!IsOpen())
        return false;
    struct stat shm = {};
    if (::stat(QFile::encodeName(m_path + QStringLiteral("-shm")).constData(), &shm) != 0)
        return false;
    // /proc/locks: "<n>: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid()));
    const QByteArray inode = QByteArray::number(static_cast<quint64>(shm.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "POSIX" || fields.at(4) != pid)
            continue;
        if (fields.at(5).mid(fields.at(5).lastIndexOf(':') + 1) == inode)
            return true;
    }
    return false;
}

TStoreState TDataStore::ServerSafe(TStoreState state) const
{
    // A table the server has is never rebuilt because of a failure to read it: only a missing one is.
    return m_server && state == TStoreState::Damaged ? TStoreState::CannotWrite : state;
}

QString TDataStore::TableExistsSql() const
{
    if (m_server)
        return QStringLiteral(
            "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname=current_schema() AND tablename=?");
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
}

QString TDataStore::CatalogName(const QString& table) const
{
    // The server folds names written without quotes to lower case.
    return m_server ? table.toLower() : table;
}

bool TDataStore::IsReadable()
{
    if (!IsOpen())
        return false;
    QSqlQuery q(m_db);
    if (m_server)
        return q.exec(QStringLiteral("SELECT 1")) && q.next();
    return q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
}

bool TDataStore::TableExists(const QString& table)
{
    if (!IsOpen())
        return false;
    QSqlQuery q(m_db);
    q.prepare(TableExistsSql());
    q.addBindValue(CatalogName(table));
    return q.exec() && q.next();
}

bool TDataStore::TableReadable(const QString& table)
{
    if (!TableExists(table))
        return false;
    QSqlQuery q(m_db);
    // Reading the whole table walks every page, so a damaged one shows here and not in the middle of work.
    return q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && q.next();
}

QStringList TDataStore::TablesMatching(const QString& pattern)
{
    const QRegularExpression re(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(CatalogName(pattern))
                                                .replace(QStringLiteral("\\*"), QStringLiteral(".*"))));
    QStringList names;
    QSqlQuery q(m_db);
    const QString sql =
        m_server ? QStringLiteral("SELECT tablename FROM pg_catalog.pg_tables"
                                  " WHERE schemaname=current_schema() ORDER BY tablename")
                 : QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    if (!q.exec(sql))
        Fail(q.lastError(), q.lastQuery());
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (re.match(name).hasMatch())
            names << name;
    }
    return names;
}

namespace {

} // namespace

// memorin.db.poskozena-<date>-<time>; a second copy within the same second gets a number.
QString TDataStore::KeptName(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = path + QStringLiteral(".poskozena-") + stamp;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = path + QStringLiteral(".poskozena-") + stamp + QStringLiteral("-%1").arg(n);
    return kept;
}

namespace {

// Copies a database file and its journal byte for byte; false (nothing left behind) when that fails.
bool CopyAsItLies(const QString& path, const QString& kept)
{
    const QString journal = path + QStringLiteral("-wal");
    if (QFile::copy(path, kept) &&
        (QFileInfo(journal).size() == 0 || QFile::copy(journal, kept + QStringLiteral("-wal"))))
        return true;
    QFile::remove(kept);
    QFile::remove(kept + QStringLiteral("-wal"));
    return false;
}

} // namespace

bool TDataStore::KeepCopyBeforeRebuild(QString* keptAs)
{
    keptAs->clear();
    // The server's tables are kept by the server's own backups; there is no file to copy here.
    if (m_server)
        return true;
    const QFileInfo file(m_path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!IsOpen() && !Open(nullptr, false))
        return false;
    if (!IsReadable())
        return ReplaceUnreadableFile(keptAs);
    const QString kept = KeptName(m_path);
    // A consistent copy of everything the file holds, the journal's newest writes included.
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(kept);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        WriteLog(QStringLiteral("copy before rebuild: ") + error.text());
        QFile::remove(kept);
        // The engine's copy stops at the first page it cannot read: a damaged file is then copied as it lies,
        // with its journal, so that nothing it still holds is lost.
        if (FaultOf(error) != TDataFault::Damaged)
            return false;
        // A byte copy opens and closes the file outside the engine, which would drop the connection's locks
        // (see Open): the connection is closed for it and opened again afterwards.
        Close();
        const bool copied = CopyAsItLies(m_path, kept);
        if (!Open(nullptr, false) || !copied) {
            if (!copied)
                WriteLog(QStringLiteral("copy before rebuild: cannot copy the file to ") + kept);
            return false;
        }
    }
    *keptAs = kept;
    return true;
}

TStoreState TDataStore::PageState(const QString& table)
{
    if (!IsOpen())
        return TStoreState::Damaged;
    if (m_server)
        return TStoreState::Ready; // the server checks its own pages as it reads them
    QSqlQuery q(m_db);
    const QString sql = table.isEmpty() ? QStringLiteral("PRAGMA quick_check")
                                        : QStringLiteral("PRAGMA quick_check(%1)").arg(table);
    if (!q.exec(sql) || !q.next())
        return FaultOf(q.lastError()) == TDataFault::Busy ? TStoreState::Busy : TStoreState::Damaged;
    return q.value(0).toString() == QStringLiteral("ok") ? TStoreState::Ready : TStoreState::Damaged;
}

bool TDataStore::RestoreFrom(const QString& copy, QString* keptAs)
{
    if (m_server)
        return false; // copies of the file cannot stand in for a server's tables
    if (!KeepCopyBeforeRebuild(keptAs))
        return false;
    Close();
    // What is still in place has been kept (or was empty): the copy takes its place.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(m_path + suffix) && !QFile::remove(m_path + suffix))
            return false;
    if (!QFile::copy(copy, m_path)) {
        WriteLog(QStringLiteral("restore: cannot copy ") + copy);
        return false;
    }
    QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ReadOther);
    return Open(nullptr, false);
}

bool TDataStore::ReplaceUnreadableFile(QString* keptAs)
{
    if (m_server)
        return false;
    Close();
    const QString kept = KeptName(m_path);
    if (QFileInfo::exists(m_path) && !QFile::rename(m_path, kept))
        return false;
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(m_path + suffix))
            QFile::rename(m_path + suffix, kept + suffix);
    }
    if (keptAs)
        *keptAs = kept;
    return Open();
}

void TDataStore::RunStatement(const QString& sql, QSqlQuery& query, bool returnsRows,
                              const QVariantList& values)
{
    // Inside a transaction the whole transaction is tried again; a statement of its own is tried again here.
    RetryWhileBusy(m_transactionDepth == 0, [&] {
        query.finish();
        // A connection that could not be made again stays closed: the statement cannot run, and the step is
        // given to the reconnection like a connection lost under it.
        if (m_server && !m_db.isOpen())
            Fail(QSqlError(QString(), QStringLiteral("the connection to the server is closed"),
                           QSqlError::ConnectionError),
                 sql);
        // The server prepares data statements only (no BEGIN, CREATE or SET): a statement without values
        // goes to it as it is.
        if (m_server && values.isEmpty()) {
            if (!query.exec(sql))
                Fail(query.lastError(), sql);
            return;
        }
        if (!query.prepare(sql))
            Fail(query.lastError(), sql);
        for (const QVariant& v : values) {
            // An empty text is stored as an empty text, never as NULL, whichever way the caller made it.
            if (v.typeId() == QMetaType::QString && v.toString().isNull())
                query.addBindValue(QString(QLatin1String("")));
            else
                query.addBindValue(v);
        }
        if (!query.exec())
            Fail(query.lastError(), sql);
    });
    Q_UNUSED(returnsRows); // a statement that returns rows is open for reading after exec
}

QSqlQuery TDataStore::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    // The server's driver reads a forward-only result row by row and drops what is left of it as soon as the
    // session runs another statement; there the whole result is read at once.
    query.setForwardOnly(!m_server);
    RunStatement(sql, query, true, values);
    return query;
}

QVariant TDataStore::Scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = Exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

int TDataStore::Insert(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = Exec(sql + m_dialect.ReturningKey(), values);
    if (m_dialect.IsServer())
        return query.next() ? query.value(0).toInt() : 0;
    return query.lastInsertId().toInt();
}

void TDataStore::ExecAll(const QStringList& statements)
{
    for (const QString& sql : statements)
        Exec(sql);
}

void TDataStore::Begin()
{
    if (m_transactionDepth == 0)
        Exec(m_dialect.Begin());
    else
        Exec(QStringLiteral("SAVEPOINT sp%1").arg(m_transactionDepth));
    ++m_transactionDepth;
}

void TDataStore::Commit()
{
    --m_transactionDepth;
    try {
        if (m_transactionDepth == 0)
            Exec(QStringLiteral("COMMIT"));
        else
            Exec(QStringLiteral("RELEASE sp%1").arg(m_transactionDepth));
    } catch (...) {
        // A commit that failed (the file busy, say) must not leave the transaction open behind it.
        ++m_transactionDepth;
        Rollback();
        throw;
    }
}

void TDataStore::Rollback()
{
    --m_transactionDepth;
    QSqlQuery q(m_db);
    if (m_transactionDepth == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_transactionDepth));
        q.exec(QStringLiteral("RELEASE sp%1").arg(m_transactionDepth));
    }
}

void TDataStore::DropTable(const QString& table)
{
    Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
}

void TDataStore::CreateUsersTable()
{
    Transaction([&] {
        DropTable(TSchema::Users());
        ExecAll(TSchema::CreateUsers(m_dialect));
        // New users start again at number 1: deletions recorded of the old numbers name nobody now.
        DropTable(TSchema::Deletions());
        ExecAll(TSchema::CreateDeletions(m_dialect));
    });
}

void TDataStore::CreateBooksTable()
{
    // Book numbers start again in the new table: the languages of the old books must not pass to new ones.
    Transaction([&] {
        DropTable(TSchema::Books());
        ExecAll(TSchema::CreateBooks(m_dialect));
        // New books start again at number 1: deletions recorded of the old numbers name no book now.
        if (TableExists(TSchema::Deletions()))
            Exec(QStringLiteral("DELETE FROM %1 WHERE Kniha<>0").arg(TSchema::Deletions()));
        DropTable(TSchema::BookLanguages());
        ExecAll(TSchema::CreateBookLanguages(m_dialect));
    });
}

void TDataStore::RecordDeletion(int user, int book)
{
    // Files of older versions have no table of deletions yet; it is made once, inside the same transaction.
    if (!TableExists(TSchema::Deletions()))
        ExecAll(TSchema::CreateDeletions(m_dialect));
    Exec(QStringLiteral("INSERT INTO %1 (Uzivatel, Kniha) VALUES (?, ?)").arg(TSchema::Deletions()), {user, book});
}

void TDataStore::EnsureExpressionOrderIndexes()
{
    try {
        for (const QString& table : TablesMatching(QStringLiteral("Vyrazy_*"))) {
            bool number = false;
            const int user = table.section(QLatin1Char('_'), -1).toInt(&number);
            if (number && CatalogName(TSchema::Expressions(user)) == table)
                ExecAll({TSchema::ExpressionOrderIndex(user, m_dialect)});
        }
    } catch (const TDataError& e) {
        // The lists still come out in the right order without the index, only slower; tried again next start.
        WriteLog(QStringLiteral("expression order index: ") + e.Detail());
    }
}

void TDataStore::CreateUserTables(int user)
{
    Transaction([&] {
        DropTable(TSchema::Chapters(user));
        DropTable(TSchema::Expressions(user));
        DropTable(TSchema::AnswerLog(user));
        ExecAll(TSchema::CreateChapters(user, m_dialect));
        ExecAll(TSchema::CreateExpressions(user, m_dialect));
        ExecAll(TSchema::CreateAnswerLog(user, m_dialect));
    });
}

TBookList TDataStore::FillBookList(int user)
{
    const TRowFilter savedFilter = m_books.Filter();
    const bool savedFiltered = m_books.Filtered();
    const TBookRow* current = m_books.Current();
    const int savedBook = current ? current->cislo : 0;

    TBookList list;
    if (!m_books.IsOpen())
        m_books.Open();
    m_books.SetFilter({TRowFilter::Kind::VisibleTo, user});
    m_books.SetFiltered(true);

    QString countedTable;
    QSqlQuery count(m_db);
    try {
        for (const TBookRow& book : m_books.Rows()) {
            list.books << book;
            const QString table = TSchema::Expressions(book.idUser);
            if (table != countedTable) {
                count.finish();
                // A creator whose table is gone counts as no expressions.
                if (!count.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=?").arg(table))) {
                    countedTable.clear();
                    continue;
                }
                countedTable = table;
            }
            count.addBindValue(book.cislo);
            if (count.exec() && count.next())
                list.expressions += count.value(0).toLongLong();
        }
    } catch (...) {
        m_books.SetFilter(savedFilter);
        m_books.SetFiltered(savedFiltered);
        throw;
    }

    m_books.SetFilter(savedFilter);
    m_books.SetFiltered(savedFiltered);
    if (savedBook)
        m_books.Locate(savedBook);
    return list;
}
