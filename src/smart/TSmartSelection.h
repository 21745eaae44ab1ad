#pragma once

#include "questions/TTestItem.h"

#include <QDate>
#include <QList>
#include <QVector>

class TDataStore;

// The statements of smart testing over the chosen chapters of a book, in its creator's expression table:
// which expressions are due, how many fall due on the coming days, and the smart working table temp.
// An empty or unreadable Priste counts as 1.1.1970 (due); an empty or unreadable Uroven as 0, and a level
// outside 0-7 is taken as the nearest level of the schedule, so that the next answer writes a sound one back.
// Every statement throws TDataError when the engine refuses it.
namespace TSmartSelection {

// The number of due expressions (Priste on or before today).
int DueCount(TDataStore& store, int creator, const QList<int>& chapters, QDate today);

// How many expressions fall due on each of the days after today: element i counts the day today + 1 + i.
QVector<int> DueAhead(TDataStore& store, int creator, const QList<int>& chapters, QDate today, int days);

// Replaces temp, private to this connection, by every due expression, in one statement; returns their number.
// temp carries the level and the next date as a date text that sorts as the date (YYYY-MM-DD).
int FillTemp(TDataStore& store, int creator, const QList<int>& chapters, QDate today);

// The rows of temp in the order of asking: level, then the next date as a date, then the number.
QVector<TTestItem> ReadTemp(TDataStore& store);

} // namespace TSmartSelection
