#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class TDataStore;

// The five texts of an expression that its editor writes.
struct TExpressionTexts
{
    QString textOtazka;
    QString odpoved;
    QString poznamka;
    QString zvuk;
    QString obrazek;
};

// The writes of the expression editor, in the expression table of the book's creator; every statement
// throws TDataError when the engine refuses it.
namespace TExpressionRecords {

// The expression's key in the answer logs and working tables, e.g. 17#3#5.
QString Key(int cislo, int chapter, int book);
// Inserts a never-tested expression that is due the day after today and gives it its key in the same
// transaction, found by its own number, so that no other copy of the program can take it; returns Cislo.
int InsertExpression(TDataStore& store, int creator, int book, int chapter, const TExpressionTexts& texts,
                     QDate today);
// A new expression of a batch: its chapter and texts.
struct TNewExpression
{
    int chapter = 0;
    TExpressionTexts texts;
};
// Inserts the expressions as InsertExpression inserts each, with the same values, and gives every one of them
// its key by its own numbers; all of it in one transaction. progress is told how many are done and may
// answer false to stop: then nothing is added and false is returned.
bool InsertExpressions(TDataStore& store, int creator, int book, const QVector<TNewExpression>& expressions,
                       QDate today, const std::function<bool(qsizetype done)>& progress = {});
// Question and answer of every expression of the book, as "<chapter>\n<question>\n<answer>".
QSet<QString> QuestionAnswerPairs(TDataStore& store, int creator, int book);
QString PairKey(int chapter, const QString& question, const QString& answer);
// Rewrites the five texts; counters, dates, level and key stay as they are.
void UpdateExpression(TDataStore& store, int creator, int cislo, const TExpressionTexts& texts);

} // namespace TExpressionRecords
