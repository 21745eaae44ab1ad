/*
 * Shapes and checks the target path of an export before anything is written. FolderOf and
 * WithExtension work on the typed path, and TargetGiven rejects an empty one with a message.
 * Prepare creates a missing folder, completes the path, asks before replacing and opens a
 * QSaveFile. Commit must then finish that same file. Messages go through TMessageService, titled
 * with the kind's word.
 */
#include "export/TCsvDestination.h"

#include "platform/TMessageService.h"

#include <QDir>
#include <QFileInfo>

namespace TCsvDestination {

namespace {

// The longest file name the usual file systems take.
constexpr qsizetype kMaxNameBytes = 255;

// A relative path is taken from the program folder, the program's working folder.
QString Absolute(const QString& path, const QString& programFolder)
{
    return QDir::isAbsolutePath(path) ? path : QDir(programFolder).filePath(path);
}

} // namespace

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Only '/' is searched. "a/b/c.csv" gives "a/b"; "/c.csv" gives "/", so the root is kept
    // rather than lost; "c.csv" gives an empty folder.
    return slash < 0 ? QString() : path.left(slash == 0 ? 1 : slash);
}

QString WithCsvExtension(const QString& path, Extension rule)
{
    return WithExtension(path, rule, TFileKind::Csv());
}

QString WithExtension(const QString& path, Extension rule, const TFileKind& kind)
{
    // With no slash, lastIndexOf gives -1 and mid(0) takes the whole path as the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // With ".csv": "x.CSV" under ExactCsv becomes "x.CSV.csv", under AnyCaseCsv it stays; "data"
    // becomes "data.csv" under both, and "data.txt" becomes "data.txt.csv".
    const bool hasIt = rule == Extension::ExactCsv ? extension == kind.extension
                                                   : extension.compare(kind.extension, Qt::CaseInsensitive) == 0;
    return hasIt ? path : path + kind.extension;
}

bool TargetGiven(const QString& path, TMessageService& messages, const TFileKind& kind)
{
    if (!path.isEmpty())
        return true;
    messages.Information(QStringLiteral("Soubor ") + kind.word,
                         QStringLiteral("Neurčili jste název a umístění souboru %1.\nDo příslušného políčka "
                                        "vepište cestu k souboru %1 včetně jeho názvu.")
                             .arg(kind.word));
    return false;
}

std::unique_ptr<QSaveFile> Prepare(QString& path, Extension rule, const QString& programFolder,
                                   TMessageService& messages, const TFileKind& kind)
{
    const QString title = QStringLiteral("Soubor ") + kind.word;
    const QString folder = FolderOf(path);
    if (!folder.isEmpty()) {
        const QString absolute = Absolute(folder, programFolder);
        // mkdir creates a single level, so "a/b/c.csv" with neither a nor a/b present fails here
        // with the warning.
        if (!QFileInfo(absolute).isDir() && !QDir().mkdir(absolute)) {
            messages.Warning(title, QStringLiteral("Cílový adresář (") + folder +
                                        QStringLiteral(") není přístupný.\nZměňte umístění souboru ") + kind.word +
                                        QLatin1Char('.'));
            return nullptr;
        }
    }
    // The extension and program folder are added after the folder check, so the path shown in the
    // replace question and handed back to the caller is the completed one.
    path = WithExtension(path, rule, kind);
    if (folder.isEmpty())
        path = QDir(programFolder).filePath(path);

    const QString target = Absolute(path, programFolder);
    const QFileInfo existing(target);
    if (existing.exists()) {
        if (!messages.AskYesNo(title,
                               QStringLiteral("Soubor ") + kind.word + QLatin1Char(' ') + path +
                                   QStringLiteral(" na zadaném místě již existuje.\nPřejete si nahradit "
                                                  "původní soubor nově vytvořeným souborem?")))
            return nullptr;
    }
    // A file marked read-only (no write permission for anyone, which even an administrator's account
    // respects here), a folder of that name, or a name longer than a file system allows is not replaced.
    const QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const bool readOnly = existing.exists() && (!existing.isFile() || !existing.isWritable() ||
                                                !(existing.permissions() & writable));
    auto file = std::make_unique<QSaveFile>(target);
    // fileName works from the path alone, so the 255-byte limit also applies to a name that does
    // not exist yet; it is measured in the local 8-bit encoding.
    if (readOnly || existing.fileName().toLocal8Bit().size() > kMaxNameBytes ||
        !file->open(QIODevice::WriteOnly)) {
        messages.Warning(title,
                         QStringLiteral("Nelze nahradit původní soubor nově vytvořeným souborem.\nZměňte "
                                        "umístění nebo název nově vytvářeného souboru."));
        return nullptr;
    }
    return file;
}

bool Commit(QSaveFile& file)
{
    // The save file does not notice a failure of the last flush on its own: check it before the rename.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        // cancelWriting sets an error, so the commit after it discards the temporary file and
        // leaves the target untouched.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace TCsvDestination
