#pragma once

#include "TBenchData.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

// What every benchmark shares: the folder it reads, repeated timing, the same statements in the sqlite3
// program, and one table format for the results.
namespace TBenchRun {

struct TStats
{
    double median = -1; // milliseconds; -1 when not measured
    double min = -1;
    double max = -1;
    int runs = 0;
};
TStats StatsOf(std::vector<double> millis);

// Reads the folder named by the first argument (made by bench_generate); prints the usage and returns false
// when there is none. runs is the number of timed repetitions: the given one on the large set, two on the
// tiny one (the tiny set only shows that the benchmark still works).
bool Prepare(int argc, char** argv, TBenchData::TInfo& info, QString& folder);
int Runs(const TBenchData::TInfo& info, int large);

// Times work(run) for each run, in milliseconds.
template <typename Work> TStats Measure(int runs, Work&& work)
{
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work(i);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return StatsOf(std::move(times));
}

// The sqlite3 program on the same file. Each run executes the statements once (results thrown away); a
// run's time is the sum of the engine's own timer over its statements, so process start is not counted.
class TSqliteCli
{
public:
    explicit TSqliteCli(QString database);
    bool Available() const { return !m_program.isEmpty(); }
    // statements: one run's statements, each complete and ending in ';'; "%RUN%" becomes the run number.
    // setup runs once before, untimed (pragmas, temp tables).
    TStats Time(const QStringList& statements, int runs, const QString& setup = {}) const;
    // Runs of different statements, all in one process.
    TStats TimeRuns(const QList<QStringList>& runs, const QString& setup = {}) const;
    // The program's whole run, as the wall time of the process (for exports written by the program itself).
    TStats TimeProcess(const QStringList& arguments, const QString& outputFile, int runs) const;
    // The text the program prints for a script (EXPLAIN QUERY PLAN and the like).
    QString Output(const QString& script) const;

private:
    static QString LoadCollation();

    QString m_program;
    QString m_database;
};

// A statement with its bound values written in, for the sqlite3 program.
QString Inline(QString sql, const QVariantList& values);

// The results table: one header per program, then one line per figure; the ratio is ours / sqlite3.
void Header(const char* benchmark, const TBenchData::TInfo& info);
void Line(const QString& what, const TStats& ours, const TStats& sqlite3 = {});
void Note(const QString& text);
// Peak resident memory of this process so far, in MB; printed at the end of every benchmark.
double PeakMegabytes();
void Footer();

} // namespace TBenchRun
