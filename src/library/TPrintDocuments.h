#pragma once

#include "data/TBookTable.h"
#include "library/TPrintLayout.h"
#include "library/TPrintRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The columns a word list prints.
struct TWordListColumns
{
    bool question = true;
    bool answer = true;
    bool note = true;

    bool Any() const { return question || answer || note; }
};

// One question of a test sheet: the text shown and the text expected.
struct TSheetItem
{
    QString shown;
    QString expected;
};

// The documents on paper, built from what was read; sizes are in points.
namespace TPrintDocuments {

// The chosen chapters of a book: the book's title, each chapter's heading and a table of the chosen columns.
TPrintDocument WordList(const TBookRow& book, const QVector<TPrintChapter>& chapters, TWordListColumns columns,
                        const QString& date);

// The expressions a test sheet can ask, in the order of the chapters: those whose shown side holds a text.
// Swapped (the book allows it and the person chose it): the answer is shown and the question expected.
QVector<TSheetItem> SheetCandidates(const QVector<TPrintChapter>& chapters, bool swapped);

// count candidates in the order drawn by the program's random generator seeded with the sheet number: the same
// number draws the same sheet from the same candidates. All of them when count is larger.
QVector<TSheetItem> DrawSheet(const QVector<TSheetItem>& candidates, int count, quint32 sheetNumber);

// A test sheet: a heading with the name line and the date, the numbered questions each with a line to write on,
// and the answer key on its own last page.
TPrintDocument TestSheet(const TBookRow& book, const QStringList& chapterNames, const QVector<TSheetItem>& items,
                         bool swapped, int sheetNumber, const QString& date);

// The names of the shown and the expected field, as the book calls them.
QString ShownName(const TBookRow& book, bool swapped);
QString ExpectedName(const TBookRow& book, bool swapped);

} // namespace TPrintDocuments
