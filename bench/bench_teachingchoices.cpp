// Times filling the teaching settings' check list of expressions and building the teaching list from it, for
// chapters of the heavy learner holding about 20,000 expressions on the large set (no sqlite3 comparison: the
// lists are sorted by the Czech collation in the program). Usage: bench_teachingchoices <folder made by
// bench_generate>
#include "TBenchRun.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "teaching/TTeachingChoiceModel.h"
#include "teaching/TTeachingRecords.h"

static int Run(const TBenchData::TInfo& info, const QString& /*folder*/, TDataStore& store,
               const TBenchRun::TCliTimer& /*cli*/)
{
    const int user = info.heavyUser;
    TBenchRun::Header("Teaching: the check list and the teaching list", info);

    QList<int> chapters;
    {
        const int wanted = info.size == TBenchData::TSize::Large ? 20'000 : 1'000'000;
        QSqlQuery q = store.Exec(QStringLiteral("SELECT ID_kapitola, count(*) FROM %1 WHERE ID_kapitola<>?"
                                                " GROUP BY ID_kapitola ORDER BY ID_kapitola")
                                     .arg(TSchema::Expressions(user)),
                                 {info.bigChapter});
        int sum = 0;
        while (sum < wanted && q.next()) {
            chapters << q.value(0).toInt();
            sum += q.value(1).toInt();
        }
    }
    TTeachingChoiceModel model;
    const int runs = TBenchRun::Runs(info, 5);
    const TBenchRun::TStats fill = TBenchRun::Measure(
        runs, [&](int) { model.SetChoices(TTeachingRecords::Choices(store, user, chapters)); });
    qsizetype listed = 0;
    const TBenchRun::TStats list = TBenchRun::Measure(
        runs, [&](int) { listed = TTeachingRecords::Items(store, user, model.CheckedNumbers()).size(); });
    TBenchRun::Line(QStringLiteral("check list of %1 expressions in %2 chapters")
                        .arg(model.rowCount())
                        .arg(chapters.size()),
                    fill);
    TBenchRun::Line(QStringLiteral("teaching list of %1 expressions").arg(listed), list);
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
