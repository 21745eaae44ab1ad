/*
 * Builds a Tiny benchmark library with seed 7 in a temporary folder once, then checks it from
 * several sides. The folder set up by initTestCase is read by every later slot, and
 * sameSeedSameLibrary adds sibling folders b and c. The checks cover four things. Same seed gives
 * the same digest and another seed a different one. Row counts match ShapeOf. The expression
 * counters equal the aggregated answer logs. Replaying TSmartSchedule::Advance over each
 * expression's answers reproduces its stored Uroven and Priste.
 */
#include "TBenchData.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "smart/TSmartSchedule.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every row of every table, in a fixed order, as one digest.
QByteArray Digest(const QString& folder)
{
    // Opens the generated database directly; an empty result signals that it could not be opened,
    // and the caller rejects an empty digest.
    TDataStore store(folder + QStringLiteral("/memorin.db"));
    if (!store.Open(nullptr, false))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Tables are taken in name order and SQLite's own tables are skipped, so the digest does not
    // depend on creation order.
    QSqlQuery tables = store.Exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString& name : names) {
        // The table name goes into the hash too, so an empty table still counts and a row moved to
        // another table changes the digest.
        hash.addData(name.toUtf8());
        // Rows are ordered by Cislo, so every table is expected to have that column.
        QSqlQuery rows = store.Exec(QStringLiteral("SELECT * FROM %1 ORDER BY Cislo").arg(name));
        // Each value is followed by the 0x1f separator so that values "1","23" and "12","3" feed
        // different bytes, although both concatenate to "123".
        while (rows.next())
            for (int c = 0; c < rows.record().count(); ++c)
                hash.addData(rows.value(c).toString().toUtf8() + '\x1f');
    }
    return hash.result();
}

} // namespace

// QTest runs the private slots in declaration order after initTestCase; all of them read the
// library in m_folder.
class tst_BenchData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameSeedSameLibrary();
    void shape();
    void countersFollowTheLogs();
    void scheduleFollowsTheLogs();

private:
    // Holds folders a, b and c and deletes them with the test object.
    QTemporaryDir m_dir;
    QString m_folder;
};

void tst_BenchData::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("a"));
    // Seed 7 is the reference library; sameSeedSameLibrary regenerates it to compare digests.
    QVERIFY(TBenchData::Generate(m_folder, TBenchData::TSize::Tiny, 7));
}

void tst_BenchData::sameSeedSameLibrary()
{
    const QString again = m_dir.filePath(QStringLiteral("b"));
    const QString other = m_dir.filePath(QStringLiteral("c"));
    // Same size and seed in a fresh folder must produce identical rows.
    QVERIFY(TBenchData::Generate(again, TBenchData::TSize::Tiny, 7));
    // Only the seed differs here, so a matching digest would mean the seed is ignored.
    QVERIFY(TBenchData::Generate(other, TBenchData::TSize::Tiny, 8));
    const QByteArray first = Digest(m_folder);
    QVERIFY(!first.isEmpty());
    QCOMPARE(Digest(again), first);
    QVERIFY(Digest(other) != first);

    TBenchData::TInfo info;
    // ReadInfo reads back what Generate recorded in the folder: seed, size and the raw text size.
    QVERIFY(TBenchData::ReadInfo(m_folder, info));
    QCOMPARE(info.seed, quint64(7));
    QCOMPARE(info.size, TBenchData::TSize::Tiny);
    QVERIFY(info.rawTextBytes > 0);
}

void tst_BenchData::shape()
{
    const TBenchData::TShape shape = TBenchData::ShapeOf(TBenchData::TSize::Tiny);
    TDataStore store(m_folder + QStringLiteral("/memorin.db"));
    QVERIFY(store.Open(nullptr, false));
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), shape.users);
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt(), shape.books);
    // At least one globally visible and one archived book must exist, so both flag values are
    // exercised.
    QVERIFY(store.Scalar(QStringLiteral("SELECT count(*) FROM Knihy WHERE Global_view=1")).toInt() > 0);
    QVERIFY(store.Scalar(QStringLiteral("SELECT count(*) FROM Knihy WHERE Archivovana=1")).toInt() > 0);
    int expressions = 0, chapters = 0, heavy = 0, others = 0;
    // Users are numbered 1..shape.users, each with their own expression, chapter and answer-log
    // tables.
    for (int u = 1; u <= shape.users; ++u) {
        expressions +=
            store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Expressions(u))).toInt();
        chapters += store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::Chapters(u))).toInt();
        // User 1 is counted apart as the heavy learner; the others must each have
        // shape.otherAnswers rows.
        const int answers =
            store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(TSchema::AnswerLog(u))).toInt();
        (u == 1 ? heavy : others) += answers;
        // Every index the program makes is there.
        for (const QString& statement : TSchema::CreateAnswerLog(u).mid(1)) {
            // Statements after the first are taken as index creations, and the sixth
            // space-separated word (section 5) as the index name.
            const QString name = statement.section(QLatin1Char(' '), 5, 5);
            // Exactly one index of that name must exist; the name is printed when it does not.
            QVERIFY2(store.Scalar(QStringLiteral(
                                      "SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?"),
                                  {name})
                             .toInt() == 1,
                     qPrintable(name));
        }
    }
    QCOMPARE(expressions, shape.expressions);
    QCOMPARE(chapters, shape.books * shape.chaptersPerBook);
    QCOMPARE(heavy, shape.heavyAnswers);
    QCOMPARE(others, shape.otherAnswers * (shape.users - 1));
    // Chapter 1 of user 1 is the one expected to hold shape.bigChapterExpressions expressions.
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_1 WHERE ID_kapitola=1")).toInt(),
             shape.bigChapterExpressions);
    // Czech texts with diacritics, some sounds and pictures; keys that name the expression, chapter and book.
    QVERIFY(
        store.Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_1 WHERE Text_otazka GLOB '*[ěščřžýáíéůú]*'"))
            .toInt() > 0);
    QVERIFY(
        store.Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_1 WHERE Zvuk<>'' OR Obrazek<>''")).toInt() >
        0);
    // ID must be Cislo, ID_kapitola and ID_kniha joined by '#', e.g. expression 5 of chapter 2 in
    // book 3 gives "5#2#3".
    QCOMPARE(store
                 .Scalar(QStringLiteral(
                     "SELECT count(*) FROM Vyrazy_1 WHERE ID<>Cislo||'#'||ID_kapitola||'#'||ID_kniha"))
                 .toInt(),
             0);
}

