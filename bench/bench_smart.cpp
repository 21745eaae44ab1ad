// Times the statements of smart testing on a large expression table, each beside the same statement run by
// the sqlite3 command-line program on the same file (when it is installed). Usage: bench_smart [expressions]
// (default 500,000 expressions in 2,000 chapters)

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "smart/TSmartRecorder.h"
#include "smart/TSmartSelection.h"
#include "testing/TTestSelection.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QDate kToday(2026, 12, 15);
constexpr int kChapters = 2000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

template <typename Work> double MedianMs(int runs, Work&& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work(i);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

QString Chapters(int from, int count)
{
    QStringList list;
    for (int c = from; c < from + count; ++c)
        list << QString::number(c);
    return list.join(QLatin1Char(','));
}

QList<int> ChapterList(int from, int count)
{
    QList<int> list;
    for (int c = from; c < from + count; ++c)
        list << c;
    return list;
}

// Runs the statement (perRun statements in one line) the given number of times in the sqlite3 program with
// its timer on and returns the median real time of one run; -1 when the program is missing.
double CliMedianMs(const QString& database, const QString& setup, const QString& statement, int runs,
                   int perRun = 1)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return -1;
    QString script = setup + QStringLiteral("\n.timer on\n");
    for (int i = 0; i < runs; ++i)
        script += QString(statement).replace(QStringLiteral("%RUN%"), QString::number(i)) + QLatin1Char('\n');
    QProcess cli;
    cli.start(program, {database});
    cli.write(script.toUtf8());
    cli.closeWriteChannel();
    cli.waitForFinished(600000);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    std::vector<double> times;
    static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    int inRun = 0;
    for (auto it = runTime.globalMatch(out); it.hasNext();) {
        const double ms = it.next().captured(1).toDouble() * 1000;
        if (inRun == 0)
            times.push_back(ms);
        else
            times.back() += ms;
        inRun = (inRun + 1) % perRun;
    }
    return times.empty() ? -1 : Median(times);
}

void Report(const char* what, double ours, double cli, double limit)
{
    if (cli >= 0)
        std::printf("%-58s %8.2f ms   sqlite3: %8.2f ms   (limit %.0f ms)\n", what, ours, cli, limit);
    else
        std::printf("%-58s %8.2f ms   sqlite3: not installed   (limit %.0f ms)\n", what, ours, limit);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(kChapters, QString::fromLocal8Bit(argv[1]).toInt()) : 500000;
    QTemporaryDir dir;
    // "keep" as the second argument leaves the database behind for a closer look.
    if (argc > 2 && qstrcmp(argv[2], "keep") == 0)
        dir.setAutoRemove(false);
    const QString path = dir.filePath(QStringLiteral("memorin.db"));
    TDataStore store(path);
    store.Open();
    store.CreateUsersTable();
    store.CreateBooksTable();
    const int user = TUserAccounts(store).Add(QStringLiteral("Eva"), QString());
    const QString table = TSchema::Expressions(user);

    // Chapters interleaved as expressions are added over time; levels 0-7; next dates from 20 days back to
    // 19 days ahead, so that about half are due; a few empty ones.
    QElapsedTimer fill;
    fill.start();
    store.Transaction([&] {
        store.Exec(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i+1<?)"
                       " INSERT INTO %1 (Text_otazka, Odpoved, ID_kapitola, ID_kniha, Posledni_zkouseni,"
                       " Uroven, Priste)"
                       " SELECT 'otázka ' || i, 'odpověď ' || i, 1 + i % %2, 1, '1900-01-01', i % 8,"
                       " CASE WHEN i % 97 = 0 THEN NULL ELSE date(?, ((i * 7919) % 40 - 20) || ' days') END"
                       " FROM n")
                       .arg(table)
                       .arg(kChapters),
                   {count, kToday});
    });
    store.Exec(QStringLiteral("ANALYZE"));
    std::printf("%d expressions in %d chapters generated in %.0f ms\n", count, kChapters,
                fill.nsecsElapsed() / 1e6);

    // The due count of 200 chapters.
    const QList<int> two100 = ChapterList(1, 200);
    int due = 0;
    const double dueMs =
        MedianMs(21, [&](int) { due = TSmartSelection::DueCount(store, user, two100, kToday); });
    const double dueCli = CliMedianMs(
        path, {},
        QStringLiteral(
            "SELECT count(*) FROM %1 WHERE ID_kapitola IN (%2) AND COALESCE(date(Priste),'1970-01-01')"
            "<='2026-12-15';")
            .arg(table, Chapters(1, 200)),
        21);
    std::printf("due in 200 chapters: %d\n", due);
    Report("due count of 200 chapters (median of 21)", dueMs, dueCli, 30);

    // Copying about 10,000 due expressions into temp.
    int chapters = 1;
    while (TSmartSelection::DueCount(store, user, ChapterList(1, chapters), kToday) < 10000)
        ++chapters;
    const QList<int> copied = ChapterList(1, chapters);
    int filled = 0;
    const double tempMs =
        MedianMs(11, [&](int) { filled = TSmartSelection::FillTemp(store, user, copied, kToday); });
    TTestSelection::DropTemp(store);
    const QString createTemp = TSchema::CreateTemp(true).join(QStringLiteral(";\n")) + QLatin1Char(';');
    const double tempCli = CliMedianMs(
        path, {},
        QStringLiteral(
            "DROP TABLE IF EXISTS temp.temp; %1 INSERT INTO temp (Cislo, ID_kapitola, Text_otazka, Odpoved,"
            " Poznamka, Zvuk, Obrazek, Uroven, Priste) SELECT Cislo, ID_kapitola, COALESCE(Text_otazka,''),"
            " COALESCE(Odpoved,''), COALESCE(Poznamka,''), COALESCE(Zvuk,''), COALESCE(Obrazek,''),"
            " CASE WHEN typeof(Uroven)='integer' THEN MIN(MAX(Uroven,0),7) ELSE 0 END,"
            " COALESCE(date(Priste),'1970-01-01') FROM %2 WHERE ID_kapitola IN (%3) AND"
            " COALESCE(date(Priste),'1970-01-01')<='2026-12-15';")
            .arg(createTemp, table, Chapters(1, chapters)),
        11, 3);
    std::printf("copied into temp: %d expressions of %d chapters\n", filled, chapters);
    Report("temp filled with the due expressions (median of 11)", tempMs, tempCli, 100);

    // One schedule update, committed: expressions spread over the table.
    TSmartRecorder recorder(store, user);
    TTestItem item;
    TAnswerVerdict verdict;
    const double updateMs = MedianMs(1001, [&](int i) {
        item.cislo = 1 + (i * 104729) % count;
        item.uroven = i % 8;
        verdict.Correct = i % 3 != 0;
        recorder.Record(item, verdict, kToday);
    });
    const double updateCli = CliMedianMs(
        path, QStringLiteral("PRAGMA synchronous=NORMAL;"),
        QStringLiteral("UPDATE %1 SET Uroven=3, Priste='2026-12-18' WHERE Cislo=1+(%RUN%*7907)%%2;")
            .arg(table)
            .arg(count),
        1001);
    Report("one schedule update committed (median of 1001)", updateMs, updateCli, 1);
    if (!dir.autoRemove())
        std::printf("database kept: %s\n", qPrintable(path));
    return 0;
}
