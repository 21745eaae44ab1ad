#pragma once

#include <QSaveFile>
#include <QString>
#include <memory>

class TMessageService;

// The checks both CSV exports (and the PDF of the print) make on the target path before they write, with their
// messages.
namespace TCsvDestination {

// What kind of file is written: the word for it in the messages and its extension.
struct TFileKind
{
    QString word;
    QString extension;

    static TFileKind Csv() { return {QStringLiteral("CSV"), QStringLiteral(".csv")}; }
    static TFileKind Pdf() { return {QStringLiteral("PDF"), QStringLiteral(".pdf")}; }
};

enum class Extension
{
    ExactCsv,
    AnyCaseCsv
};

// The folder part of a path; empty when the path is a bare file name.
QString FolderOf(const QString& path);
// The path with ".csv" appended unless its name already ends so: exactly (x.CSV gets ".csv") or in any case.
QString WithCsvExtension(const QString& path, Extension rule);
// The same for the extension of another kind of file (ExactCsv: the extension exactly as the kind writes it).
QString WithExtension(const QString& path, Extension rule, const TFileKind& kind);

// True when a target path is given; else says so.
bool TargetGiven(const QString& path, TMessageService& messages, const TFileKind& kind = TFileKind::Csv());

// Runs the steps between the checks of the dialog and the writing: creates a missing folder (one level), adds
// the extension, puts the program folder in front of a bare name, asks before replacing an existing file, and
// opens the new file under a temporary name beside the target. path is updated as the steps change it.
// Returns the open file, to be committed when complete; null when a step stopped the export (its message
// shown, or the user declined to replace the file). An existing file is never touched before the new one is
// complete; use Commit to finish.
std::unique_ptr<QSaveFile> Prepare(QString& path, Extension rule, const QString& programFolder,
                                   TMessageService& messages, const TFileKind& kind = TFileKind::Csv());

// Writes out what is buffered and puts the complete file in place of the target; false, with the temporary
// file gone and the target as it was, when any of it could not be written.
bool Commit(QSaveFile& file);

} // namespace TCsvDestination
