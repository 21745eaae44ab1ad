// Times the expression list of the big chapter (50,000 expressions on the large set): the first screen (the
// load and the first 40 rows of every column, as the grid asks for them) and the whole list read through the
// model; beside them, the same chapter read with SQLite's own sort in the sqlite3 program.
// Usage: bench_expressionlist <folder made by bench_generate>
#include "TBenchRun.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "library/TExpressionModel.h"

namespace {

// What the grid asks of the model for rows [from, to).
qint64 Touch(const TExpressionModel& model, int from, int to)
{
    qint64 sink = 0;
    for (int r = from; r < to && r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            sink += model.data(model.index(r, c)).toString().size();
    return sink;
}

} // namespace

static int Run(const TBenchData::TInfo& info, const QString& /*folder*/, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int runs = TBenchRun::Runs(info, 11);
    TBenchRun::Header("The expression list of the big chapter", info);

    TExpressionModel model;
    qint64 sink = 0;
    const TBenchRun::TStats first = TBenchRun::Measure(runs, [&](int) {
        model.Load(store, info.heavyUser, info.bigChapter);
        sink += Touch(model, 0, 40);
    });
    const int rows = model.rowCount();
    const TBenchRun::TStats whole = TBenchRun::Measure(runs, [&](int) {
        model.Load(store, info.heavyUser, info.bigChapter);
        sink += Touch(model, 0, rows);
    });
    const QString sql =
        QStringLiteral("SELECT Cislo, ID_kapitola, Posledni_zkouseni, Pocet_zkouseni, Spravne,"
                       " Poznamka, Text_otazka, Zvuk, Obrazek, Odpoved, Uroven, Priste FROM %1"
                       " WHERE ID_kapitola=%2 ORDER BY Text_otazka, Cislo")
            .arg(TSchema::Expressions(info.heavyUser))
            .arg(info.bigChapter);
    const TBenchRun::TStats firstPlain = cli.Time({sql + QStringLiteral(" LIMIT 40;")}, runs);
    const TBenchRun::TStats wholePlain = cli.Time({sql + QLatin1Char(';')}, runs);
    TBenchRun::Line(
        QStringLiteral("first screen of a chapter of %1 expressions (load, 40 rows shown)").arg(rows), first,
        firstPlain);
    TBenchRun::Line(QStringLiteral("the whole list of %1 expressions read through the model").arg(rows),
                    whole, wholePlain);
    TBenchRun::Note(QStringLiteral("(checksum %1)").arg(sink));
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
