#pragma once

#include "stats/TWeeklyChart.h"

#include <QChartView>

// The statistics' chart over Qt Charts, built into the module memorin_charts.
class TQtWeeklyChart : public QChartView, public TWeeklyChart
{
public:
    explicit TQtWeeklyChart(QWidget* parent);

    QWidget* Widget() override { return this; }
    void ShowEmpty(const QString& title) override;
    void ShowWeeks(const TWeeklyChartData& data) override;

private:
    void Replace(QChart* chart);
};
