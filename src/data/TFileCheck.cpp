#include "data/TFileCheck.h"

#include "data/TCzechCollation.h"
#include "data/TDataStore.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <sqlite3.h>

namespace {

std::atomic<int> g_checkCounter{0};

} // namespace

TFileCheck::TFileCheck(QString databasePath, int busyTimeoutMs)
    : m_path(std::move(databasePath)), m_busyTimeoutMs(busyTimeoutMs)
{
}

TFileCheck::~TFileCheck()
{
    Stop();
}

void TFileCheck::Start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] { Run(); }));
    // Below the interface's priority: the start window stays responsive while the pages are read.
    m_thread->start(QThread::LowPriority);
}

TFileCheck::TResult TFileCheck::Wait()
{
    if (m_thread)
        m_thread->wait();
    return m_result.load();
}

void TFileCheck::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopRequested = true;
        if (m_handle)
            sqlite3_interrupt(m_handle);
    }
    if (m_thread)
        m_thread->wait();
}

void TFileCheck::Run()
{
    // A connection belongs to the thread that made it: made, used and removed here.
    const QString name = QStringLiteral("vlakno_kontrola_%1").arg(++g_checkCounter);
    const TResult result = Check(name);
    QSqlDatabase::removeDatabase(name);
    m_result.store(result);
}

TFileCheck::TResult TFileCheck::Check(const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(m_path);
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(m_busyTimeoutMs));
    if (!db.open())
        return TResult::NotChecked;
    // The expression tables' indexes are kept in Czech order: the check compares their keys by it.
    if (!TCzechCollation::Register(db)) {
        db.close();
        return TResult::NotChecked;
    }
    const QVariant handle = db.driver()->handle();
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopRequested) {
            db.close();
            return TResult::NotChecked;
        }
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3* const*>(handle.constData());
        m_reading.store(true);
    }
    TResult result = TResult::Damaged;
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA quick_check")) && q.next()) {
            if (q.value(0).toString() == QStringLiteral("ok"))
                result = TResult::Whole;
        } else {
            // Another copy holding the file, or the interrupt, tells nothing about its pages.
            const TDataFault fault = TDataStore::FaultOf(q.lastError());
            const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
            if (fault == TDataFault::Busy || code == SQLITE_INTERRUPT)
                result = TResult::NotChecked;
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        m_handle = nullptr;
        m_reading.store(false);
        // An interrupted check may have stopped in the middle of a page: what it said then is not trusted.
        if (m_stopRequested && result != TResult::Whole)
            result = TResult::NotChecked;
    }
    db.close();
    return result;
}
