// Times the statistics of a very heavy learner: 500,000 expressions of two creators and 2,000,000 answers in
// the signed-in user's own log, over two years. Each refresh is what the statistics window runs (the totals
// and the first batch of both grids); the same statements are then run by the sqlite3 program on the same
// file. Usage: bench_statistics [folder]   (the database is made there once and reused on later runs)

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "stats/TStatisticsModel.h"
#include "stats/TStatisticsQueries.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kCreators = 2;
constexpr int kBooksPerCreator = 10;
constexpr int kChaptersPerBook = 25;
constexpr int kExpressionsPerChapter = 1000;
constexpr int kAnswers = 2000000;
constexpr int kDays = 730;
const QDate kToday(2026, 12, 15);

constexpr int kExpressionsPerCreator = kBooksPerCreator * kChaptersPerBook * kExpressionsPerChapter;

int BookOf(int creator, int chapter)
{
    return (creator - 1) * kBooksPerCreator + (chapter - 1) / kChaptersPerBook + 1;
}

void Fill(TDataStore& store)
{
    store.CreateUsersTable();
    store.CreateBooksTable();
    store.Transaction([&] {
        for (int c = 1; c <= kCreators; ++c) {
            store.Exec(QStringLiteral("INSERT INTO Uzivatele (Cislo, Jmeno_user, Heslo) VALUES (?, ?, '')"),
                       {c, QStringLiteral("Uživatel %1").arg(c)});
            // The tables bare first, the indexes after the bulk inserts.
            store.Exec(TSchema::CreateChapters(c).first());
            store.Exec(TSchema::CreateExpressions(c).first());
            store.Exec(TSchema::CreateAnswerLog(c).first());
            for (int b = 1; b <= kBooksPerCreator; ++b)
                store.Exec(
                    QStringLiteral("INSERT INTO Knihy (Cislo, Nazev_kniha, Global_view, Archivovana,"
                                   " Uzivatel, ID_user) VALUES (?, ?, 1, 0, ?, ?)"),
                    {(c - 1) * kBooksPerCreator + b, QStringLiteral("Kniha %1-%2").arg(c).arg(b), c, c});
            store.Exec(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?)"
                               " INSERT INTO %1 (Cislo, Nazev_kapitola, ID_kniha)"
                               " SELECT i, 'Lekce ' || i, ?+(i-1)/? FROM n")
                    .arg(TSchema::Chapters(c)),
                {kBooksPerCreator * kChaptersPerBook, (c - 1) * kBooksPerCreator + 1, kChaptersPerBook});
            store.Exec(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?)"
                               " INSERT INTO %1 (Cislo, Text_otazka, Odpoved, ID_kapitola, ID_kniha, ID,"
                               " Posledni_zkouseni) SELECT i, 'otázka ' || i, 'odpověď ' || i, k, b,"
                               " i || '#' || k || '#' || b, '1900-01-01' FROM"
                               " (SELECT i, (i-1)/?+1 AS k, ?+((i-1)/?)/? AS b FROM n)")
                    .arg(TSchema::Expressions(c)),
                {kExpressionsPerCreator, kExpressionsPerChapter, (c - 1) * kBooksPerCreator + 1,
                 kExpressionsPerChapter, kChaptersPerBook});
        }
        // User 1 answered expressions of both creators, three of four correctly, over two years.
        // The random draws are made once per row (MATERIALIZED), not once per use of the column.
        store.Exec(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?),"
                       " r AS MATERIALIZED (SELECT abs(random())%?+1 AS e, abs(random())%?+1 AS c,"
                       "  abs(random())%? AS d, CASE WHEN abs(random())%4=0 THEN 0 ELSE 1 END AS v FROM n),"
                       " s AS MATERIALIZED (SELECT e, (e-1)/?+1 AS k, c, d, v FROM r),"
                       " t AS MATERIALIZED (SELECT e, k, (c-1)*?+(k-1)/?+1 AS b, d, v FROM s)"
                       " INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                       " SELECT e, k, b, date(?, '-' || d || ' days'), v, e || '#' || k || '#' || b FROM t")
                       .arg(TSchema::AnswerLog(1)),
                   {kAnswers, kExpressionsPerCreator, kCreators, kDays, kExpressionsPerChapter,
                    kBooksPerCreator, kChaptersPerBook, kToday});
        for (int c = 1; c <= kCreators; ++c) {
            QStringList indexes = TSchema::CreateChapters(c).mid(1) + TSchema::CreateExpressions(c).mid(1) +
                                  TSchema::CreateAnswerLog(c).mid(1);
            store.ExecAll(indexes);
        }
    });
}

struct Case
{
    const char* name;
    TStatsSelection selection;
};

