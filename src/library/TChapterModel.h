#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class TDataStore;

// One row of Kapitoly_<n>.
struct TChapterRow
{
    int cislo = 0;
    QString nazev;
    int idKniha = 0;
};

// The chapters of one book (qKapitoly) for the chapter list, in the order of their names.
class TChapterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the chapters of the book from its creator's table; throws TDataError and then holds no rows.
    void Load(TDataStore& store, int creator, int book);
    void Clear();

    const TChapterRow* Row(int row) const;
    // The row of the chapter with this number, or -1.
    int RowOf(int cislo) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<TChapterRow> m_rows;
};
