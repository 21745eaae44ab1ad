#include "stats/TQtWeeklyChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace {

// Week labels beyond this many would overlap: only every n-th week is named then.
constexpr int kMostLabels = 26;

} // namespace

TQtWeeklyChart::TQtWeeklyChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setChart(new QChart);
}

void TQtWeeklyChart::Replace(QChart* chart)
{
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

void TQtWeeklyChart::ShowEmpty(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    Replace(chart);
}

void TQtWeeklyChart::ShowWeeks(const TWeeklyChartData& data)
{
    auto* chart = new QChart;
    chart->setTitle(data.title);

    auto* answers = new QBarSet(data.answersName);
    auto* success = new QLineSeries;
    success->setName(data.successName);
    // A dark green that reads well on the chart's white ground (the theme's light green does not).
    QPen line(QColor(0x3d, 0x6b, 0x12));
    line.setWidth(2);
    success->setPen(line);
    // Each week's point is drawn: a line between points shows nothing of a lone week.
    success->setPointsVisible(true);
    success->setMarkerSize(8);
    QStringList categories;
    qreal most = 0;
    const int step = std::max<int>(1, (int(data.weeks.size()) + kMostLabels - 1) / kMostLabels);
    for (int i = 0; i < data.weeks.size(); ++i) {
        const TWeeklyChartData::TWeek& week = data.weeks.at(i);
        // A category must be unique: an unnamed week gets a label of i zero-width spaces, which shows
        // nothing.
        const bool named = i % step == 0;
        categories << (named ? week.label : QString(i, QChar(0x200B)));
        *answers << week.answers;
        if (week.success)
            success->append(i, *week.success);
        most = std::max(most, week.answers);
    }
    auto* bars = new QBarSeries;
    bars->setName(data.answersName);
    bars->append(answers);
    chart->addSeries(bars);
    chart->addSeries(success);

    auto* weeksAxis = new QBarCategoryAxis;
    weeksAxis->setTitleText(data.weeksAxis);
    weeksAxis->append(categories);
    weeksAxis->setLabelsAngle(categories.size() > 4 ? -90 : 0);
    chart->addAxis(weeksAxis, Qt::AlignBottom);
    bars->attachAxis(weeksAxis);
    success->attachAxis(weeksAxis);

    auto* countAxis = new QValueAxis;
    countAxis->setTitleText(data.countAxis);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setRange(0, std::max<qreal>(most, 1) * 1.1);
    countAxis->applyNiceNumbers();
    chart->addAxis(countAxis, Qt::AlignLeft);
    bars->attachAxis(countAxis);

    auto* percentAxis = new QValueAxis;
    percentAxis->setTitleText(data.percentAxis);
    percentAxis->setRange(0, 100);
    percentAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(percentAxis, Qt::AlignRight);
    success->attachAxis(percentAxis);

    Replace(chart);
}

extern "C" Q_DECL_EXPORT TWeeklyChart* memorin_charts_create_v1(QWidget* parent)
{
    return new TQtWeeklyChart(parent);
}
