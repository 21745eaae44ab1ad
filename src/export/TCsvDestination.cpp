#include "export/TCsvDestination.h"

#include "platform/TMessageService.h"

#include <QDir>
#include <QFileInfo>

namespace TCsvDestination {

namespace {

const QString kTitle = QStringLiteral("Soubor CSV");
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
    return slash < 0 ? QString() : path.left(slash == 0 ? 1 : slash);
}

QString WithCsvExtension(const QString& path, Extension rule)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const bool isCsv = rule == Extension::ExactCsv
                           ? extension == QStringLiteral(".csv")
                           : extension.compare(QStringLiteral(".csv"), Qt::CaseInsensitive) == 0;
    return isCsv ? path : path + QStringLiteral(".csv");
}

std::unique_ptr<QSaveFile> Prepare(QString& path, Extension rule, const QString& programFolder,
                                   TMessageService& messages)
{
    const QString folder = FolderOf(path);
    if (!folder.isEmpty()) {
        const QString absolute = Absolute(folder, programFolder);
        if (!QFileInfo(absolute).isDir() && !QDir().mkdir(absolute)) {
            messages.Warning(kTitle, QStringLiteral("Cílový adresář (") + folder +
                                         QStringLiteral(") není přístupný.\nZměňte umístění souboru CSV."));
            return nullptr;
        }
    }
    path = WithCsvExtension(path, rule);
    if (folder.isEmpty())
        path = QDir(programFolder).filePath(path);

    const QString target = Absolute(path, programFolder);
    const QFileInfo existing(target);
    if (existing.exists()) {
        if (!messages.AskYesNo(kTitle,
                               QStringLiteral("Soubor CSV ") + path +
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
    if (readOnly || existing.fileName().toLocal8Bit().size() > kMaxNameBytes ||
        !file->open(QIODevice::WriteOnly)) {
        messages.Warning(kTitle,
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
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace TCsvDestination
