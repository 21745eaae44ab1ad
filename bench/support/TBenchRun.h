#pragma once

#include "TBenchData.h"
#include "data/TDataStore.h"
#include "data/TSqlDialect.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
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

// The engine's own command-line program on the same tables: sqlite3 on the folder's memorin.db, or psql on
// the server its memorin.conf names. Each run executes the statements once (results thrown away); a run's
// time is the sum of the program's own timer over its statements (sqlite3's .timer, psql's \timing), so
// process start is not counted.
class TCliTimer
{
public:
    TCliTimer(const QString& folder, const TBenchData::TInfo& info);
    bool Available() const { return !m_program.isEmpty(); }
    bool IsServer() const { return m_server.has_value(); }
    // statements: one run's statements, each complete and ending in ';'; "%RUN%" becomes the run number.
    // setup runs once before, untimed (pragmas, temp tables).
    TStats Time(const QStringList& statements, int runs, const QString& setup = {}) const;
    // Runs of different statements, all in one process.
    TStats TimeRuns(const QList<QStringList>& runs, const QString& setup = {}) const;
    // The rows of the script's statements written as CSV into outputFile, as the wall time of the whole
    // process (for exports written by the program itself).
    TStats TimeCsv(const QString& script, const QString& outputFile, int runs) const;
    // The text the program prints for a script (EXPLAIN QUERY PLAN and the like).
    QString Output(const QString& script) const;

private:
    // The program's arguments for the tables, and the session set as the program sets its own.
    QStringList Arguments() const;
    QString Session() const;
    static QString LoadCollation();

    QString m_program;
    QString m_database;
    std::optional<TServerSettings> m_server;
};

// The data store of the folder, opened: on the server its memorin.conf names, else on its memorin.db; none
// (with the reason on stderr) when it cannot be opened.
std::unique_ptr<TDataStore> OpenStore(const QString& folder, const TBenchData::TInfo& info);

// A data benchmark's main: the application object, the folder named by the first argument (Prepare), its
// store (OpenStore) and the command-line program beside it, then run(info, folder, store, cli). Returns 2
// for wrong arguments, 1 when the store does not open, else what run returns.
using TBenchmark = int (*)(const TBenchData::TInfo& info, const QString& folder, TDataStore& store,
                           const TCliTimer& cli);
int Main(int argc, char** argv, TBenchmark run);

// A statement with its bound values written in, for the command-line program of the dialect's engine.
QString Inline(QString sql, const QVariantList& values, const TSqlDialect& dialect = TSqlDialect());

// The results table: one header per program, then one line per figure; the ratio is ours / the engine's
// command-line program (sqlite3 or psql).
void Header(const char* benchmark, const TBenchData::TInfo& info);
void Line(const QString& what, const TStats& ours, const TStats& cli = {});
void Note(const QString& text);
// Peak resident memory of this process so far, in MB; printed at the end of every benchmark.
double PeakMegabytes();
void Footer();

} // namespace TBenchRun
