#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

// What the statistics' chart shows: answers per week as bars, success per week as a line.
struct TWeeklyChartData
{
    struct TWeek
    {
        QString label; // the week's Monday as the axis shows it
        qreal answers = 0;
        std::optional<qreal> success; // per cent; none in a week without answers
    };
    QString title;
    QString answersName; // the bars' name in the legend
    QString successName; // the line's name in the legend
    QString weeksAxis;
    QString countAxis;
    QString percentAxis;
    QList<TWeek> weeks;
};

// The chart of the statistics window. Its implementation over Qt Charts lives in the module memorin_charts,
// loaded when the chart is first shown, so that the program starts without Qt Charts and OpenGL.
class TWeeklyChart
{
public:
    virtual ~TWeeklyChart() = default;

    // The chart's widget, a child of the parent it was made with (which deletes it, and this with it).
    virtual QWidget* Widget() = 0;
    // An empty chart with a title that says why.
    virtual void ShowEmpty(const QString& title) = 0;
    virtual void ShowWeeks(const TWeeklyChartData& data) = 0;
};

// The module's one entry point; the version in the name keeps a module of another build from being used.
#define MEMORIN_CHARTS_ENTRY "memorin_charts_create_v1"
extern "C" {
using TWeeklyChartFactory = TWeeklyChart* (*)(QWidget* parent);
}
