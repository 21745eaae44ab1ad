#pragma once

#include "platform/TRegionalSettings.h"
#include "stats/TStatisticsQueries.h"

#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A statistics grid's rows, read from their source as far as the grid scrolls, a batch at a time. The
// columns stay when no cursor is open, so that a saved column layout always has them to apply to. A date
// column is shown in the short date form, a success column as the totals show theirs (SuccessText, from the
// row's counts), so that the grid and the totals never differ in the last decimal.
class TStatisticsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kBatch = 256;

    // The titles of the cursor's columns, in its order.
    explicit TStatisticsModel(QStringList titles, QObject* parent = nullptr);

    void SetRegional(const TRegionalSettings& regional) { m_regional = regional; }
    void SetDateColumn(int column) { m_dateColumn = column; }
    // The column shown as success, computed from the row's correct and total counts in the given columns.
    void SetSuccessColumn(int column, int correctColumn, int totalColumn)
    {
        m_percentColumn = column;
        m_correctColumn = correctColumn;
        m_totalColumn = totalColumn;
    }

    // Takes the rows and reads their first batch.
    void Show(TStatsRows&& rows);
    // Lets the cursor go, so that the log is free for others, and empties the grid.
    void Close();
    bool IsOpen() const { return m_open; }
    // The value as the cursor gave it.
    QVariant Raw(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QStringList m_titles;
    TRegionalSettings m_regional;
    int m_dateColumn = -1;
    int m_percentColumn = -1;
    int m_correctColumn = -1;
    int m_totalColumn = -1;
    TStatsRows m_source;
    bool m_open = false;
    QVector<QVariantList> m_rows;
};
