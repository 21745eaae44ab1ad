// Times the statements of smart testing on the heavy learner's library: the due count of all their chapters,
// the copy of the due expressions into temp (about 10,000 on the large set), temp read in the order of
// asking, and one schedule update committed; beside each, the same statements in the sqlite3 program. It
// writes into the database: run it on a copy. Usage: bench_smart <folder made by bench_generate>
#include "TBenchRun.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "smart/TSmartRecorder.h"
#include "smart/TSmartSelection.h"
#include "testing/TTestSelection.h"

namespace {

// Joins the chapter numbers with commas for an SQL IN list, so {3, 7} becomes "3,7"; an empty list
// gives an empty string.
QString Joined(const QList<int>& chapters)
{
    QStringList list;
    for (int c : chapters)
        list << QString::number(c);
    return list.join(QLatin1Char(','));
}

} // namespace

// Each step is timed through the program's own calls with TBenchRun::Measure and, where a script
// is built, beside it through cli with the matching SQL statements, so both columns land on one
// line of the report.
static int Run(const TBenchData::TInfo& info, const QString& /*folder*/, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int user = info.heavyUser;
    const QString table = TSchema::Expressions(user);
    const QDate today = TBenchData::Today();
    const QString day = today.toString(Qt::ISODate);
    TBenchRun::Header("Smart testing", info);

    // Every chapter of the learner, in number order, so the due count below and the loop that
    // picks chapters see them in a fixed order.
    QList<int> all;
    {
        QSqlQuery q =
            store.Exec(QStringLiteral("SELECT Cislo FROM %1 ORDER BY Cislo").arg(TSchema::Chapters(user)));
        while (q.next())
            all << q.value(0).toInt();
    }
    int due = 0;
    const int runs = TBenchRun::Runs(info, 21);
    const TBenchRun::TStats dueMs =
        TBenchRun::Measure(runs, [&](int) { due = TSmartSelection::DueCount(store, user, all, today); });
    const TSqlDialect& d = store.Dialect();
    // A NULL Priste becomes 1970-01-01, which is never later than today, so expressions that were
    // never scheduled count as due in the sqlite3 statements.
    const QString next = QStringLiteral("COALESCE(%1,'1970-01-01')").arg(d.AsDate(QStringLiteral("Priste")));
    const TBenchRun::TStats dueCli =
        cli.Time({QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kapitola IN (%2) AND %3<='%4';")
                      .arg(table, Joined(all), next, day)},
                 runs);
    TBenchRun::Line(QStringLiteral("due count of %1 chapters: %2 due").arg(all.size()).arg(due), dueMs,
                    dueCli);

    // Chapters other than the big one until about 10,000 are due (on the tiny set all of them).
    QList<int> chosen;
    {
        // On any set other than the large one the target of 1,000,000 is not reached, so every
        // chapter except the big one is chosen.
        const int wanted = info.size == TBenchData::TSize::Large ? 10'000 : 1'000'000;
        int sum = 0;
        for (int c : all) {
            if (c == info.bigChapter)
                continue;
            chosen << c;
            // The count is taken again over the whole list each time, so sum is the running total;
            // the last chapter added can push it past wanted, for example 9,400 plus 1,200 due
            // stops at 10,600.
            sum = TSmartSelection::DueCount(store, user, chosen, today);
            if (sum >= wanted)
                break;
        }
    }
    int copied = 0;
    const TBenchRun::TStats fill = TBenchRun::Measure(
        runs, [&](int) { copied = TSmartSelection::FillTemp(store, user, chosen, today); });
    // The sqlite3 script for the copy: the temp table dropped and made again, then filled with the
    // due rows, with NULL texts turned into empty strings and Uroven clamped to 0..7.
    const QStringList fillSql{
        QStringLiteral("DROP TABLE IF EXISTS %1;").arg(d.TemporaryTable(TSchema::Temp())),
        TSchema::CreateTemp(true, d).first() + QLatin1Char(';'),
        QStringLiteral(
            "INSERT INTO temp (Cislo, ID_kapitola, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, Uroven,"
            " Priste) SELECT Cislo, ID_kapitola, COALESCE(Text_otazka,''), COALESCE(Odpoved,''),"
            " COALESCE(Poznamka,''), COALESCE(Zvuk,''), COALESCE(Obrazek,''), %4, %3 FROM %1 WHERE"
            " ID_kapitola IN (%2) AND %3<='%5';")
            .arg(table, Joined(chosen), next, d.Clamped(QStringLiteral("Uroven"), 0, 7), day)};
    TBenchRun::Line(
        QStringLiteral("due expressions copied into temp: %1 of %2 chapters").arg(copied).arg(chosen.size()),
        fill, cli.Time(fillSql, runs));

    QVector<TTestItem> items;
    const TBenchRun::TStats read =
        TBenchRun::Measure(TBenchRun::Runs(info, 11), [&](int) { items = TSmartSelection::ReadTemp(store); });
    // The fill script goes with the read, since the sqlite3 session has to make and fill its own
    // temp before it can read it.
    TBenchRun::Line(
        QStringLiteral("temp read in the order of asking"), read,
        cli.Time({QStringLiteral("SELECT Cislo,Text_otazka,Odpoved,Zvuk,Obrazek,ID_kapitola,Poznamka,"
                                 "Priste,Uroven FROM temp ORDER BY Uroven,Priste,Cislo;")},
                 TBenchRun::Runs(info, 11), fillSql.join(QLatin1Char('\n'))));
    // No due expressions leaves nothing to record, and items[i % items.size()] below would divide
    // by zero.
    if (items.isEmpty())
        return 1;

    TSmartRecorder recorder(store, user);
    TAnswerVerdict verdict;
    const int updates = TBenchRun::Runs(info, 1001);
    // Every third answer (i = 0, 3, 6, ...) is wrong and the others are right, cycling through the
    // items read from temp.
    const TBenchRun::TStats update = TBenchRun::Measure(updates, [&](int i) {
        verdict.Correct = i % 3 != 0;
        recorder.Record(items[i % items.size()], verdict, today);
    });
    QList<QStringList> updateSql;
    // One BEGIN, UPDATE, COMMIT script per update, timed as separate runs; the level cycles 0..7
    // and the next date is three days on.
    for (int i = 0; i < updates; ++i)
        updateSql << QStringList{d.Begin() + QLatin1Char(';'),
                                 QStringLiteral("UPDATE %1 SET Uroven=%2, Priste='%3' WHERE Cislo=%4;")
                                     .arg(table)
                                     .arg(i % 8)
                                     .arg(today.addDays(3).toString(Qt::ISODate))
                                     .arg(items[i % items.size()].cislo),
                                 QStringLiteral("COMMIT;")};
    // With the file engine the sqlite3 runs use synchronous=NORMAL; with a server the prefix is
    // left empty.
    TBenchRun::Line(
        QStringLiteral("one schedule update committed"), update,
        cli.TimeRuns(updateSql, cli.IsServer() ? QString() : QStringLiteral("PRAGMA synchronous=NORMAL;")));
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
