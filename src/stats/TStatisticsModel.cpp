/*
 * Keeps the rows read so far from a TStatsRows source and hands them to the view, which asks for
 * more through canFetchMore and fetchMore as it scrolls. Show resets the grid and reads the first
 * batch at once. Close lets the source go and leaves only the column titles. The date and success
 * columns are formatted in data from the raw values, which Raw returns unchanged.
 */
#include "stats/TStatisticsModel.h"

#include "data/TDateText.h"
#include "stats/TSuccessText.h"

TStatisticsModel::TStatisticsModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles))
{
}

void TStatisticsModel::Show(TStatsRows&& rows)
{
    beginResetModel();
    m_rows.clear();
    m_source = std::move(rows);
    m_open = true;
    endResetModel();
    // Views ask for more rows only while scrolling, so the first rows are read here.
    fetchMore({});
}

void TStatisticsModel::Close()
{
    beginResetModel();
    m_rows.clear();
    m_source.Finish();
    m_open = false;
    endResetModel();
}

QVariant TStatisticsModel::Raw(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return {};
    return m_rows.at(row).at(column);
}

int TStatisticsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TStatisticsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

bool TStatisticsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_open && m_source.IsOpen();
}

void TStatisticsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<QVariantList> batch;
    const int columns = static_cast<int>(m_titles.size());
    QVariantList row;
    // Reads up to kBatch rows. Next closes the source when it runs dry, so canFetchMore is false
    // after that.
    while (batch.size() < kBatch && m_source.Next(columns, row))
        batch.push_back(std::move(row));
    if (batch.isEmpty())
        return;
    const int first = static_cast<int>(m_rows.size());
    // With 256 rows shown and 100 more read, the new rows are 256 to 355.
    beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    m_rows += std::move(batch);
    endInsertRows();
}

QVariant TStatisticsModel::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return {};
    const QVariant raw = Raw(item.row(), item.column());
    if (role == Qt::TextAlignmentRole) {
        const int type = raw.typeId();
        if (item.column() == m_percentColumn || type == QMetaType::LongLong || type == QMetaType::Int ||
            type == QMetaType::Double)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    if (item.column() == m_dateColumn) {
        const QDate date = QDate::fromString(raw.toString(), Qt::ISODate);
        return date.isValid() ? WriteDateText(date, m_regional) : raw.toString();
    }
    // The text is made from the row's counts, not from the stored percentage. A null percentage
    // stays blank.
    if (item.column() == m_percentColumn && !raw.isNull())
        return SuccessText(Raw(item.row(), m_correctColumn).toLongLong(),
                           Raw(item.row(), m_totalColumn).toLongLong(), m_regional.decimalSeparator);
    return raw;
}

QVariant TStatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
