#pragma once

#include "platform/TRegionalSettings.h"
#include "stats/TStatisticsQueries.h"

#include <QString>

class TExportProgress;
class TWindows1250Writer;

// What the statistics window showed after its last refresh: the selection and the four totals as shown.
struct TStatsExportInput
{
    TStatsSelection selection;
    QString celkem;
    QString spravne;
    QString spatne;
    QString uspesnost;
};

// The sections of the statistics file that the user ticked.
struct TStatsCsvSections
{
    bool totals = true;
    bool perExpression = true;
    bool answers = true;
};

// Writes the statistics file: the totals, the results per expression and the answers, each when ticked, with
// the progress after every row. The sets are read afresh with the selection of the last refresh.
class TStatisticsCsv
{
public:
    TStatisticsCsv(TStatisticsQueries& queries, const TRegionalSettings& regional)
        : m_queries(queries), m_regional(regional)
    {
    }

    // False when a write failed (the writer tells why); throws TDataError when reading failed.
    bool Write(TWindows1250Writer& out, const TStatsExportInput& input, const TStatsCsvSections& sections,
               TExportProgress& progress);

    // A real number in the general form with up to 15 significant digits: 2 stays "2", two thirds of a
    // hundred is "66,6666666666667".
    static QString RealText(double value, QChar decimalSeparator);

private:
    TStatisticsQueries& m_queries;
    TRegionalSettings m_regional;
};
