// Times the statements of a test on a large library: filling temp with the step-2 candidates, recording one
// answer (log row and counters, committed), and drawing and putting the next question. It also writes the
// same statements as a script for the sqlite3 program, to run on the same file for comparison. Usage:
// bench_testing [folder]   (default: a throw-away folder; give one to keep the file and the script)
//   then: sqlite3 <folder>/memorin.db < <folder>/same_statements.sql

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "platform/TRandom.h"
#include "questions/TAnswerLog.h"
#include "questions/TTestRun.h"
#include "testing/TTestSelection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kExpressions = 500'000;
constexpr int kChapterSize = 1'000; // 500 chapters
constexpr int kLogRows = 2'000'000;
constexpr int kCandidateChapters = 10; // 10 chapters of 1,000: 10,000 candidates

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// The library: expressions with counters and dates spread over their ranges, and an answer log, each made by
// one statement.
void Generate(TDataStore& store, int user, int book)
{
    const QString expressions = TSchema::Expressions(user);
    store.Exec(QStringLiteral("INSERT INTO %1 (Cislo, Nazev_kapitola, ID_kniha)"
                              " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                              " SELECT i, 'Kapitola ' || i, ? FROM n")
                   .arg(TSchema::Chapters(user)),
               {kExpressions / kChapterSize, book});
    store.Exec(
        QStringLiteral(
            "INSERT INTO %1 (Text_otazka, Odpoved, Poznamka, ID_kapitola, ID_kniha, ID,"
            " Posledni_zkouseni, Pocet_zkouseni, Spravne, Uspesnost, Uroven, Priste)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
            " SELECT 'otázka ' || ((i * 7919) % ?), 'odpověď ' || i, '', (i - 1) / ? + 1, ?,"
            " i || '#' || ((i - 1) / ? + 1) || '#' || ?,"
            " CASE WHEN i % 3 = 0 THEN '1900-01-01' ELSE date('2026-12-15', '-' || (i % 400) || ' days') END,"
            " i % 21, (i % 21) / 2, CASE WHEN i % 21 = 0 THEN 0 ELSE ((i % 21) / 2) * 100 / (i % 21) END,"
            " 0, '2026-12-16' FROM n")
            .arg(expressions),
        {kExpressions, kExpressions, kChapterSize, book, kChapterSize, book});
    store.Exec(
        QStringLiteral(
            "INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
            " SELECT (i % ?) + 1, ((i % ?) / ?) + 1, ?, date('2026-12-15', '-' || (i % 700) || ' days'),"
            " i % 2, ((i % ?) + 1) || '#' || (((i % ?) / ?) + 1) || '#' || ? FROM n")
            .arg(TSchema::AnswerLog(user)),
        {kLogRows, kExpressions, kExpressions, kChapterSize, book, kExpressions, kExpressions, kChapterSize,
         book});
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/memorin.db");
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));

    TDataStore store(path);
    if (!store.Open()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    store.CreateUsersTable();
    store.CreateBooksTable();
    const int user = TUserAccounts(store).Add(QStringLiteral("Eva"), QString());
    const int book =
        store
            .Exec(
                QStringLiteral("INSERT INTO Knihy (Nazev_kniha, Uzivatel, ID_user, Text_otazka, Archivovana)"
                               " VALUES ('Velká kniha', ?, ?, 1, 0)"),
                {user, user})
            .lastInsertId()
            .toInt();
    QElapsedTimer t;
    t.start();
    Generate(store, user, book);
    std::printf("generated %d expressions and %d log rows in %.1f s\n", kExpressions, kLogRows, Ms(t) / 1000);

    // Step 2 of the wizard over ten chapters, with ranges and a date rule that keep every one of them.
    TSelectionCriteria criteria;
    criteria.creator = user;
    for (int c = 1; c <= kCandidateChapters; ++c)
        criteria.chapters << c * 37;
    criteria.ranges = true;
    criteria.successFrom = 0;
    criteria.successTo = 100;
    criteria.countFrom = 0;
    criteria.countTo = 20;
    criteria.both = true;
    criteria.testedBy = QDate(2026, 12, 15);

    std::vector<double> fill;
    int candidates = 0;
    for (int run = 0; run < 21; ++run) {
        t.restart();
        candidates = TTestSelection::FillTemp(store, criteria);
        fill.push_back(Ms(t));
    }
    std::printf(
        "fill temp with %d candidates (drop, create, one INSERT ... SELECT): median %.2f ms, max %.2f ms\n",
        candidates, Median(fill), *std::max_element(fill.begin(), fill.end()));

    t.restart();
    QVector<TTestItem> items = TTestSelection::ReadTemp(store);
    std::printf("read temp ordered by question (start of the run, once): %.2f ms for %lld rows\n", Ms(t),
                static_cast<long long>(items.size()));

    TTestSettings settings;
    settings.user = user;
    settings.book = book;
    settings.creator = user;
    settings.count = int(items.size());
    TRandom random(2027);
    TAnswerLog log(store, user, user, book);
    TTestRun run(settings, random, log);
    run.SetItems(items);
    std::vector<double> next;
    std::vector<double> record;
    const QDate today(2026, 12, 15);
    for (int i = 0; i < 2000; ++i) {
        t.restart();
        run.Next();
        const TQuestionView view = run.Question();
        next.push_back(Ms(t));
        const QString typed = (i % 2) ? run.Current()->odpoved : view.question;
        t.restart();
        run.Answer(typed, today);
        record.push_back(Ms(t));
    }
    std::printf(
        "next question (draw among up to %d and decide its presentation): median %.4f ms, max %.3f ms\n",
        candidates, Median(next), *std::max_element(next.begin(), next.end()));
    std::printf(
        "one answer recorded and committed (log row and counters, WAL): median %.3f ms, max %.2f ms\n",
        Median(record), *std::max_element(record.begin(), record.end()));

    // The same statements for the sqlite3 program, with the values written in.
    QStringList chapters;
    for (int c : criteria.chapters)
        chapters << QString::number(c);
    const QString where =
        QStringLiteral("ID_kapitola IN (%1) AND COALESCE(Posledni_zkouseni,'1900-01-01')<='2026-12-15' AND"
                       " ((COALESCE(Uspesnost,0)>=0 AND COALESCE(Uspesnost,0)<=100) AND"
                       " (COALESCE(Pocet_zkouseni,0)>=0 AND COALESCE(Pocet_zkouseni,0)<=20))")
            .arg(chapters.join(QLatin1Char(',')));
    QString script = QStringLiteral(".timer on\nPRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\n");
    for (int i = 0; i < 3; ++i)
        script +=
            QStringLiteral("DROP TABLE IF EXISTS temp.temp;\n") + TSchema::CreateTemp(false).first() +
            QStringLiteral(
                ";\nINSERT INTO temp (Cislo, ID_kapitola, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek)"
                " SELECT Cislo, ID_kapitola, COALESCE(Text_otazka,''), COALESCE(Odpoved,''),"
                " COALESCE(Poznamka,''), COALESCE(Zvuk,''), COALESCE(Obrazek,'') FROM %1 WHERE %2;\n")
                .arg(TSchema::Expressions(user), where);
    script += QStringLiteral(
        ".output /dev/null\nSELECT Cislo,Text_otazka,Odpoved,Zvuk,Obrazek,ID_kapitola,Poznamka FROM"
        " temp ORDER BY Text_otazka,Cislo;\n.output stdout\n");
    for (int i = 0; i < 3; ++i) {
        const int cislo = items[i].cislo;
        script +=
            QStringLiteral(
                "BEGIN IMMEDIATE;\nINSERT INTO %1 (ID_vyraz, ID_kapitola, Datum, Vedel, ID_kniha, ID)"
                " VALUES (%2, %3, '2026-12-15', 1, %4, '%2#%3#%4');\n"
                "UPDATE %5 SET Posledni_zkouseni='2026-12-15', Pocet_zkouseni=COALESCE(Pocet_zkouseni,0)+1,"
                " Spravne=COALESCE(Spravne,0)+1, Uspesnost=(COALESCE(Spravne,0)+1)*100/"
                "(COALESCE(Pocet_zkouseni,0)+1) WHERE Cislo=%2;\nCOMMIT;\n")
                .arg(TSchema::AnswerLog(user))
                .arg(cislo)
                .arg(items[i].idKapitola)
                .arg(book)
                .arg(TSchema::Expressions(user));
    }
    QFile file(folder + QStringLiteral("/same_statements.sql"));
    if (file.open(QIODevice::WriteOnly))
        file.write(script.toUtf8());
    std::printf("same statements for the sqlite3 program: %s\n", qPrintable(file.fileName()));
    return 0;
}
