#include "data/TDatabaseRepair.h"

#include "data/TCzechCollation.h"
#include "data/TDataStore.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <atomic>
#include <limits>

namespace {

std::atomic<int> g_repairCounter{0};

// Probes past a damaged stretch of a table stop after this many row numbers without a readable row.
constexpr qint64 kProbeLimit = 1'000'000;

const QStringList kJournalSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

void RemoveWithJournals(const QString& path)
{
    QFile::remove(path);
    for (const QString& suffix : kJournalSuffixes)
        QFile::remove(path + suffix);
}

// A connection of its own, removed with the object.
class TConnection
{
public:
    explicit TConnection(const QString& path)
        : m_name(QStringLiteral("vlakno_oprava_%1").arg(++g_repairCounter))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        // The expression indexes are kept in Czech order: made again, and checked, with their collation.
        m_open = m_db.open() && TCzechCollation::Register(m_db);
    }
    ~TConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;
    bool IsOpen() const { return m_open; }
    QSqlDatabase& Db() { return m_db; }
    bool Run(const QString& sql)
    {
        QSqlQuery q(m_db);
        return q.exec(sql);
    }
    // The lines of the engine's full check; empty when it could not run.
    QStringList Integrity()
    {
        QStringList lines;
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
            return lines;
        while (q.next())
            lines << q.value(0).toString();
        return lines;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};

struct TSchemaEntry
{
    QString type;
    QString name;
    QString sql;
};

// What the check says of pages that no tree uses any more (those of the indexes taken out): nothing lost.
bool OnlyUnusedPages(const QStringList& report)
{
    static const QRegularExpression unused(QStringLiteral("^Page \\d+:? (is )?never used$"));
    for (const QString& line : report)
        if (line != QStringLiteral("ok") && !line.startsWith(QStringLiteral("*** in database")) &&
            !unused.match(line).hasMatch())
            return false;
    return !report.isEmpty();
}

qint64 CountRows(TConnection& db, const QList<TSchemaEntry>& tables)
{
    qint64 rows = 0;
    for (const TSchemaEntry& table : tables) {
        QSqlQuery q(db.Db());
        if (q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table.name)) && q.next())
            rows += q.value(0).toLongLong();
    }
    return rows;
}