// A statement with its values written in, for the sqlite3 program.
QString Inline(QString sql, const QVariantList& values)
{
    for (const QVariant& v : values) {
        const qsizetype at = sql.indexOf(QLatin1Char('?'));
        QString text;
        if (v.typeId() == QMetaType::QDate)
            text = QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString)
            text = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
        else
            text = v.toString();
        sql.replace(at, 1, text);
    }
    return sql;
}

// Processor time of this process so far: on a machine shared with others the clock alone says little.
double CpuMillis()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

double Millis(QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir::tempPath() + QStringLiteral("/memorin_bench_stats");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/memorin.db");
    const bool existed = QFileInfo::exists(path);
    TDataStore store(path);
    if (!store.Open()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    QElapsedTimer timer;
    if (!existed) {
        timer.start();
        Fill(store);
        std::printf("made %d expressions and %d answers in %.1f s\n", kCreators * kExpressionsPerCreator,
                    kAnswers, Millis(timer) / 1000);
    }

    TStatisticsQueries queries(store);
    const QList<int> creators = queries.LookupCreators({1, 2});
    queries.EnsureIndexes(1, creators);
    const QDate from = kToday.addMonths(-3);
    TStatsSelection all;
    all.user = 1;
    all.creators = creators;
    auto with = [&](int book, int chapter, int expression, bool range) {
        TStatsSelection s = all;
        s.book = book;
        s.chapter = chapter;
        s.expression = expression;
        if (range) {
            s.from = from;
            s.to = kToday;
        }
        return s;
    };
    const Case cases[] = {
        {"all books, all time", with(0, 0, 0, false)},
        {"all books, three months", with(0, 0, 0, true)},
        {"one book, all time", with(BookOf(2, 30), 0, 0, false)},
        {"one book, three months", with(BookOf(2, 30), 0, 0, true)},
        {"one chapter, all time", with(BookOf(2, 30), 30, 0, false)},
        {"one chapter, three months", with(BookOf(2, 30), 30, 0, true)},
        {"one expression, all time", with(BookOf(2, 30), 30, 29500, false)},
        {"one expression, three months", with(BookOf(2, 30), 30, 29500, true)},
    };

    TStatisticsModel answers(QStringList(9, QString()));
    TStatisticsModel perExpression(QStringList(6, QString()));
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    std::printf("%-30s %8s %8s %9s %6s %11s %9s\n", "refresh", "ms", "cpu ms", "answers", "rows",
                "sqlite3 ms", "chart ms");
    for (const Case& c : cases) {
        // The best of three runs: the first one also warms the file cache.
        double best = 1e9;
        double bestCpu = 1e9;
        TStatsTotals totals;
        for (int run = 0; run < 3; ++run) {
            answers.Close();
            perExpression.Close();
            const double cpu = CpuMillis();
            timer.start();
            totals = queries.Totals(c.selection);
            answers.Show(queries.OpenAnswers(c.selection, true));
            perExpression.Show(queries.OpenPerExpression(c.selection, true));
            best = std::min(best, Millis(timer));
            bestCpu = std::min(bestCpu, CpuMillis() - cpu);
        }
        timer.start();
        const QList<TWeekFigure> weeks = queries.Weekly(c.selection);
        const double chart = Millis(timer);
        Q_UNUSED(weeks);

        double plain = -1;
        if (!sqlite3.isEmpty()) {
            // The same three statements, the lists cut at the grid's first batch.
            QStringList script;
            QVariantList v;
            QString sql = queries.TotalsSql(c.selection, v, false);
            script << Inline(sql, v) + QLatin1Char(';');
            v.clear();
            sql = queries.TotalsSql(c.selection, v, true);
            script << Inline(sql, v) + QLatin1Char(';');
            v.clear();
            sql = queries.AnswersSql(c.selection, v);
            script << Inline(sql, v) + QStringLiteral(" LIMIT %1;").arg(TStatisticsModel::kBatch);
            v.clear();
            sql = queries.PerExpressionSql(c.selection, v);
            script << Inline(sql, v) + QStringLiteral(" LIMIT %1;").arg(TStatisticsModel::kBatch);
            for (int run = 0; run < 3; ++run) {
                QProcess process;
                timer.start();
                process.start(sqlite3, {path, QStringLiteral("-bail")});
                process.write(script.join(QLatin1Char('\n')).toUtf8());
                process.closeWriteChannel();
                process.waitForFinished(-1);
                const double ms = Millis(timer);
                plain = plain < 0 ? ms : std::min(plain, ms);
            }
        }
        std::printf("%-30s %8.1f %8.1f %9lld %6d %11.1f %9.1f\n", c.name, best, bestCpu,
                    static_cast<long long>(totals.answers), perExpression.rowCount(), plain, chart);
    }
    return 0;
}
