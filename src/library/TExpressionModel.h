#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

class TDataStore;

// The columns of one row of Vyrazy_<n> that the library shows.
struct TExpressionRow
{
    int cislo = 0;
    int idKapitola = 0;
    QDate posledniZkouseni;
    int pocetZkouseni = 0;
    int spravne = 0;
    QString poznamka;
    QString textOtazka;
    QString zvuk;
    QString obrazek;
    QString odpoved;
    QVariant uroven; // smart testing: the level, null when empty
    QDate priste;    // smart testing: the next due date, invalid when empty
};

// The expressions of one chapter (qVyrazy) for the expression grid, in Czech order of their questions (ties
// by number), with the computed columns ZvukL and ObrazekL. The rows are read lazily, a page at a time as the
// grid shows them, through the table's index in that order: the first screen of a chapter of 50,000
// expressions costs what one of 50 does.
class TExpressionModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The columns in the grid's order; a column keeps its number wherever the user drags it.
    enum Column
    {
        Cislo,
        ID_kapitola,
        Posledni_zkouseni,
        Pocet_zkouseni,
        Spravne,
        Poznamka,
        Text_otazka,
        Zvuk,
        Obrazek,
        Odpoved,
        ZvukL,
        ObrazekL,
        Uroven, // the smart-testing level and next date, so that a learner sees them move
        Priste,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Rows read from the table at once: a screenful and some.
    static constexpr int kPageRows = 256;

    // Counts the expressions of the chapter in the creator's table and reads the first page; throws
    // TDataError and then holds no rows. Further pages are read as they are asked for; a page that cannot be
    // read shows empty rows.
    void Load(TDataStore& store, int creator, int chapter);
    void Clear();

    // The row, read from the table when it is not at hand; valid until the next call of the model.
    const TExpressionRow* Row(int row) const;
    // The row of the expression in the list, counted in the index without reading the rows before it; -1 when
    // the chapter does not hold it.
    int RowOf(int cislo) const;
    // Titles of the question and answer columns: the book's designations.
    void SetTitles(const QString& question, const QString& answer);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Where a page ends in the list order: the next page is found from it through the index.
    struct TPageEnd
    {
        QString textOtazka;
        int cislo = 0;
    };
    struct TPage
    {
        QVector<TExpressionRow> rows;
        quint64 used = 0;
    };

    const TPage* Page(int page) const;
    // count pages from page on, read with one statement.
    QVector<TExpressionRow> ReadPages(int page, int count) const;
    QString Order() const;

    TDataStore* m_store = nullptr;
    int m_creator = 0;
    int m_chapter = 0;
    int m_count = 0;
    bool m_byPosition = false;
    // Pages read, the least recently used given up beyond kCachedPages; page ends are kept for all.
    static constexpr int kCachedPages = 32;
    mutable QHash<int, TPage> m_pages;
    mutable QHash<int, TPageEnd> m_pageEnds;
    mutable quint64 m_useCounter = 0;
    // Pages read at once by the last read on a server, and the last page it read.
    static constexpr int kMostAhead = 16;
    mutable int m_readAhead = 1;
    mutable int m_lastRead = -1;
    // The page asked for last, valid while m_lastPage is not -1 (any change of m_pages resets it).
    mutable int m_lastPage = -1;
    mutable const TPage* m_lastPageRows = nullptr;
    QString m_questionTitle = QStringLiteral("Textová otázka");
    QString m_answerTitle = QStringLiteral("Odpověď");
};
