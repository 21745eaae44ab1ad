#pragma once

#include "data/TBookTable.h"

#include <QString>
#include <QVector>

class TDataStore;

// One chapter of a book as the choosing lists show it.
struct TChapterEntry
{
    int cislo = 0;
    QString nazev;
};

// The lists from which the statistics and the export of expressions let the user choose. Every function
// throws TDataError when the engine refuses.
namespace TContentLists {

// The books the user owns or that are shared for viewing, archived ones included, in the order of their
// titles (Czech collation), then of their numbers. Reads Knihy on its own: the main window's current book
// stays where it is.
QVector<TBookRow> BooksSeenBy(TDataStore& store, int user);

// The chapters of the book from its creator's table, in the order of their names, then of their numbers.
QVector<TChapterEntry> ChaptersOf(TDataStore& store, int creator, int book);

} // namespace TContentLists
