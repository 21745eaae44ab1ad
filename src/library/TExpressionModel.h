#pragma once

#include <QAbstractTableModel>
#include <QDate>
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

// The expressions of one chapter (qVyrazy) for the expression grid, in the order of their questions, with the
// computed columns ZvukL and ObrazekL. Every row is held in memory, so a chapter of tens of thousands of
// expressions scrolls without going back to the table.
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

    // Reads the expressions of the chapter from the creator's table; throws TDataError and then holds no rows.
    void Load(TDataStore& store, int creator, int chapter);
    void Clear();

    const TExpressionRow* Row(int row) const;
    int RowOf(int cislo) const;
    // Titles of the question and answer columns: the book's designations.
    void SetTitles(const QString& question, const QString& answer);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<TExpressionRow> m_rows;
    QString m_questionTitle = QStringLiteral("Textová otázka");
    QString m_answerTitle = QStringLiteral("Odpověď");
};
