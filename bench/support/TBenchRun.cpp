/*
 * Shared runtime for the benchmark programs. Main reads the folder argument, checks bench.ini
 * through TBenchData::ReadInfo, opens the store and builds a TCliTimer, then hands all of them to
 * the benchmark. TCliTimer runs SQL through the sqlite3 or psql command-line program, either
 * piping a script in on standard input and parsing the tool's own timing lines, or, for CSV
 * exports, timing a fresh process per run; StatsOf reduces the run totals to median, min and max.
 * Header, Line, Note and Footer print a Markdown table to stdout and flush after each write, and
 * Inline turns a parameterised statement into plain SQL text those tools can run.
 */
#include "TBenchRun.h"

#include "TBenchServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace TBenchRun {

// Takes the vector by value so sorting leaves the caller's copy alone, and empty input returns
// default stats. Example: 1, 2, 3, 4 gives a median of 2.5, min 1 and max 4.
TStats StatsOf(std::vector<double> millis)
{
    TStats stats;
    if (millis.empty())
        return stats;
    std::sort(millis.begin(), millis.end());
    const size_t n = millis.size();
    stats.median = n % 2 ? millis[n / 2] : (millis[n / 2 - 1] + millis[n / 2]) / 2;
    stats.min = millis.front();
    stats.max = millis.back();
    stats.runs = int(n);
    return stats;
}

bool Prepare(int argc, char** argv, TBenchData::TInfo& info, QString& folder)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder made by bench_generate>\n", argv[0]);
        return false;
    }
    // folder is set before ReadInfo runs, so it holds the argument even when reading fails.
    folder = QString::fromLocal8Bit(argv[1]);
    if (!TBenchData::ReadInfo(folder, info)) {
        std::fprintf(stderr, "%s holds no library of generator version %d: run bench_generate first\n",
                     argv[1], TBenchData::kVersion);
        return false;
    }
    return true;
}

int Runs(const TBenchData::TInfo& info, int large)
{
    // Tiny libraries always get two runs, whatever large is.
    return info.size == TBenchData::TSize::Large ? large : 2;
}

TCliTimer::TCliTimer(const QString& folder, const TBenchData::TInfo& info)
    : m_program(
          QStandardPaths::findExecutable(info.server ? QStringLiteral("psql") : QStringLiteral("sqlite3"))),
      m_database(folder + QStringLiteral("/memorin.db")), m_server(info.server)
{
}

QString TCliTimer::LoadCollation()
{
    // The expression tables are indexed in the program's Czech order: without it the sqlite3 program cannot
    // check the file nor change an expression. Loaded before the timer starts; plain reads never use it.
    return QStringLiteral(".load %1\n").arg(QStringLiteral(MEMORIN_CZECH_EXTENSION));
}

QStringList TCliTimer::Arguments() const
{
    if (m_server)
        return TBenchServer::PsqlArguments(*m_server);
    // -bail makes sqlite3 stop at the first failing statement.
    return {QStringLiteral("-bail"), m_database};
}

QString TCliTimer::Session() const
{
    if (!m_server)
        return LoadCollation();
    // As the program's own connection: its schema, ISO dates; notices (a temporary table dropped that was
    // not there) are no errors.
    QString session = QStringLiteral("SET client_min_messages = warning;\nSET DateStyle = ISO;\n");
    // An empty schema leaves the server's default search path in place.
    if (!m_server->schema.isEmpty())
        session += QStringLiteral("SET search_path TO %1;\n").arg(m_server->schema);
    return session;
}

TStats TCliTimer::Time(const QStringList& statements, int runs, const QString& setup) const
{
    QList<QStringList> each;
    for (int i = 0; i < runs; ++i) {
        QStringList run;
        for (const QString& s : statements)
            run << QString(s).replace(QStringLiteral("%RUN%"), QString::number(i));
        each << run;
    }
    return TimeRuns(each, setup);
}

