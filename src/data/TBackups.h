#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDataStore;

// Automatic copies of the database in Backup/ of the program folder: one a day at most, made when the program
// closes, the newest ten kept. A copy is consistent (the engine writes it from one snapshot), so it can stand
// in for a damaged database.
class TBackups
{
public:
    static constexpr int kKept = 10;

    explicit TBackups(QString programFolder);

    QString Folder() const;
    // The copies, newest first.
    QStringList Copies() const;
    // When a copy was made, read from its name; invalid for a name not of ours.
    static QDateTime MadeAt(const QString& fileName);

    // Makes today's copy unless there is one already, then keeps only the newest ten. Returns the new copy's
    // path, or empty when none was made (one exists for today, or the copy failed: the database stays as it
    // was either way).
    QString MakeDailyCopy(TDataStore& store, const QDateTime& now);
    // The newest copy that the engine reads as whole; empty when there is none.
    QString NewestWhole() const;

private:
    QString m_programFolder;
};
