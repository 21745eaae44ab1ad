#pragma once

#include <QString>
#include <QtGlobal>

// Mends a damaged database file before anything is offered that would lose data. It works on a byte copy of
// the file and never writes the file itself; only Install puts the mended file in its place, keeping the
// damaged one beside it. No connection may be open on the file meanwhile (a copy taken under an open
// connection could miss what the connection holds, and closing a file another handle of the process has open
// drops that connection's locks).
//
// Damage only in indexes is mended with nothing lost: the indexes leave the schema of the copy (the engine can
// neither rebuild nor drop an index whose pages are garbage), the tables are checked without them and copied
// into a compact file, and the indexes are made again from the tables. Damage in a table: every row that can
// still be read, of every table, is copied into a new file with the whole schema.
class TDatabaseRepair
{
public:
    enum class TDamage
    {
        Unreadable,  // not even the list of tables can be read: nothing to mend
        IndexesOnly, // the tables are whole: the mended file holds every row
        Tables,      // pages of tables are damaged: the mended file holds the rows that could be read
    };
    struct TResult
    {
        TDamage damage = TDamage::Unreadable;
        qint64 rows = 0; // rows of every table in the mended file
        QString file;    // the mended file beside the database; empty when none could be made
    };

    explicit TDatabaseRepair(QString databasePath);
    ~TDatabaseRepair();
    TDatabaseRepair(const TDatabaseRepair&) = delete;
    TDatabaseRepair& operator=(const TDatabaseRepair&) = delete;

    TResult Mend();
    // Puts the mended file in the database's place; the damaged file (with its journal) is moved aside as
    // memorin.db.poskozena-<date>-<time> (keptAs). False when that failed: the database is then as it was.
    bool Install(const TResult& result, QString* keptAs);
    // Removes the working files (also done by the destructor).
    void Discard();

private:
    QString WorkPath() const;
    QString SavedPath() const;

    QString m_path;
};
