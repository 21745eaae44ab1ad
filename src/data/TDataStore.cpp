#include "data/TDataStore.h"

#include "data/TSchema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace {

std::atomic<int> g_sessionCounter{0};

QString ErrorText(const QSqlError& error, const QString& sql)
{
    return error.text() + QStringLiteral(" [") + sql + QLatin1Char(']');
}

} // namespace

TDataStore::TDataStore(QString databasePath)
    : m_path(std::move(databasePath)),
      m_connectionName(QStringLiteral("vlakno_%1").arg(++g_sessionCounter)),
      m_books(*this)
{
}

TDataStore::~TDataStore()
{
    Close();
}

bool TDataStore::Open(QString* error)
{
    Close();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    // Several running copies share the file: readers do not block the writer.
    QSqlQuery pragma(m_db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_universal = std::make_unique<QSqlQuery>(m_db);
    // SQLite creates the file lazily; make sure it can really be written now, not at the first insert.
    if (!QFileInfo::exists(m_path) || !pragma.exec(QStringLiteral("PRAGMA user_version"))) {
        if (error)
            *error = pragma.lastError().text();
    }
    return true;
}

void TDataStore::Close()
{
    m_books.Close();
    m_universal.reset();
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

bool TDataStore::IsReadable()
{
    if (!IsOpen())
        return false;
    QSqlQuery q(m_db);
    return q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
}

bool TDataStore::TableExists(const QString& table)
{
    if (!IsOpen())
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    q.addBindValue(table);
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
    const QRegularExpression re(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(pattern).replace(QStringLiteral("\\*"), QStringLiteral(".*"))));
    QStringList names;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")))
        throw TDataError(ErrorText(q.lastError(), q.lastQuery()));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (re.match(name).hasMatch())
            names << name;
    }
    return names;
}

bool TDataStore::ReplaceUnreadableFile(QString* keptAs)
{
    Close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString kept = m_path + QStringLiteral(".poskozena-") + stamp;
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

void TDataStore::RunStatement(const QString& sql, QSqlQuery& query, bool returnsRows, const QVariantList& values)
{
    query.finish();
    if (!query.prepare(sql))
        throw TDataError(ErrorText(query.lastError(), sql));
    for (const QVariant& v : values) {
        // An empty text is stored as an empty text, never as NULL, whichever way the caller made it.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            query.addBindValue(QString(QLatin1String("")));
        else
            query.addBindValue(v);
    }
    if (!query.exec())
        throw TDataError(ErrorText(query.lastError(), sql));
    Q_UNUSED(returnsRows); // a statement that returns rows is open for reading after exec
}

QSqlQuery TDataStore::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    RunStatement(sql, query, true, values);
    return query;
}

QVariant TDataStore::Scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = Exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void TDataStore::ExecAll(const QStringList& statements)
{
    for (const QString& sql : statements)
        Exec(sql);
}

void TDataStore::Begin()
{
    if (m_transactionDepth == 0)
        Exec(QStringLiteral("BEGIN IMMEDIATE"));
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
        ExecAll(TSchema::CreateUsers());
    });
}

void TDataStore::CreateBooksTable()
{
    Transaction([&] {
        DropTable(TSchema::Books());
        ExecAll(TSchema::CreateBooks());
    });
}

void TDataStore::CreateUserTables(int user)
{
    Transaction([&] {
        DropTable(TSchema::Chapters(user));
        DropTable(TSchema::Expressions(user));
        DropTable(TSchema::AnswerLog(user));
        ExecAll(TSchema::CreateChapters(user));
        ExecAll(TSchema::CreateExpressions(user));
        ExecAll(TSchema::CreateAnswerLog(user));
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
