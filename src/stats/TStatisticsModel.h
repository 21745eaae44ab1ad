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
// column is shown in the short date form, a percent column with two decimals followed by " %".
class TStatisticsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kBatch = 256;

    // The titles of the cursor's columns, in its order.
    explicit TStatisticsModel(QStringList titles, QObject* parent = nullptr);

    void SetRegional(const TRegionalSettings& regional) { m_regional = regional; }
    void SetDateColumn(int column) { m_dateColumn = column; }
    void SetPercentColumn(int column) { m_percentColumn = column; }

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

    // "66,67 %": two decimals with the regional separator.
    static QString PercentText(double value, QChar decimalSeparator);

private:
    QStringList m_titles;
    TRegionalSettings m_regional;
    int m_dateColumn = -1;
    int m_percentColumn = -1;
    TStatsRows m_source;
    bool m_open = false;
    QVector<QVariantList> m_rows;
};
