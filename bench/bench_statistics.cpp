// Times the statistics of the heavy learner (2,000,000 answers in their own log on the large set) in every
// scope, over all time and over three months. A refresh is what the statistics window runs: the totals and
// the first batch of both grids; the weekly chart is timed apart. Beside each refresh, the same statements in
// the sqlite3 program. Usage: bench_statistics <folder made by bench_generate>
#include "TBenchRun.h"
#include "data/TContentLists.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "stats/TStatisticsModel.h"
#include "stats/TStatisticsQueries.h"

#include <algorithm>

static int Run(const TBenchData::TInfo& info, const QString& /*folder*/, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int user = info.heavyUser;
    const QDate today = TBenchData::Today();
    TBenchRun::Header("Statistics of the heavy learner", info);

    TStatisticsQueries queries(store);
    QList<int> bookCreators;
    {
        QSqlQuery q = store.Exec(QStringLiteral("SELECT DISTINCT ID_user FROM Knihy WHERE Uzivatel=? OR %1")
                                     .arg(store.Dialect().IsSet(QStringLiteral("Global_view"))),
                                 {user});
        while (q.next())
            bookCreators << q.value(0).toInt();
    }
    const QList<int> creators = queries.LookupCreators(bookCreators);
    if (!store.UsesServer()) {
        // The first opening ever for the learner: the day summary made from the whole log (each run starts
        // without it), beside the same statements in the sqlite3 program.
        const QString trigger =
            QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_vlozeni;").arg(TStatisticsQueries::DaySummary(user));
        const int summaryRuns = TBenchRun::Runs(info, 3);
        const TBenchRun::TStats first = TBenchRun::Measure(summaryRuns, [&](int) {
            store.Exec(trigger);
            queries.EnsureIndexes(user, creators);
        });
        TBenchRun::Line(
            QStringLiteral("first opening: the day summary made from %1").arg(TSchema::AnswerLog(user)),
            first,
            cli.Time({QStringLiteral("BEGIN;") +
                      TStatisticsQueries::DaySummarySql(user).join(QStringLiteral(";")) +
                      QStringLiteral(";COMMIT;")},
                     summaryRuns));
    }
    // Every later opening (warm): the book list, the lookup's creators, the indexes and summary checked, and
    // the figures of all books over all time (totals and the first batch of both grids).
    {
        TStatisticsModel answers(QStringList(9, QString()));
        TStatisticsModel perExpression(QStringList(6, QString()));
        TStatsSelection everything;
        everything.user = user;
        const TBenchRun::TStats opening = TBenchRun::Measure(TBenchRun::Runs(info, 11), [&](int) {
            answers.Close();
            perExpression.Close();
            QList<int> owners;
            for (const TBookRow& book : TContentLists::BooksSeenBy(store, user))
                owners << book.idUser;
            everything.creators = queries.LookupCreators(owners);
            queries.EnsureIndexes(user, everything.creators);
            queries.Totals(everything);
            answers.Show(queries.AnswerRows(everything, TStatisticsModel::kBatch));
            perExpression.Show(queries.PerExpressionRows(everything, TStatisticsModel::kBatch));
        });
        TBenchRun::Line(
            QStringLiteral("later opening with the figures of all books, all time (target <= 300 ms)"),
            opening);
    }
    queries.EnsureIndexes(user, creators);
    const int expression =
        store
            .Scalar(QStringLiteral("SELECT ID_vyraz FROM %1 WHERE ID_kniha=? AND ID_kapitola=?"
                                   " ORDER BY Cislo LIMIT 1")
                        .arg(TSchema::AnswerLog(user)),
                    {info.bigBook, info.bigChapter})
            .toInt();
    TStatsSelection all;
    all.user = user;
    all.creators = creators;
    auto with = [&](int book, int chapter, int expr, bool range) {
        TStatsSelection s = all;
        s.book = book;
        s.chapter = chapter;
        s.expression = expr;
        if (range) {
            s.from = today.addMonths(-3);
            s.to = today;
        }
        return s;
    };
    struct TCase
    {
        QString name;
        TStatsSelection selection;
    };
    const TCase cases[] = {
        {QStringLiteral("all books, all time"), with(0, 0, 0, false)},
        {QStringLiteral("all books, three months"), with(0, 0, 0, true)},
        {QStringLiteral("one book, all time"), with(info.bigBook, 0, 0, false)},
        {QStringLiteral("one book, three months"), with(info.bigBook, 0, 0, true)},
        {QStringLiteral("one chapter, all time"), with(info.bigBook, info.bigChapter, 0, false)},
        {QStringLiteral("one chapter, three months"), with(info.bigBook, info.bigChapter, 0, true)},
        {QStringLiteral("one expression, all time"), with(info.bigBook, info.bigChapter, expression, false)},
        {QStringLiteral("one expression, three months"),
         with(info.bigBook, info.bigChapter, expression, true)},
    };

    QStringList plans; // "what: plan" of every statement measured, for the index check below
    TStatisticsModel answers(QStringList(9, QString()));
    TStatisticsModel perExpression(QStringList(6, QString()));
    const int runs = TBenchRun::Runs(info, 5);
    for (const TCase& c : cases) {
        TStatsTotals totals;
        const TBenchRun::TStats refresh = TBenchRun::Measure(runs, [&](int) {
            answers.Close();
            perExpression.Close();
            totals = queries.Totals(c.selection);
            answers.Show(queries.AnswerRows(c.selection, TStatisticsModel::kBatch));
            perExpression.Show(queries.PerExpressionRows(c.selection, TStatisticsModel::kBatch));
        });
        QStringList script;
        QVariantList v;
        script << TBenchRun::Inline(queries.TotalsSql(c.selection, v, false), v) + QLatin1Char(';');
        v.clear();
        script << TBenchRun::Inline(queries.TotalsSql(c.selection, v, true), v) + QLatin1Char(';');
        v.clear();
        script << TBenchRun::Inline(queries.AnswersSql(c.selection, v), v) +
                      QStringLiteral(" LIMIT %1;").arg(TStatisticsModel::kBatch);
        v.clear();
        script << TBenchRun::Inline(queries.PerExpressionSql(c.selection, v), v) +
                      QStringLiteral(" LIMIT %1;").arg(TStatisticsModel::kBatch);
        const char* kinds[] = {"count", "count right", "answers", "per expression"};
        // The file engine's plans, for the index check below; the server plans by its own figures.
        for (int i = 0; i < script.size() && !cli.IsServer(); ++i)
            plans << QStringLiteral("%1, %2:\n%3")
                         .arg(c.name, QLatin1String(kinds[i]),
                              cli.Output(QStringLiteral("EXPLAIN QUERY PLAN ") + script[i]).trimmed());
        TBenchRun::Line(QStringLiteral("refresh, %1: %2 answers, %3 rows shown")
                            .arg(c.name)
                            .arg(totals.answers)
                            .arg(answers.rowCount()),
                        refresh, cli.Time(script, runs));
        qsizetype weeks = 0;
        const TBenchRun::TStats chart =
            TBenchRun::Measure(runs, [&](int) { weeks = queries.Weekly(c.selection).size(); });
        TBenchRun::Line(QStringLiteral("weekly chart, %1: %2 weeks").arg(c.name).arg(weeks), chart);
    }
    if (cli.Available() && !cli.IsServer()) {
        // Which index of the answer log each measured statement reads by.
        TBenchRun::Note(
            QStringLiteral("Query plans of the measured statements (EXPLAIN QUERY PLAN):\n\n```\n%1\n```")
                .arg(plans.join(QStringLiteral("\n\n"))));
        QStringList used;
        QSqlQuery q =
            store.Exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?"
                                      " ORDER BY name"),
                       {TSchema::AnswerLog(user)});
        while (q.next()) {
            const QString index = q.value(0).toString();
            const QString pattern = QStringLiteral("INDEX ") + index + QLatin1Char(' ');
            const qsizetype n = std::count_if(plans.begin(), plans.end(), [&](const QString& plan) {
                return plan.contains(pattern) ||
                       plan.contains(QStringLiteral("INDEX ") + index + QLatin1Char('\n')) ||
                       plan.endsWith(QStringLiteral("INDEX ") + index);
            });
            used << QStringLiteral("- %1: read by %2 of the %3 statements")
                        .arg(index)
                        .arg(n)
                        .arg(plans.size());
        }
        TBenchRun::Note(QStringLiteral("Indexes of the answer log %1 and their use:\n\n%2")
                            .arg(TSchema::AnswerLog(user), used.join(QLatin1Char('\n'))));
    }
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
