#pragma once

#include "data/TBookTable.h"
#include "data/TContentLists.h"

#include <QList>
#include <QString>
#include <QVector>
#include <optional>

class TDataStore;

// A book the signed-in user may learn from, with the creator whose tables hold its content.
struct TTeachingBook
{
    int cislo = 0;
    QString nazev;
    int creator = 0;
};

// A chapter of the chosen book.
using TTeachingChapter = TChapterEntry;

// An expression offered in the check list of the teaching settings.
struct TTeachingChoice
{
    int cislo = 0;
    QString textOtazka;
    QString odpoved;
};

// One expression of a teaching run, with everything the teaching window shows of it.
struct TTeachingItem
{
    int cislo = 0;
    int idKapitola = 0;
    QString textOtazka;
    QString odpoved;
    QString poznamka;
    QString zvuk;
    QString obrazek;
};

// What the teaching settings read: books, chapters and expressions, from the tables of each book's
// creator. Teaching writes nothing. Every statement throws TDataError when the engine refuses it.
namespace TTeachingRecords {

// The books the user sees (archived ones left out), in order of title.
QVector<TTeachingBook> Books(TDataStore& store, int user);
// The book's row of Knihy; nothing when it is gone.
std::optional<TBookRow> Book(TDataStore& store, int cislo);
// The book's chapters in the creator's table, in Czech order of their names.
QVector<TTeachingChapter> Chapters(TDataStore& store, int creator, int book);
// The expressions of these chapters in the creator's table, in Czech order of their answers.
QVector<TTeachingChoice> Choices(TDataStore& store, int creator, const QList<int>& chapters);
// The expressions with these numbers in the creator's table, in Czech order of their answers: the list a
// teaching run walks.
QVector<TTeachingItem> Items(TDataStore& store, int creator, const QList<int>& expressions);

} // namespace TTeachingRecords
