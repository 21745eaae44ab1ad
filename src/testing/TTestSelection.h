#pragma once

#include "data/TBookTable.h"
#include "questions/TTestItem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QSqlQuery;
class TDataStore;

// A book as the settings dialogs list it.
struct TBookChoice
{
    int cislo = 0;
    int creator = 0; // ID_user
    QString title;
};

// A chapter as the settings dialogs list it.
struct TChapterChoice
{
    int cislo = 0;
    QString name;
};

// Which expressions of a book's chapters a run may ask: the candidate set.
struct TSelectionCriteria
{
    int creator = 0;
    QList<int> chapters;

    // The two ranges; without them every expression of the chapters is a candidate.
    bool ranges = false;
    int successFrom = 0; // Uspesnost
    int successTo = 100;
    int countFrom = 0; // Pocet_zkouseni
    int countTo = 0;
    bool countUnlimited = false; // no upper bound on Pocet_zkouseni
    bool both = true;            // A: both ranges must hold; NEBO: either

    // Leaves out the expressions tested after this date (Posledni_zkouseni > date).
    std::optional<QDate> testedBy;

    // The question types: an expression needs one of the switched-on forms; all three on: no condition.
    bool text = true;
    bool sound = true;
    bool picture = true;
};

// The figures of the chosen chapters that bound the step-2 ranges.
struct TSelectionBounds
{
    int size = 0;
    int minSuccess = 0;
    int maxSuccess = 0;
    int minCount = 0;
    int maxCount = 0;
};

// The statements of the test settings, the profiles and the run: books, chapters, the candidate set and
// the working table temp. Every statement throws TDataError when the engine refuses it.
namespace TTestSelection {

// The books the user sees (archived ones left out), in the order of their titles.
QList<TBookChoice> VisibleBooks(TDataStore& store, int user);
// The book's row when it exists and is not archived.
std::optional<TBookRow> ActiveBook(TDataStore& store, int cislo);
// The book's chapters from its creator's table, in the Czech order of their names, then of their numbers.
QList<TChapterChoice> Chapters(TDataStore& store, int creator, int book);

TSelectionBounds Bounds(TDataStore& store, int creator, const QList<int>& chapters);
// The number of candidates.
int Count(TDataStore& store, const TSelectionCriteria& criteria);

// Replaces temp, private to this connection, by every candidate, in one statement; returns their number.
int FillTemp(TDataStore& store, const TSelectionCriteria& criteria);
// The rows of temp ordered by the question text, as the random draw walks them.
QVector<TTestItem> ReadTemp(TDataStore& store);
// The rows of temp in another order (orderBy: the program's own list of temp's columns); extraColumns
// (", A, B") are selected after the common ones and extra fills them into each item (their indexes from 7).
QVector<TTestItem> ReadTemp(TDataStore& store, const QString& extraColumns, const QString& orderBy,
                            const std::function<void(TTestItem&, const QSqlQuery&)>& extra);
void DropTemp(TDataStore& store);

} // namespace TTestSelection
