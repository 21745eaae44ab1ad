#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

class TDataStore;

// What one refresh of the statistics looks at: the signed-in user's answer log narrowed to a book, a chapter
// of it or one expression of it, and to a range of days.
struct TStatsSelection
{
    int user = 0;
    // The creators whose expression tables give the answers their texts, in ascending text order.
    QList<int> creators;
    int book = 0;              // 0: all books
    int chapter = 0;           // 0: the whole book
    int expression = 0;        // 0: the whole chapter; else the expression's Cislo
    std::optional<QDate> from; // both limits inclusive
    std::optional<QDate> to;

    bool AllBooks() const { return book == 0; }
};

struct TStatsTotals
{
    qint64 answers = 0;
    qint64 correct = 0;

    qint64 Wrong() const { return answers - correct; }
};

// The answers of one week (Monday to Sunday) of the selection.
struct TWeekFigure
{
    QDate monday;
    qint64 answers = 0;
    qint64 correct = 0;
    double success = 0; // correct × 100 ÷ answers
};

// One expression of a chapter as the statistics' expression list shows it.
struct TStatsExpressionEntry
{
    int cislo = 0;
    QString text; // Odpoved + " (" + Text_otazka + ")"
};

// The rows of a statistics list as a grid reads them, a batch at a time, on the store's connection of lazy
// readers (TDataStore::LazyReads). On the file an open cursor; on a server, pages read by statements of their
// own (reading all rows at once would take seconds on a heavy log).
class TStatsRows
{
public:
    // Reads the rows offset .. offset + count - 1 of the list, in its order.
    using TPageReader = std::function<QSqlQuery(qint64 offset, int count)>;

    TStatsRows() = default;
    explicit TStatsRows(QSqlQuery cursor);
    TStatsRows(TPageReader pages, int pageSize);

    bool IsOpen() const { return m_open; }
    // The next row's first columns values; false at the end of the list.
    bool Next(int columns, QVariantList& row);
    // Lets the cursor go, so that the log is free for others.
    void Finish();

private:
    QSqlQuery m_query;
    TPageReader m_pages;
    int m_pageSize = 0;
    int m_inPage = 0;  // rows read from the current page
    qint64 m_read = 0; // rows read from the list
    bool m_open = false;
};

// The statements of the statistics over one user's answer log. Everything is counted by the engine; the two
// lists are opened as cursors that the caller reads as far as it needs. Throws TDataError when the engine
// refuses.
class TStatisticsQueries
{
public:
    // Columns of the answers set, in this order.
    enum AnswerColumn
    {
        A_Datum,
        A_Vyraz,
        A_Spravne,
        A_Cislo,
        A_ID_vyraz,
        A_ID_kapitola,
        A_Vedel,
        A_ID_kniha,
        A_ID
    };
    // Columns of the per-expression set, in this order.
    enum ExpressionColumn
    {
        E_ID,
        E_Vyraz,
        E_Celkem,
        E_Spravne,
        E_Spatne,
        E_Uspesnost
    };

    explicit TStatisticsQueries(TDataStore& store) : m_store(store) {}
    TDataStore& Store() { return m_store; }

    // The text of an answer whose expression is in none of the looked-up tables.
    static QString NotFoundText() { return QStringLiteral("--- Výraz nebyl v databázi nalezen ---"); }

    // The creators of these books, each once, in ascending text order ("10" before "2"); creators whose
    // expression table is gone are left out.
    QList<int> LookupCreators(const QList<int>& bookCreators);
    // Makes sure the indexes the statistics read by exist on the user's log and on the creators' expression
    // tables (older databases were made without some of them), and, in the file, the user's day summary.
    // Quick when they exist.
    void EnsureIndexes(int user, const QList<int>& creators);
    // EnsureIndexes will make the user's day summary from the whole log (it is missing or incomplete).
    bool SummaryMissing(int user);
    // The user's answers counted per book, chapter and day (Pocet, and Spravne for Vedel = 1), kept by
    // triggers on the log in the transaction of every change to it, made from the log when its triggers are
    // missing. The statistics count all but one expression's answers there. The file engine only.
    static QString DaySummary(int user) { return QStringLiteral("Souhrn_%1").arg(user); }
    static QStringList DaySummarySql(int user);

    // The creator of a book read from Knihy; 0 when there is no such book.
    int CreatorOf(int book);
    // The expressions of a chapter in the order of their answers, questions and numbers.
    QVector<TStatsExpressionEntry> ExpressionsOf(int creator, int chapter);

    TStatsTotals Totals(const TStatsSelection& selection);
    // The texts of the expressions answered in the selection, by their keys, as the lookup of a grid finds
    // them: the first creator in the lookup's order that has the key, within one table the expression of the
    // lowest number. For a pass over all rows (the export), which then looks each key up here instead of in
    // every creator's table.
    // keepGoing is asked now and then; when it says no, the reading stops (the texts are then incomplete).
    QHash<QString, QString> AnsweredTexts(const TStatsSelection& selection,
                                          const std::function<bool()>& keepGoing = {});
    qint64 PerExpressionCount(const TStatsSelection& selection);
    // The same two lists for a grid that reads them as it scrolls, pageSize rows at a time.
    TStatsRows AnswerRows(const TStatsSelection& selection, int pageSize);
    TStatsRows PerExpressionRows(const TStatsSelection& selection, int pageSize);
    // Answers and success per week, oldest first; weeks without answers are left out.
    QList<TWeekFigure> Weekly(const TStatsSelection& selection);

    // The statement texts, for the benchmark's comparison with the plain engine.
    QString AnswersSql(const TStatsSelection& selection, QVariantList& values) const;
    QString PerExpressionSql(const TStatsSelection& selection, QVariantList& values) const;
    // The count of the answers, or of the correct ones only.
    QString TotalsSql(const TStatsSelection& selection, QVariantList& values, bool correctOnly) const;
    // The export's statements: the keys answered, a creator's expressions (key, number, answer, question),
    // and the two lists without the texts (the key in their columns E_ID and A_ID, the rest as in the
    // grids').
    QString AnsweredKeysSql(const TStatsSelection& selection, QVariantList& values) const;
    static QString ExpressionTextsSql(int creator);
    QString AnswersExportSql(const TStatsSelection& selection, QVariantList& values) const;
    QString PerExpressionExportSql(const TStatsSelection& selection, QVariantList& values) const;

private:
    // The log with the index it is read through: in the order of the keys or of the days.
    QString From(const TStatsSelection& selection, bool keyOrder) const;
    QString Conditions(const TStatsSelection& selection, QVariantList& values) const;
    QString Lookup(const TStatsSelection& selection, QVariantList& values) const;
    // Odpoved + " (" + Text_otazka + ")" of the expression row v.
    static QString ExpressionText();
    TStatsRows Rows(const QString& sql, const QVariantList& values, int pageSize);
    // The trigger that counts new answers into the user's day summary exists (made last, with the summary).
    bool CountingTriggerExists(int user);
    // Whether the selection is counted from the day summary (made by EnsureIndexes for its user).
    bool FromSummary(const TStatsSelection& selection) const;

    TDataStore& m_store;
    int m_summaryUser = 0; // the user whose day summary EnsureIndexes found or made
};
