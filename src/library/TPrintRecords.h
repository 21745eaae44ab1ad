#pragma once

#include "data/TContentLists.h"

#include <QString>
#include <QVector>

class TDataStore;

// One expression as the paper shows it.
struct TPrintExpression
{
    QString question;
    QString answer;
    QString note;
};

// A chapter with its expressions, in the order of the library's list.
struct TPrintChapter
{
    QString name;
    QVector<TPrintExpression> expressions;
};

// What the word lists and test sheets read: the expressions of chosen chapters from the book creator's table.
// Throws TDataError when the engine refuses.
namespace TPrintRecords {

// The chapters in the order given, each with its expressions ordered as the main window lists them (question,
// then answer, in Czech order, then number).
QVector<TPrintChapter> Chapters(TDataStore& store, int creator, const QVector<TChapterEntry>& chapters);

} // namespace TPrintRecords