TStats TCliTimer::TimeRuns(const QList<QStringList>& runs, const QString& setup) const
{
    if (!Available() || runs.isEmpty())
        return {};
    // All runs share one process and session. The setup comes before output is discarded and
    // before the timer is switched on, so it is neither timed nor counted.
    QString script = Session() + setup +
                     (m_server ? QStringLiteral("\n\\o /dev/null\n\\timing on\n")
                               : QStringLiteral("\n.output /dev/null\n.timer on\n"));
    qsizetype statements = 0;
    for (const QStringList& run : runs) {
        script += run.join(QLatin1Char('\n')) + QLatin1Char('\n');
        statements += run.size();
    }
    QProcess cli;
    cli.start(m_program, Arguments());
    cli.write(script.toUtf8());
    cli.closeWriteChannel();
    // Waits with no time limit; the whole script has been written and the channel closed
    // beforehand, so the tool sees end of input.
    cli.waitForFinished(-1);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    const QString name = QFileInfo(m_program).fileName();
    if (!err.trimmed().isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(err.trimmed()));
    std::vector<double> each;
    if (m_server) {
        // psql's timer: the time from sending a statement until its whole result has arrived, in
        // microseconds.
        static const QRegularExpression timing(QStringLiteral("^Time: ([0-9.]+) ms"),
                                               QRegularExpression::MultilineOption);
        for (auto it = timing.globalMatch(out); it.hasNext();)
            each.push_back(it.next().captured(1).toDouble());
    } else {
        // The engine's timer gives the real time in whole milliseconds, the processor time in microseconds:
        // a statement under 5 ms counts its processor time, as precise and as long when nothing waits on the
        // disk.
        static const QRegularExpression runTime(
            QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
        for (auto it = runTime.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const double real = m.captured(1).toDouble() * 1000;
            const double cpu = (m.captured(2).toDouble() + m.captured(3).toDouble()) * 1000;
            // Example: real 3 ms with 2.4 ms of processor time counts 2.4 ms, and real 2 ms with
            // 0.7 ms counts 1 ms, because a whole-millisecond reading can lie almost one
            // millisecond off.
            each.push_back(real < 5 ? std::max(cpu, real - 1) : real);
        }
    }
    // Each statement must produce exactly one timing line; any other count returns empty stats.
    if (qsizetype(each.size()) != statements) {
        std::fprintf(stderr, "%s: %zu timings for %lld statements\n", qPrintable(name), each.size(),
                     static_cast<long long>(statements));
        return {};
    }
    std::vector<double> times;
    size_t at = 0;
    // Timings are consumed in script order: with 2 runs of 3 statements, run 1 sums timings 0 to 2
    // and run 2 sums timings 3 to 5.
    for (const QStringList& run : runs) {
        double sum = 0;
        for (qsizetype s = 0; s < run.size(); ++s)
            sum += each[at++];
        times.push_back(sum);
    }
    return StatsOf(std::move(times));
}

TStats TCliTimer::TimeCsv(const QString& script, const QString& outputFile, int runs) const
{
    if (!Available())
        return {};
    // Each run starts a fresh process that writes its rows to outputFile; the lambda ignores its
    // run index.
    return Measure(runs, [&](int) {
        QProcess cli;
        cli.setStandardOutputFile(outputFile);
        if (m_server) {
            // Rows only, as sqlite3 -csv writes them.
            cli.start(m_program, Arguments() << QStringLiteral("--csv") << QStringLiteral("-t"));
            cli.write((Session() + script).toUtf8());
            cli.closeWriteChannel();
        } else {
            // Here the script is passed as a command-line argument, so no collation is loaded and
            // no session script runs.
            cli.start(m_program, {m_database, QStringLiteral("-csv"), script});
        }
        cli.waitForFinished(-1);
    });
}

QString TCliTimer::Output(const QString& script) const
{
    if (!Available())
        return {};
    QProcess cli;
    cli.start(m_program, Arguments());
    cli.write((Session() + script).toUtf8());
    cli.closeWriteChannel();
    cli.waitForFinished(-1);
    return QString::fromUtf8(cli.readAllStandardOutput());
}

std::unique_ptr<TDataStore> OpenStore(const QString& folder, const TBenchData::TInfo& info)
{
    const QString path = folder + QStringLiteral("/memorin.db");
    // The folder's file path is passed even for a server store.
    auto store =
        info.server ? std::make_unique<TDataStore>(path, *info.server) : std::make_unique<TDataStore>(path);
    QString error;
    if (!store->Open(&error)) {
        std::fprintf(stderr, "cannot open the tables of %s: %s\n", qPrintable(folder), qPrintable(error));
        return nullptr;
    }
    return store;
}

int Main(int argc, char** argv, TBenchmark run)
{
    // Returns 2 when the folder holds no usable library, 1 when the tables cannot be opened, and
    // otherwise the benchmark's own result.
    QCoreApplication app(argc, argv);
    TBenchData::TInfo info;
    QString folder;
    if (!Prepare(argc, argv, info, folder))
        return 2;
    const std::unique_ptr<TDataStore> store = OpenStore(folder, info);
    if (!store)
        return 1;
    const TCliTimer cli(folder, info);
    return run(info, folder, *store, cli);
}

// Fills each ? in turn, and from moves past the inserted text so a ? inside a substituted string
// is never replaced. Extra values are ignored and missing ones leave ? in place. On SQLite, "a = ?
// AND b = ?" with "it's" and true becomes "a = 'it''s' AND b = 1".
QString Inline(QString sql, const QVariantList& values, const TSqlDialect& dialect)
{
    qsizetype from = 0;
    for (const QVariant& v : values) {
        const qsizetype at = sql.indexOf(QLatin1Char('?'), from);
        if (at < 0)
            break;
        QString text;
        if (v.isNull())
            text = QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QDate)
            text = QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString)
            text = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
        else if (v.typeId() == QMetaType::Bool)
            text = dialect.IsServer() ? (v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                                      : (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        else
            text = v.toString();
        sql.replace(at, 1, text);
        from = at + text.size();
    }
    return sql;
}

namespace {

QString Cell(double ms)
{
    // A negative value means no measurement and prints "-". Values under 10 ms get three decimals,
    // so 4.56789 prints as 4.568; larger values get one.
    return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', ms < 10 ? 3 : 1);
}

} // namespace

void Header(const char* benchmark, const TBenchData::TInfo& info)
{
    const char* engine = info.server ? "PostgreSQL" : "SQLite";
    const char* cli = info.server ? "psql" : "sqlite3";
    std::printf("\n## %s (%s set, seed %llu, %s)\n\n", benchmark, qPrintable(TBenchData::SizeName(info.size)),
                static_cast<unsigned long long>(info.seed), engine);
    std::printf("| what | runs | median ms | min ms | max ms | %s median ms | %s min | %s max "
                "| ratio |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n",
                cli, cli, cli);
    std::fflush(stdout);
}

void Line(const QString& what, const TStats& ours, const TStats& cli)
{
    // A ratio needs a positive tool median and a non-negative own median; 12 ms against 8 ms
    // prints 1.50.
    const QString ratio = cli.median > 0 && ours.median >= 0
                              ? QString::number(ours.median / cli.median, 'f', 2)
                              : QStringLiteral("-");
    std::printf("| %s | %d | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(what), ours.runs,
                qPrintable(Cell(ours.median)), qPrintable(Cell(ours.min)), qPrintable(Cell(ours.max)),
                qPrintable(Cell(cli.median)), qPrintable(Cell(cli.min)), qPrintable(Cell(cli.max)),
                qPrintable(ratio));
    std::fflush(stdout);
}

void Note(const QString& text)
{
    std::printf("\n%s\n", qPrintable(text));
    std::fflush(stdout);
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
    return double(usage.ru_maxrss) / 1024.0;
}

void Footer()
{
    std::printf("\nPeak memory of this benchmark process: %.1f MB\n", PeakMegabytes());
    std::fflush(stdout);
}

} // namespace TBenchRun
