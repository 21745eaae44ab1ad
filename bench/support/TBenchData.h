#pragma once

#include "platform/TServerSettings.h"

#include <QDate>
#include <QString>
#include <optional>

// The library every benchmark reads: a program folder with memorin.db made from a seed, and bench.ini beside
// it saying what was made and where the interesting rows are.
namespace TBenchData {

enum class TSize
{
    Tiny,
    Large
};

// Raise when the generated data changes, so that cached folders are made again.
constexpr int kVersion = 4;
// The day the library was "last used": answers reach back two years from it, due dates spread around it.
inline QDate Today()
{
    return QDate(2026, 12, 15);
}

// The shape of the library for a size.
struct TShape
{
    int users = 0;
    int books = 0;
    int chaptersPerBook = 0;
    int expressions = 0;           // in all books together
    int bigChapterExpressions = 0; // chapter 1 of book 1 (creator 1) holds this many of them
    int heavyAnswers = 0;          // rows in the log of user 1
    int otherAnswers = 0;          // rows in the log of every other user
    int days = 730;                // answers spread over this many days up to Today()
};
TShape ShapeOf(TSize size);

// What a benchmark needs to know of a generated folder.
struct TInfo
{
    TSize size = TSize::Tiny;
    quint64 seed = 0;
    int version = 0;
    TShape shape;
    int heavyUser = 1;  // the signed-in learner of the heavy case; creator of the big chapter
    int bigBook = 1;    // Knihy.Cislo of the book holding the big chapter
    int bigChapter = 1; // Kapitoly_<heavyUser>.Cislo of the big chapter
    int sharedBook = 0; // a book of another creator that the heavy user sees and answers
    int sharedCreator = 0;
    qint64 rawTextBytes = 0; // every stored value written as CSV text, for the file-size comparison
    // The server that holds the tables when the folder's memorin.conf names one (bench_pgload writes such
    // folders); none when the tables are the folder's memorin.db.
    std::optional<TServerSettings> server;
};

// Writes folder/memorin.db (replacing one there) and folder/bench.ini; deterministic from the seed. Prints
// progress to stderr. False (with a reason on stderr) when the folder cannot be written.
bool Generate(const QString& folder, TSize size, quint64 seed);
// Reads folder/bench.ini, and memorin.conf as the program does; false when bench.ini is missing or of another
// generator version, or when the tables are neither in memorin.db nor on a usable server setting.
bool ReadInfo(const QString& folder, TInfo& info);
QString SizeName(TSize size);
bool ParseSize(const QString& text, TSize& size);

} // namespace TBenchData
