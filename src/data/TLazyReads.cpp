// The connection of the lazy readers.
//
// The rule: a statement that stays open between two events of the program (a grid that reads its rows as it
// scrolls) never runs on the session's connection vlakno. In the file engine any statement still reading on a
// connection makes that connection refuse DROP and CREATE of a table, a temporary one included ("database
// table is locked"): a grid left unscrolled would make the export, a refresh, a test's working table or a
// deletion fail. Such readers therefore read on a second connection to the same file, which runs nothing
// else; every other statement of the program runs on vlakno and reads each result to its end (or finishes it)
// before its event is over. The file is shared in the WAL journal, where a reader on one connection blocks no
// writer on another; the grid sees the file as it was when its statement started, and is refreshed after each
// change the window makes. Working tables (the tests' temp) belong to vlakno alone, so no lazy reader reads
// them. A pass that reads to the end while it keeps the program's windows alive (an export) reads on vlakno,
// and the program takes no input meanwhile. A file not (yet) in the WAL journal is read on vlakno as before:
// there a reader on another connection would hold every writer off.
//
// On a server the same holds for another reason: the server's driver reads a long result (the export's) row
// by row and drops what is left of it as soon as its session runs another statement, so a grid that reads its
// next page meanwhile must do so on a session of its own.
//
// The audit of the lists: the statistics' two grids are the only readers that stay open between events. The
// expression list reads each page with a statement run to its end; the archive, the teaching choices, the
// chapter and book lists and the test's working table are read whole in one go.

#include "data/TCzechCollation.h"
#include "data/TDataStore.h"

#include <QSqlError>
#include <QSqlQuery>

QSqlDatabase& TDataStore::LazyReads()
{
    if (m_lazyReads.isValid() && m_lazyReads.isOpen())
        return m_lazyReads;
    if (!IsOpen() || m_readOnly)
        return m_db;
    if (!m_server) {
        QSqlQuery mode(m_db);
        if (!mode.exec(QStringLiteral("PRAGMA journal_mode")) || !mode.next() ||
            mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            return m_db;
    }
    const QString name = m_connectionName + QStringLiteral("_lazy");
    m_lazyReads = QSqlDatabase::cloneDatabase(m_db, name);
    if (!m_server)
        // Reading only: a statement that would write here is refused by the engine.
        m_lazyReads.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(m_busyTimeoutMs));
    bool ready = m_lazyReads.open();
    if (ready && m_server) {
        QSqlQuery session(m_lazyReads);
        ready = SetUpServerSession(session);
    } else if (ready) {
        // The expression tables' indexes are in Czech order: a read through them needs the collation too.
        ready = TCzechCollation::Register(m_lazyReads);
        QSqlQuery(m_lazyReads).exec(QStringLiteral("PRAGMA cache_size=-16384"));
    }
    if (!ready) {
        WriteLog(QStringLiteral("lazy reads: ") + m_lazyReads.lastError().text());
        CloseLazyReads();
        return m_db;
    }
    return m_lazyReads;
}

void TDataStore::CloseLazyReads()
{
    if (!m_lazyReads.isValid())
        return;
    const QString name = m_lazyReads.connectionName();
    // Closing finalizes the statements still open on it: their grids read no further rows.
    m_lazyReads.close();
    m_lazyReads = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}
