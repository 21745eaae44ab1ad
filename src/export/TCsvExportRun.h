#pragma once

#include "export/TCsvDestination.h"

#include <QString>
#include <functional>

class QWidget;
class TExportProgress;
class TFileDialogService;
class TMessageService;
class TWindows1250Writer;
class TfrmExportPrubeh;

// What both CSV export dialogs do once their own choices are checked: the target row's browse and check, the
// preparation of the file, the progress window over the dialog, the writing and the closing message. The
// dialogs differ only in what they write and in the word of their messages ("výrazů", "statistik").
class TCsvExportRun
{
public:
    // Writes the content through the writer, telling the progress window; false when it could not.
    using TWrite = std::function<bool(TWindows1250Writer& writer, TExportProgress& progress)>;

    // subject: the genitive of what is exported, as in "Export výrazů".
    TCsvExportRun(QString subject, TMessageService& messages, QString programFolder, QString supportEmail);

    // The save dialog for the target, opened in the folder of the target typed so far (a relative one is
    // taken from the program folder); empty when cancelled. A name without an extension gets ".csv", as the
    // dialog's default extension.
    static QString BrowseTarget(TFileDialogService& fileDialogs, const QString& target,
                                const QString& programFolder, const QString& filters);

    // True when a target path is given; else says so.
    bool TargetGiven(const QString& path) const;

    // Prepares the target (path is updated as the preparation changes it), shows the progress window over
    // the dialog (progress: the program's window, or null for one of its own), writes and puts the file in
    // place. True when the file was written and the success message shown; false when the preparation
    // stopped (its message shown) or the writing failed (the error message shown, a file that was there
    // before left as it was).
    bool Run(QWidget* over, TfrmExportPrubeh* progress, QString& path, TCsvDestination::Extension rule,
             const TWrite& write) const;

    QString ErrorText() const;

private:
    QString m_subject;
    TMessageService& m_messages;
    QString m_programFolder;
    QString m_supportEmail;
};
