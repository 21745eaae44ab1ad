/*
 * Drives one CSV export once a dialog has checked its own choices. BrowseTarget and TargetGiven
 * serve the dialog's target row before Run. Run prepares the file through TCsvDestination, shows
 * the progress window and hands the caller's write function a Windows-1250 writer over the save
 * file. It then commits and reports. m_subject is placed in both the error and the success
 * messages.
 */
#include "export/TCsvExportRun.h"

#include "data/TDataError.h"
#include "export/TWindows1250Writer.h"
#include "export/TfrmExportPrubeh.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

TCsvExportRun::TCsvExportRun(QString subject, TMessageService& messages, QString programFolder,
                             QString supportEmail)
    : m_subject(std::move(subject)), m_messages(messages), m_programFolder(std::move(programFolder)),
      m_supportEmail(std::move(supportEmail))
{
}

QString TCsvExportRun::BrowseTarget(TFileDialogService& fileDialogs, const QString& target,
                                    const QString& programFolder, const QString& filters, const QString& title,
                                    const QString& extension)
{
    // The dialog opens where the typed target lies; with none typed, where it was last left.
    QString folder;
    if (!target.trimmed().isEmpty())
        folder = QFileInfo(QDir(programFolder).filePath(target.trimmed())).absolutePath();
    QString path = fileDialogs.SaveFile(title, folder, QString(), filters);
    // Only a name with no dot at all gets the extension, so "a.txt" stays as typed.
    if (!path.isEmpty() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += extension;
    return path;
}

bool TCsvExportRun::TargetGiven(const QString& path) const
{
    return TCsvDestination::TargetGiven(path, m_messages);
}

QString TCsvExportRun::ErrorText() const
{
    return QStringLiteral("Při exportu ") + m_subject +
           QStringLiteral(" došlo k chybě.\nZkuste změnit název a umístění souboru CSV, případně ukončete a "
                          "znovu spusťte program Memorin. Bude-li se chyba vyskytovat opakovaně, kontaktujte "
                          "nás, prosím, na adrese ") +
           m_supportEmail + QStringLiteral(", abychom Vám pomohli tento problém vyřešit.");
}

bool TCsvExportRun::Run(QWidget* over, TfrmExportPrubeh* progressWindow, QString& path,
                        TCsvDestination::Extension rule, const TWrite& write) const
{
    std::unique_ptr<QSaveFile> file = TCsvDestination::Prepare(path, rule, m_programFolder, m_messages);
    if (!file)
        return false;

    std::unique_ptr<TfrmExportPrubeh> own; // only when no progress window was handed in
    if (!progressWindow)
        own = std::make_unique<TfrmExportPrubeh>();
    // own lives until Run returns, so a window made here is destroyed with it.
    TfrmExportPrubeh& progress = progressWindow ? *progressWindow : *own;
    progress.ShowCovered(over);
    TWindows1250Writer writer(*file);
    bool written = false;
    try {
        // Commit is reached only when write reports success; a TDataError thrown while reading the
        // data counts as a failed write.
        written = write(writer, progress) && TCsvDestination::Commit(*file);
    } catch (const TDataError&) {
        written = false;
    }
    // Read before Finish closes the window.
    const bool cancelled = progress.Cancelled();
    progress.Finish();
    if (!written || cancelled) {
        // The temporary file goes; a file that was there before stays as it was.
        if (file->isOpen())
            file->cancelWriting();
        file.reset();
        // Stopped by the person: nothing to report.
        if (!cancelled)
            m_messages.Error(QStringLiteral("Chyba exportu"), ErrorText());
        return false;
    }
    QString done = QStringLiteral("Export ") + m_subject + QStringLiteral(" byl úspěšně dokončen.");
    // The note is added only when some character was written as "?".
    if (writer.Replaced() > 0)
        done += QStringLiteral("\n\n") + writer.ReplacementNote() + QLatin1Char('.');
    m_messages.Information(QStringLiteral("Export ") + m_subject, done);
    return true;
}