// Copies every row of the table that can be read into the same table of target; returns how many. A scan in
// the order of the row numbers stops at a damaged page; it is taken up again past it, row number by row number.
qint64 SaveRows(TConnection& source, TConnection& target, const QString& table)
{
    QSqlQuery columns(source.Db());
    QStringList names;
    if (columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        while (columns.next())
            names << QLatin1Char('"') + columns.value(1).toString() + QLatin1Char('"');
    if (names.isEmpty())
        return 0;
    QSqlQuery insert(target.Db());
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    if (!insert.prepare(QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        return 0;

    // How far row numbers may reach: the engine's last number given, or the greatest it can still find.
    qint64 end = -1;
    {
        QSqlQuery q(source.Db());
        q.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"));
        q.addBindValue(table);
        if (q.exec() && q.next())
            end = q.value(0).toLongLong();
        q.finish();
        if (q.exec(QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(table)) && q.next() && !q.isNull(0))
            end = std::max(end, q.value(0).toLongLong());
    }
    qint64 saved = 0;
    QSqlQuery scan(source.Db());
    scan.setForwardOnly(true);
    bool resumed = false; // false: the first scan, from the start
    qint64 from = 0;      // a resumed scan reads the rows numbered above this
    qint64 misses = 0;
    for (;;) {
        scan.prepare(resumed ? QStringLiteral("SELECT rowid, * FROM \"%1\" WHERE rowid>? ORDER BY rowid").arg(table)
                             : QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table));
        if (resumed)
            scan.addBindValue(from);
        bool failed = !scan.exec();
        bool any = false;
        qint64 last = 0;
        while (!failed && scan.next()) {
            any = true;
            last = scan.value(0).toLongLong();
            for (int i = 0; i < names.size(); ++i)
                insert.bindValue(i, scan.value(i + 1));
            if (insert.exec())
                saved += insert.numRowsAffected();
        }
        failed = failed || scan.lastError().isValid();
        scan.finish();
        if (!failed)
            break; // read to the end
        // Taken up again past the damaged stretch: from the last row read, else one row number further on.
        from = any ? last : from + 1;
        resumed = true;
        misses = any ? 0 : misses + 1;
        if (misses > kProbeLimit || (end >= 0 && from >= end))
            break;
    }
    return saved;
}

} // namespace

TDatabaseRepair::TDatabaseRepair(QString databasePath) : m_path(std::move(databasePath)) {}

TDatabaseRepair::~TDatabaseRepair()
{
    Discard();
}

QString TDatabaseRepair::WorkPath() const
{
    return m_path + QStringLiteral(".oprava");
}

QString TDatabaseRepair::SavedPath() const
{
    return m_path + QStringLiteral(".zachrana");
}

void TDatabaseRepair::Discard()
{
    RemoveWithJournals(WorkPath());
    RemoveWithJournals(SavedPath());
}

TDatabaseRepair::TResult TDatabaseRepair::Mend()
{
    TResult result;
    Discard();
    // The byte copy to work on, with the journal's committed writes that the engine folds in when it opens it.
    const QString work = WorkPath();
    if (!QFile::copy(m_path, work))
        return result;
    QFile(work).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (QFileInfo(m_path + QStringLiteral("-wal")).size() > 0 &&
        !QFile::copy(m_path + QStringLiteral("-wal"), work + QStringLiteral("-wal")))
        return result;

    QList<TSchemaEntry> tables;
    QList<TSchemaEntry> others; // indexes, triggers and views: made again once the rows are in
    bool stripped = false;
    {
        TConnection db(work);
        if (!db.IsOpen())
            return result;
        QSqlQuery q(db.Db());
        if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL")))
            return result;
        while (q.next()) {
            const TSchemaEntry entry{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
            if (entry.type == QStringLiteral("table") && !entry.name.startsWith(QStringLiteral("sqlite_")))
                tables << entry;
            else if (entry.type != QStringLiteral("table"))
                others << entry;
        }
        if (q.lastError().isValid())
            return result;
        q.finish();
        // The indexes leave the schema of the copy: their pages are not read again. Where even that cannot be
        // written, the rows are read from the copy as it lies.
        stripped = db.Run(QStringLiteral("PRAGMA writable_schema=ON")) &&
                   db.Run(QStringLiteral("DELETE FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"));
        db.Run(QStringLiteral("PRAGMA writable_schema=OFF"));
    }
    result.damage = TDamage::Tables;
    if (stripped) {
        TConnection db(work);
        if (db.IsOpen() && OnlyUnusedPages(db.Integrity()) && db.Run(QStringLiteral("VACUUM"))) {
            bool made = true;
            for (const TSchemaEntry& entry : std::as_const(others))
                if (entry.type == QStringLiteral("index"))
                    made = db.Run(entry.sql) && made;
            if (made && db.Integrity() == QStringList{QStringLiteral("ok")}) {
                result.damage = TDamage::IndexesOnly;
                result.rows = CountRows(db, tables);
            }
        }
    }
    if (result.damage == TDamage::IndexesOnly) {
        RemoveWithJournals(SavedPath());
        if (!QFile::rename(work, SavedPath()))
            return TResult{};
        result.file = SavedPath();
        return result;
    }

    // Damaged tables: a new file with the whole schema and every row that can be read.
    {
        TConnection source(work);
        TConnection target(SavedPath());
        if (!source.IsOpen() || !target.IsOpen())
            return result;
        if (!target.Run(QStringLiteral("PRAGMA journal_mode=OFF")) || !target.Run(QStringLiteral("BEGIN")))
            return result;
        for (const TSchemaEntry& table : std::as_const(tables)) {
            if (!target.Run(table.sql))
                continue;
            result.rows += SaveRows(source, target, table.name);
        }
        // The last numbers given, so that the number of a deleted user or expression never returns.
        QSqlQuery sequence(source.Db());
        if (sequence.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence"))) {
            QList<QVariantList> numbers;
            while (sequence.next())
                numbers << QVariantList{sequence.value(0), sequence.value(1)};
            sequence.finish();
            for (const QVariantList& n : std::as_const(numbers)) {
                QSqlQuery q(target.Db());
                q.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq, ?) WHERE name=?"));
                q.addBindValue(n.at(1));
                q.addBindValue(n.at(0));
                if (q.exec() && q.numRowsAffected() == 0) {
                    // A table none of whose rows could be saved has no number yet.
                    q.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"));
                    q.addBindValue(n.at(0));
                    q.addBindValue(n.at(1));
                    q.exec();
                }
            }
        }
        for (const TSchemaEntry& entry : std::as_const(others))
            target.Run(entry.sql); // an index refused (two equal keys where one was unique) is left out
        if (!target.Run(QStringLiteral("COMMIT")) || target.Integrity() != QStringList{QStringLiteral("ok")}) {
            result.rows = 0;
            return result;
        }
    }
    RemoveWithJournals(work);
    result.file = SavedPath();
    return result;
}

bool TDatabaseRepair::Install(const TResult& result, QString* keptAs)
{
    if (result.file.isEmpty() || !QFileInfo::exists(result.file))
        return false;
    const QString kept = TDataStore::KeptName(m_path);
    if (!QFile::rename(m_path, kept))
        return false;
    for (const QString& suffix : kJournalSuffixes)
        if (QFileInfo::exists(m_path + suffix))
            QFile::rename(m_path + suffix, kept + suffix);
    if (!QFile::rename(result.file, m_path)) {
        // The damaged file goes back where it was: nothing has changed.
        QFile::rename(kept, m_path);
        for (const QString& suffix : kJournalSuffixes)
            if (QFileInfo::exists(kept + suffix))
                QFile::rename(kept + suffix, m_path + suffix);
        return false;
    }
    QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ReadOther);
    if (keptAs)
        *keptAs = kept;
    return true;
}