void tst_BenchData::countersFollowTheLogs()
{
    const TBenchData::TShape shape = TBenchData::ShapeOf(TBenchData::TSize::Tiny);
    TDataStore store(m_folder + QStringLiteral("/memorin.db"));
    QVERIFY(store.Open(nullptr, false));
    // All logs together, per creator's expression: counters, success and the last day.
    QStringList logs;
    for (int u = 1; u <= shape.users; ++u)
        logs << QStringLiteral("SELECT ID_vyraz, ID_kniha, Datum, Vedel FROM %1").arg(TSchema::AnswerLog(u));
    // Every user's log is pooled, because an expression of one creator can be answered in any
    // user's log; rows are matched by ID_vyraz and ID_kniha.
    store.Exec(QStringLiteral("CREATE TEMP TABLE alllogs AS ") + logs.join(QStringLiteral(" UNION ALL ")));
    int answered = 0;
    for (int creator = 1; creator <= shape.users; ++creator) {
        const QString table = TSchema::Expressions(creator);
        // The left join compares unanswered expressions with 0 and '1900-01-01'. Uspesnost uses
        // integer division, e.g. 2 of 3 correct gives 200/3 = 66.
        const int wrong =
            store
                .Scalar(QStringLiteral(
                            "SELECT count(*) FROM %1 v LEFT JOIN (SELECT ID_vyraz, ID_kniha, count(*) AS n,"
                            " sum(Vedel) AS r, max(Datum) AS d FROM alllogs GROUP BY ID_vyraz, ID_kniha) l"
                            " ON l.ID_vyraz=v.Cislo AND l.ID_kniha=v.ID_kniha"
                            " WHERE v.Pocet_zkouseni<>COALESCE(l.n,0) OR v.Spravne<>COALESCE(l.r,0)"
                            " OR v.Uspesnost<>COALESCE(l.r*100/l.n,0)"
                            " OR v.Posledni_zkouseni<>COALESCE(l.d,'1900-01-01')")
                            .arg(table))
                .toInt();
        QCOMPARE(wrong, 0);
        // Counts answered expressions so the zero-mismatch result cannot come from an empty
        // library.
        answered +=
            store.Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Pocet_zkouseni>0").arg(table)).toInt();
    }
    QVERIFY(answered > 0);
}

void tst_BenchData::scheduleFollowsTheLogs()
{
    // The level and next date of every answered expression of creator 1 are the schedule replayed over its
    // answers in order (the heavy learner's and the others' logs together).
    TDataStore store(m_folder + QStringLiteral("/memorin.db"));
    QVERIFY(store.Open(nullptr, false));
    const TBenchData::TShape shape = TBenchData::ShapeOf(TBenchData::TSize::Tiny);
    // The user number and Cislo are added so answers on the same Datum are replayed in a fixed
    // order: by user, then by row.
    QStringList logs;
    for (int u = 1; u <= shape.users; ++u)
        logs << QStringLiteral("SELECT ID_vyraz, ID_kniha, Datum, Vedel, %1 AS u, Cislo FROM %2")
                    .arg(u)
                    .arg(TSchema::AnswerLog(u));
    QSqlQuery expressions = store.Exec(
        QStringLiteral("SELECT Cislo, ID_kniha, Uroven, Priste FROM Vyrazy_1 WHERE Pocet_zkouseni>0"));
    int checked = 0;
    while (expressions.next()) {
        QSqlQuery answers =
            store.Exec(QStringLiteral("SELECT Datum, Vedel FROM (%1) WHERE ID_vyraz=? AND ID_kniha=?"
                                      " ORDER BY Datum, u, Cislo")
                           .arg(logs.join(QStringLiteral(" UNION ALL "))),
                       {expressions.value(0), expressions.value(1)});
        // A default TSmartState is the starting point before any answer.
        TSmartState state;
        while (answers.next()) {
            // Advance takes the current level, whether Vedel is nonzero and the date; when it
            // returns no value the state stays as it was.
            if (const auto next = TSmartSchedule::Advance(state.Level, answers.value(1).toInt() != 0,
                                                          answers.value(0).toDate()))
                state = *next;
        }
        QCOMPARE(expressions.value(2).toInt(), state.Level);
        QCOMPARE(expressions.value(3).toDate(), state.Next);
        ++checked;
    }
    // More than 10 expressions must have been replayed, so the check is not nearly vacuous.
    QVERIFY(checked > 10);
}

QTEST_GUILESS_MAIN(tst_BenchData)
#include "tst_benchdata.moc"
