// Times the statements of a test by criteria on the heavy learner's library: the wizard's candidate copy
// into temp (about 10,000 expressions on the large set), reading temp at the start of the run, drawing the
// next question, and one answer recorded and committed (log row and counters); beside each, the same
// statements in the sqlite3 program. It writes into the database: run it on a copy.
// Usage: bench_testing <folder made by bench_generate>
#include "TBenchRun.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "platform/TRandom.h"
#include "questions/TAnswerLog.h"
#include "questions/TTestRun.h"
#include "testing/TTestSelection.h"

// The data is read first and only then written: the fill and read of temp come before the answers,
// which add log rows and change counters in the expressions table.
static int Run(const TBenchData::TInfo& info, const QString& /*folder*/, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int user = info.heavyUser;
    const QString table = TSchema::Expressions(user);
    const QDate today = TBenchData::Today();
    TBenchRun::Header("A test by criteria", info);

    // Chapters of the heavy learner's ordinary books, taken until they hold 10,000 expressions (on the tiny
    // set all of them).
    TSelectionCriteria criteria;
    criteria.creator = user;
    {
        // Chapters other than the big one are taken in number order until the running count
        // reaches wanted, checked before each row, so the last chapter can overshoot it: 6,000
        // plus 5,000 stops at 11,000.
        const int wanted = info.size == TBenchData::TSize::Large ? 10'000 : 1'000'000;
        QSqlQuery q = store.Exec(QStringLiteral("SELECT ID_kapitola, count(*) FROM %1 WHERE ID_kapitola<>?"
                                                " GROUP BY ID_kapitola ORDER BY ID_kapitola")
                                     .arg(table),
                                 {info.bigChapter});
        int sum = 0;
        while (sum < wanted && q.next()) {
            criteria.chapters << q.value(0).toInt();
            sum += q.value(1).toInt();
        }
    }
    // Ranges and a date rule that keep every one of them, so that every condition is evaluated.
    criteria.ranges = true;
    criteria.successFrom = 0;
    criteria.successTo = 100;
    criteria.countFrom = 0;
    criteria.countUnlimited = true;
    criteria.both = true;
    criteria.testedBy = today;

    // Each of the 21 runs repeats the whole copy into temp; candidates keeps the count from the
    // last run.
    int candidates = 0;
    const TBenchRun::TStats fill = TBenchRun::Measure(
        TBenchRun::Runs(info, 21), [&](int) { candidates = TTestSelection::FillTemp(store, criteria); });
    QStringList chapters;
    for (int c : criteria.chapters)
        chapters << QString::number(c);
    // The sqlite3 condition for the same criteria: a NULL Posledni_zkouseni becomes 1900-01-01,
    // which is not later than today, so never-tested expressions pass the date rule, and NULL
    // success and count become 0, inside the full ranges.
    const QString where =
        QStringLiteral("ID_kapitola IN (%1) AND COALESCE(Posledni_zkouseni,'1900-01-01')<='%2' AND"
                       " ((COALESCE(Uspesnost,0)>=0 AND COALESCE(Uspesnost,0)<=100) AND"
                       " (COALESCE(Pocet_zkouseni,0)>=0))")
            .arg(chapters.join(QLatin1Char(',')), today.toString(Qt::ISODate));
    const QStringList fillSql{
        QStringLiteral("DROP TABLE IF EXISTS %1;").arg(store.Dialect().TemporaryTable(TSchema::Temp())),
        TSchema::CreateTemp(false, store.Dialect()).first() + QLatin1Char(';'),
        QStringLiteral("INSERT INTO temp (Cislo, ID_kapitola, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek)"
                       " SELECT Cislo, ID_kapitola, COALESCE(Text_otazka,''), COALESCE(Odpoved,''),"
                       " COALESCE(Poznamka,''), COALESCE(Zvuk,''), COALESCE(Obrazek,'') FROM %1 WHERE %2;")
            .arg(table, where)};
    TBenchRun::Line(QStringLiteral("candidate copy into temp: %1 expressions of %2 chapters")
                        .arg(candidates)
                        .arg(criteria.chapters.size()),
                    fill, cli.Time(fillSql, TBenchRun::Runs(info, 21)));

    QVector<TTestItem> items;
    const TBenchRun::TStats read =
        TBenchRun::Measure(TBenchRun::Runs(info, 11), [&](int) { items = TTestSelection::ReadTemp(store); });
    // The fill script is passed with the read, since the sqlite3 session must make and fill its
    // own temp before reading it.
    TBenchRun::Line(
        QStringLiteral("temp read in the order of the questions (start of the run)"), read,
        cli.Time({QStringLiteral("SELECT Cislo,Text_otazka,Odpoved,Zvuk,Obrazek,ID_kapitola,Poznamka"
                                 " FROM temp ORDER BY Text_otazka,Cislo;")},
                 TBenchRun::Runs(info, 11), fillSql.join(QLatin1Char('\n'))));
    // Without items the test run has nothing to ask, and items[i % items.size()] below would
    // divide by zero.
    if (items.isEmpty())
        return 1;

    TTestSettings settings;
    settings.user = user;
    settings.book = info.bigBook;
    settings.creator = user;
    // The run may ask about every item read from temp, so up to answers questions can be drawn.
    settings.count = int(items.size());
    // A fixed seed, so the program draws its questions from the same start on every invocation.
    TRandom random(2027);
    TAnswerLog log(store, user, user, info.bigBook);
    TTestRun run(settings, random, log);
    run.SetItems(items);
    const int answers = TBenchRun::Runs(info, 1001);
    std::vector<double> next, record;
    // The loop stops early once Next returns false, so next and record can hold fewer than answers
    // timings.
    for (int i = 0; i < answers && run.Next(); ++i) {
        QElapsedTimer t;
        t.start();
        const TQuestionView view = run.Question();
        next.push_back(double(t.nsecsElapsed()) / 1e6);
        // Odd turns type the stored answer and even turns type the question text back, so right
        // and wrong answers alternate.
        const QString typed = (i % 2) ? run.Current()->odpoved : view.question;
        // The timer is restarted so that the answer timing leaves out the question timing above.
        t.restart();
        run.Answer(typed, today);
        record.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    TBenchRun::Line(
        QStringLiteral("next question: draw among %1 and decide its presentation").arg(items.size()),
        TBenchRun::StatsOf(next));
    QList<QStringList> recordSql;
    // One transaction per answer, matching the program's record: a log row whose ID joins
    // expression, chapter and book with '#', and counters raised; with Spravne 3 of Pocet_zkouseni
    // 4 and a right answer, Uspesnost becomes (3+1)*100/(4+1) = 80.
    for (int i = 0; i < answers; ++i) {
        const TTestItem& item = items[i % items.size()];
        recordSql << QStringList{
            store.Dialect().Begin() + QLatin1Char(';'),
            QStringLiteral(
                "INSERT INTO %1 (ID_vyraz, ID_kapitola, Datum, Vedel, ID_kniha, ID) VALUES (%2, %3, '%4',"
                " %5, %6, '%2#%3#%6');")
                .arg(TSchema::AnswerLog(user))
                .arg(item.cislo)
                .arg(item.idKapitola)
                .arg(today.toString(Qt::ISODate))
                .arg(i % 2)
                .arg(info.bigBook),
            QStringLiteral(
                "UPDATE %1 SET Posledni_zkouseni='%2', Pocet_zkouseni=COALESCE(Pocet_zkouseni,0)+1,"
                " Spravne=COALESCE(Spravne,0)+%3, Uspesnost=(COALESCE(Spravne,0)+%3)*100/"
                "(COALESCE(Pocet_zkouseni,0)+1) WHERE Cislo=%4;")
                .arg(table, today.toString(Qt::ISODate))
                .arg(i % 2)
                .arg(item.cislo),
            QStringLiteral("COMMIT;")};
    }
    // With the file engine the sqlite3 runs use synchronous=NORMAL; with a server the prefix is
    // left empty.
    TBenchRun::Line(
        QStringLiteral("one answer recorded and committed (log row and counters)"),
        TBenchRun::StatsOf(record),
        cli.TimeRuns(recordSql, cli.IsServer() ? QString() : QStringLiteral("PRAGMA synchronous=NORMAL;")));
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
