#pragma once

#include "data/TBookTable.h"
#include "import/TImportTable.h"
#include "library/TExpressionRecords.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

class TDataStore;

// The fields of an expression that a column of an imported file can fill.
enum class TImportField { Otazka, Odpoved, Poznamka, Zvuk, Obrazek, Kapitola };
constexpr int kImportFieldCount = 6;

// How the records of a file become expressions of a book.
struct TImportSettings
{
    // The column of each field (by TImportField), -1 for none.
    std::array<int, kImportFieldCount> columns{0, 1, -1, -1, -1, -1};
    int chapter = 0; // the chapter for records without a chapter of their own
    bool duplicates = false; // add an expression also when the chapter has one of the same question and answer
    bool apostrophe = false; // a double quote becomes an apostrophe instead of skipping the record
    QString sourceFolder;    // the folder of the imported file: sounds and pictures are taken from inside it
    QString mediaFolder;     // where they are copied to: the user's sound folder
    // Files never to be read as a sound or picture: the database's own files (reading them would cost the
    // engine its locks).
    std::function<bool(const QString& path)> isDatabaseFile;
};

// A record as it will be stored, or why it is skipped.
struct TPlannedExpression
{
    int line = 0;
    QString chapterName; // the chapter by name, empty for the chosen one
    TExpressionTexts texts;
    QString sound;   // the sound file inside the source folder, to be copied to texts.zvuk
    QString picture; // likewise the picture
    QString skip;    // why the record is left out; empty when it is stored
};

// A file's records turned into expressions as the expression editor stores them, checked as it checks them.
namespace TExpressionImport {

// The longest text a column of the expression table holds.
constexpr int kMaxLength = 255;

// The default column of each field for a file's captions: by name, else question and answer first.
std::array<int, kImportFieldCount> GuessColumns(const QStringList& captions, bool ownExport);

// Plans every record. existing holds the book's question-answer pairs (TExpressionRecords::PairKey) and
// chapters the numbers of its chapters by name.
QVector<TPlannedExpression> Plan(const TImportTable& table, const TImportSettings& settings, const TBookRow& book,
                                 const QSet<QString>& existing, const QHash<QString, int>& chapters);

// Copies the media, makes the missing chapters and inserts the expressions in one transaction. progress is
// told the share done (0-100) and may answer false to stop: then nothing is added, no copied file is kept,
// and false is returned. Throws TDataError when the engine refuses (nothing is added then either) and
// std::runtime_error with a Czech text when a file cannot be copied.
bool Store(TDataStore& store, const TBookRow& book, QVector<TPlannedExpression>& planned,
           const TImportSettings& settings, QDate today, const std::function<bool(int percent)>& progress = {});

// "Importováno N výrazů; M vynecháno: ..." with the line of each skipped record and why.
QString Summary(const QVector<TPlannedExpression>& planned);

} // namespace TExpressionImport
