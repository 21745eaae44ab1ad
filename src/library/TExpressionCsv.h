#pragma once

#include "data/TBookTable.h"
#include "data/TContentLists.h"

#include <QVector>

class TDataStore;
class TExportProgress;
class TWindows1250Writer;

// Writes the expressions of chosen chapters of one book into a semicolon-separated file: a line naming the
// book, then for each chapter an empty line, its name, a heading and one line per expression, read from the
// book creator's table.
class TExpressionCsv
{
public:
    explicit TExpressionCsv(TDataStore& store) : m_store(store) {}

    // The chapters are written in the order given. False when a write failed (the writer tells why); throws
    // TDataError when reading failed.
    bool Write(TWindows1250Writer& out, const TBookRow& book, const QVector<TChapterEntry>& chapters,
               TExportProgress& progress);

private:
    TDataStore& m_store;
};
