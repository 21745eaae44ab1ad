// Times both CSV exports against the sqlite3 program writing the same rows with -csv (wall time of the whole
// process on both sides): the expressions of the big book, and the statistics of the heavy learner over all
// books and all time (totals, results per expression, every answer). Usage: bench_export <folder made by
// bench_generate>
#include "TBenchRun.h"
#include "data/TContentLists.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "export/TCsvDestination.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250Writer.h"
#include "library/TExpressionCsv.h"
#include "stats/TStatisticsCsv.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Counts what a progress window would show.
class TCountingProgress : public TExportProgress
{
public:
    // Every progress hook but Step does nothing, so only the export's own work is timed; steps is
    // read after each run as the row count on the result line.
    void Cover() override {}
    void Uncover() override {}
    void SetSection(const QString&) override {}
    void Restart(qint64) override {}
    void Step() override { ++steps; }
    void Complete() override {}
    qint64 steps = 0;
};

} // namespace

static int Run(const TBenchData::TInfo& info, const QString& folder, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int runs = TBenchRun::Runs(info, 5);
    TBenchRun::Header("CSV exports (both sides: the whole process or call, file written)", info);

    // The expressions of the big book, every chapter.
    TBookRow book;
    // ReadBook fills book for the big book; its idUser picks the per-user expression table for
    // both our export and the sqlite3 statement.
    TBookTable::ReadBook(store, info.bigBook, book);
    const QVector<TChapterEntry> chapters = TContentLists::ChaptersOf(store, book.idUser, book.cislo);
    const QString target = folder + QStringLiteral("/vyrazy.csv");
    qint64 rows = 0;
    // Each run writes the whole file through QSaveFile and TCsvDestination::Commit, so writing is
    // inside the time; rows keeps the step count of the last run.
    const TBenchRun::TStats expressions = TBenchRun::Measure(runs, [&](int) {
        QSaveFile file(target);
        file.open(QIODevice::WriteOnly);
        TWindows1250Writer writer(file);
        TCountingProgress progress;
        TExpressionCsv(store).Write(writer, book, chapters, progress);
        TCsvDestination::Commit(file);
        rows = progress.steps;
    });
    // The plain side reads the same book's expressions, sorted by chapter, question and answer,
    // and writes them with -csv into plain.csv; Zvuk<>'' and Obrazek<>'' yield 0 or 1 rather than
    // the file names.
    const TBenchRun::TStats expressionsPlain = cli.TimeCsv(
        QStringLiteral(
            "SELECT Text_otazka, Odpoved, Poznamka, Zvuk<>'', Obrazek<>'' FROM %1 WHERE ID_kniha=%2"
            " ORDER BY ID_kapitola, Text_otazka, Odpoved;")
            .arg(TSchema::Expressions(book.idUser))
            .arg(book.cislo),
        folder + QStringLiteral("/plain.csv"), runs);
    // The size is that of the last written file in whole kB, so 1,500,000 bytes show as 1464.
    TBenchRun::Line(QStringLiteral("expression export of one book: %1 expressions in %2 chapters, %3 kB")
                        .arg(rows)
                        .arg(chapters.size())
                        .arg(QFileInfo(target).size() / 1024),
                    expressions, expressionsPlain);

    // The statistics file of the heavy learner: all books, all time, every section.
    TStatisticsQueries queries(store);
    QList<int> bookCreators;
    {
        // The distinct creators of the books whose Uzivatel is the heavy learner or whose
        // Global_view is set, each listed once.
        QSqlQuery q = store.Exec(QStringLiteral("SELECT DISTINCT ID_user FROM Knihy WHERE Uzivatel=? OR %1")
                                     .arg(store.Dialect().IsSet(QStringLiteral("Global_view"))),
                                 {info.heavyUser});
        while (q.next())
            bookCreators << q.value(0).toInt();
    }
    TStatsExportInput input;
    input.selection.user = info.heavyUser;
    // LookupCreators, EnsureIndexes and Totals run outside the timed lambda, so their cost is not
    // in the statistics figure.
    input.selection.creators = queries.LookupCreators(bookCreators);
    queries.EnsureIndexes(info.heavyUser, input.selection.creators);
    const TStatsTotals totals = queries.Totals(input.selection);
    input.celkem = QString::number(totals.answers);
    input.spravne = QString::number(totals.correct);
    input.spatne = QString::number(totals.Wrong());
    // The success rate is the percentage correct, e.g. 750 correct of 1,000 answers gives "75";
    // with no answers it stays empty and nothing is divided by zero.
    input.uspesnost = totals.answers ? QString::number(totals.correct * 100.0 / totals.answers) : QString();
    const QString statsTarget = folder + QStringLiteral("/statistiky.csv");
    // Runs is asked for 3 here, not 5 as for the expression export.
    const int statsRuns = TBenchRun::Runs(info, 3);
    const TBenchRun::TStats stats = TBenchRun::Measure(statsRuns, [&](int) {
        QSaveFile file(statsTarget);
        file.open(QIODevice::WriteOnly);
        TWindows1250Writer writer(file);
        TCountingProgress progress;
        TStatisticsCsv(queries, TRegionalSettings::Czech())
            .Write(writer, input, TStatsCsvSections{}, progress);
        TCsvDestination::Commit(file);
        rows = progress.steps;
    });
    QVariantList v;
    // The sqlite3 script holds the statements the statistics export issues, each with the values
    // collected in v put into its text by Inline and ended by ';'.
    QString script = TBenchRun::Inline(queries.TotalsSql(input.selection, v, false), v) + QLatin1Char(';');
    v.clear();
    script += TBenchRun::Inline(queries.TotalsSql(input.selection, v, true), v) + QLatin1Char(';');
    script += TBenchRun::Inline(queries.AnsweredKeysSql(input.selection, v), v) + QLatin1Char(';');
    // ExpressionTextsSql takes only a creator, so the script gets one such statement per selected
    // creator.
    for (int creator : input.selection.creators)
        script += TStatisticsQueries::ExpressionTextsSql(creator) + QLatin1Char(';');
    v.clear();
    script += TBenchRun::Inline(queries.PerExpressionExportSql(input.selection, v), v) + QLatin1Char(';');
    v.clear();
    script += TBenchRun::Inline(queries.AnswersExportSql(input.selection, v), v) + QLatin1Char(';');
    const TBenchRun::TStats statsPlain =
        cli.TimeCsv(script, folder + QStringLiteral("/plain.csv"), statsRuns);
    TBenchRun::Line(QStringLiteral("statistics export, all books, all time: %1 rows, %2 kB")
                        .arg(rows)
                        .arg(QFileInfo(statsTarget).size() / 1024),
                    stats, statsPlain);
    // The floor: every row of the learner's log written as text in the table's own order, nothing looked up.
    const TBenchRun::TStats scan =
        cli.TimeCsv(QStringLiteral("SELECT * FROM %1;").arg(TSchema::AnswerLog(info.heavyUser)),
                    folder + QStringLiteral("/scan.csv"), statsRuns);
    // Sets the export's time beside the bare scan of the learner's answer log written as CSV, with
    // no lookup and no ordering.
    TBenchRun::Line(QStringLiteral("statistics export beside a plain scan of the log written as text"), stats,
                    scan);
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
