/*
 * Holds one book's chapters as a one-column Qt table model. Load reads them from the creator's
 * chapter table, sorts them and swaps them in within a model reset, and Clear empties the model
 * the same way. Row and RowOf map between view rows and chapter numbers.
 */
#include "library/TChapterModel.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

void TChapterModel::Load(TDataStore& store, int creator, int book)
{
    QVector<TChapterRow> rows;
    try {
        QSqlQuery q = store.Exec(QStringLiteral("SELECT Cislo, Nazev_kapitola, ID_kniha FROM %1 WHERE ID_kniha=?")
                                     .arg(TSchema::Chapters(creator)),
                                 {book});
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    } catch (...) {
        Clear();
        throw;
    }
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Chapters are sorted by name with Czech collation, and equal names by number: two chapters
    // named "Úvod", numbered 7 and 3, come as 3 then 7.
    std::stable_sort(rows.begin(), rows.end(), [&](const TChapterRow& a, const TChapterRow& b) {
        const int c = collator.compare(a.nazev, b.nazev);
        return c != 0 ? c < 0 : a.cislo < b.cislo;
    });
    // The rows are read and sorted before the reset begins, so the model is in reset only for the
    // swap.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TChapterModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

const TChapterRow* TChapterModel::Row(int row) const
{
    // Out-of-range rows, such as -1 from an invalid index, give null rather than failing.
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int TChapterModel::RowOf(int cislo) const
{
    // This is a linear search that returns the first row with this number.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].cislo == cislo)
            return i;
    return -1;
}

int TChapterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TChapterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TChapterModel::data(const QModelIndex& index, int role) const
{
    const TChapterRow* row = Row(index.row());
    // Only column 0 answers, and the tooltip repeats the name for one too wide for the list.
    if (!row || index.column() != 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return row->nazev;
}

QVariant TChapterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Název kapitoly");
    return QAbstractTableModel::headerData(section, orientation, role);
}
