#include "data/TBackups.h"

#include "data/TCzechCollation.h"
#include "data/TDataStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString kPrefix = QStringLiteral("memorin-");
const QString kSuffix = QStringLiteral(".db");
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// A copy is whole when the engine opens it read-only and its own check says so.
bool Whole(const QString& path)
{
    static int counter = 0;
    const QString name = QStringLiteral("backup_check_%1").arg(++counter);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The check reads the indexes kept in Czech order, which needs their collation.
        if (db.open() && TCzechCollation::Register(db)) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
                 q.value(0).toString() == QStringLiteral("ok");
            q.finish();
            ok = ok && q.exec(QStringLiteral("SELECT count(*) FROM Uzivatele")) && q.next();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

TBackups::TBackups(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString TBackups::Folder() const
{
    return m_programFolder + QStringLiteral("/Backup");
}

QDateTime TBackups::MadeAt(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^memorin-(\\d{8}-\\d{6})\\.db$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), kStampFormat) : QDateTime();
}

QStringList TBackups::Copies() const
{
    QStringList copies;
    const QStringList names = QDir(Folder()).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files,
                                                       QDir::Name | QDir::Reversed);
    for (const QString& name : names)
        if (MadeAt(name).isValid())
            copies << QDir(Folder()).filePath(name);
    return copies;
}

QString TBackups::MakeDailyCopy(TDataStore& store, const QDateTime& now)
{
    const QStringList copies = Copies();
    if (!copies.isEmpty() && MadeAt(QFileInfo(copies.first()).fileName()).date() == now.date())
        return {};
    if (!QDir().mkpath(Folder()))
        return {};
    const QString path = QDir(Folder()).filePath(kPrefix + now.toString(kStampFormat) + kSuffix);
    if (QFileInfo::exists(path))
        return {};
    QString made;
    try {
        store.Exec(QStringLiteral("VACUUM INTO ?"), {path});
        made = path;
    } catch (const TDataError&) {
        QFile::remove(path); // a half-written copy is worth nothing
        return {};
    }
    // Checked as soon as it is written: a damaged copy (a bad disk, a full one) never takes the place of one
    // of the ten whole ones.
    if (!Whole(path)) {
        QFile::remove(path);
        return {};
    }
    const QStringList all = Copies();
    for (int i = kKept; i < all.size(); ++i)
        QFile::remove(all.at(i));
    return made;
}

QString TBackups::NewestWhole() const
{
    for (const QString& copy : Copies())
        if (Whole(copy))
            return copy;
    return {};
}
