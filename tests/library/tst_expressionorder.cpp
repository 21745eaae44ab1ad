// The expression list read lazily in Czech order sorted by the engine: the order itself, pages beyond the
// first, the position of an expression without reading the rows before it, and the index that keeps the
// order.
#include "TTestFolder.h"
#include "data/TContentLists.h"
#include "data/TCzechCollation.h"
#include "data/TSchema.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250.h"
#include "export/TWindows1250Writer.h"
#include "library/TExpressionCsv.h"
#include "library/TExpressionModel.h"

#include <QBuffer>
#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

namespace {

// A user with one book and one chapter in it.
struct TOneChapter
{
    TTestFolder f;
    TDataStore& store = f.Store();
    int eva = f.AddUser(QStringLiteral("eva"));
    int book = f.AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    int chapter = f.AddChapter(eva, book, QStringLiteral("Lekce"));
};

struct TEntry
{
    int cislo;
    QString question;
    QString answer;
};

// The order the list has always had: Czech collation of the questions, ties by number.
QList<TEntry> Expected(QList<TEntry> entries)
{
    const QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::stable_sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
        const int c = collator.compare(a.question, b.question);
        return c != 0 ? c < 0 : a.cislo < b.cislo;
    });
    return entries;
}

QStringList Questions(const TExpressionModel& model)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.data(model.index(r, TExpressionModel::Text_otazka)).toString() + QLatin1Char('/') +
                     model.data(model.index(r, TExpressionModel::Odpoved)).toString();
    return texts;
}

} // namespace

class tst_ExpressionOrder : public QObject
{
    Q_OBJECT

private slots:
    void czechOrder_data();
    void czechOrder();
    void pagesAndRowOf_data();
    void pagesAndRowOf();
    void missingIndexIsAdded();
    void exportOrdersTiesByAnswer();
    void readsFollowTheStoreToARestoredFile();
};

void tst_ExpressionOrder::czechOrder_data()
{
    // Questions in the order they are written (answers number them); the list as it must come out.
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("expected");
    auto list = [](std::initializer_list<const char*> texts) {
        QStringList l;
        for (const char* t : texts)
            l << QString::fromUtf8(t);
        return l;
    };
    QTest::newRow("ch after h") << list({"chata", "hrad", "cibule", "ihned", "čaj"})
                                << list({"cibule/3", "čaj/5", "hrad/2", "chata/1", "ihned/4"});
    QTest::newRow("accents second to letters")
        << list({"áb", "ac", "ab", "ab"}) << list({"ab/3", "ab/4", "áb/1", "ac/2"});
    QTest::newRow("háčky are letters")
        << list({"řeka", "sůl", "rýže", "šídlo", "zima", "žába", "slon"})
        << list({"rýže/3", "řeka/1", "slon/7", "sůl/2", "šídlo/4", "zima/5", "žába/6"});
    QTest::newRow("lower case first")
        << list({"PES", "Pes", "pes", "pero"}) << list({"pero/4", "pes/3", "Pes/2", "PES/1"});
    QTest::newRow("equal questions by number")
        << list({"dům", "dům", "byt", "dům"}) << list({"byt/3", "dům/1", "dům/2", "dům/4"});
    QTest::newRow("empty question first") << list({"b", "", "a", ""}) << list({"/2", "/4", "a/3", "b/1"});
    QTest::newRow("digits as text") << list({"9", "10", "a"}) << list({"10/2", "9/1", "a/3"});
}

void tst_ExpressionOrder::czechOrder()
{
    QFETCH(QStringList, questions);
    QFETCH(QStringList, expected);
    TOneChapter library;
    auto& [f, store, eva, book, chapter] = library;
    const int other = f.AddChapter(eva, book, QStringLiteral("Jiná"));
    for (int i = 0; i < questions.size(); ++i) {
        f.AddExpression(eva, book, chapter, questions[i], QString::number(i + 1));
        f.AddExpression(eva, book, other, QStringLiteral("a"), QStringLiteral("jiná"));
    }

    TExpressionModel model;
    model.Load(store, eva, chapter);
    QCOMPARE(Questions(model), expected);
    // The collation of the engine agrees with the program's own comparison, in both directions.
    for (int i = 0; i + 1 < expected.size(); ++i) {
        const QByteArray a = expected[i].section(QLatin1Char('/'), 0, 0).toUtf8();
        const QByteArray b = expected[i + 1].section(QLatin1Char('/'), 0, 0).toUtf8();
        QVERIFY(TCzechCollation::Compare(a, b) <= 0);
        QVERIFY(TCzechCollation::Compare(b, a) >= 0);
    }
}

void tst_ExpressionOrder::pagesAndRowOf_data()
{
    // How the rows are first reached: page by page from the top, from the bottom up, or by position at
    // random.
    QTest::addColumn<QString>("walk");
    QTest::newRow("forward") << QStringLiteral("forward");
    QTest::newRow("backward") << QStringLiteral("backward");
    QTest::newRow("random") << QStringLiteral("random");
}

void tst_ExpressionOrder::pagesAndRowOf()
{
    QFETCH(QString, walk);
    TOneChapter library;
    auto& [f, store, eva, book, chapter] = library;
    const int other = f.AddChapter(eva, book, QStringLiteral("Jiná"));
    // More than three pages; runs of equal questions cross page ends, so the next page has to continue within
    // a run of ties by number.
    const QStringList stems{QStringLiteral("chléb"), QStringLiteral("hrad"),  QStringLiteral("čaj"),
                            QStringLiteral("Čára"),  QStringLiteral("cesta"), QStringLiteral("žák"),
                            QStringLiteral("zub"),   QStringLiteral("ábel"),  QStringLiteral("abeceda")};
    const int count = 3 * TExpressionModel::kPageRows + 5;
    QList<TEntry> entries;
    QRandomGenerator random(7);
    store.Transaction([&] {
        for (int i = 0; i < count; ++i) {
            const QString question = stems[random.bounded(int(stems.size()))] +
                                     (i % 3 ? QString::number(random.bounded(20)) : QString());
            const QString answer = QString::number(i);
            entries << TEntry{f.AddExpression(eva, book, chapter, question, answer), question, answer};
            if (i % 4 == 0)
                f.AddExpression(eva, book, other, question, QStringLiteral("jiná"));
        }
    });
    const QList<TEntry> expected = Expected(entries);

    TExpressionModel model;
    model.Load(store, eva, chapter);
    QCOMPARE(model.rowCount(), count);
    // Positions known before any page beyond the first is read.
    for (int at : {0, TExpressionModel::kPageRows - 1, TExpressionModel::kPageRows,
                   2 * TExpressionModel::kPageRows + 1, count - 1})
        QCOMPARE(model.RowOf(expected[at].cislo), at);

    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (walk == QLatin1String("backward"))
        std::reverse(order.begin(), order.end());
    else if (walk == QLatin1String("random"))
        std::shuffle(order.begin(), order.end(), random);
    for (int r : order) {
        const TExpressionRow* row = model.Row(r);
        QVERIFY2(row, qPrintable(QString::number(r)));
        QCOMPARE(row->cislo, expected[r].cislo);
        QCOMPARE(row->textOtazka, expected[r].question);
        QCOMPARE(row->odpoved, expected[r].answer);
        QCOMPARE(row->idKapitola, chapter);
    }
    QVERIFY(!model.Row(count));
    QCOMPARE(model.data(model.index(count - 1, TExpressionModel::Odpoved)).toString(),
             expected.last().answer);
    // Read rows and rows not read give the same positions; numbers of other chapters have none.
    for (int at : {1, TExpressionModel::kPageRows + 3, count - 2})
        QCOMPARE(model.RowOf(expected[at].cislo), at);
    const int elsewhere = f.AddExpression(eva, book, other, QStringLiteral("chléb"), QStringLiteral("jiná"));
    QCOMPARE(model.RowOf(elsewhere), -1);
    QCOMPARE(model.RowOf(elsewhere + 1000), -1);

    // A question without any text (older data) still gets a row, and every row its own position.
    store.Exec(QStringLiteral("UPDATE %1 SET Text_otazka=NULL WHERE Cislo=?").arg(TSchema::Expressions(eva)),
               {expected[200].cislo});
    model.Load(store, eva, chapter);
    QCOMPARE(model.rowCount(), count);
    QSet<int> seen;
    for (int r = count - 1; r >= 0; --r) {
        const TExpressionRow* row = model.Row(r);
        QVERIFY(row);
        seen.insert(row->cislo);
        QCOMPARE(model.RowOf(row->cislo), r);
    }
    QCOMPARE(seen.size(), count);

    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.RowOf(expected[0].cislo), -1);
}

void tst_ExpressionOrder::missingIndexIsAdded()
{
    MEMORIN_SKIP_ON_SERVER("the index is read from the file's own catalogue");
    TTestFolder f;
    TDataStore& store = f.Store();
    const int eva = f.AddUser(QStringLiteral("eva"));
    const QString index = TSchema::IndexName(TSchema::Expressions(eva), QStringLiteral("kapitola_otazka"));
    const QString exists = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=?");
    QCOMPARE(store.Scalar(exists, {index}).toInt(), 1);
    // A file of an older version: the table without it.
    store.Exec(QStringLiteral("DROP INDEX ") + index);
    QCOMPARE(store.Scalar(exists, {index}).toInt(), 0);
    store.EnsureExpressionOrderIndexes();
    QCOMPARE(store.Scalar(exists, {index}).toInt(), 1);
    // The list reads through it: no sorting of its own.
    QSqlQuery plan = store.Exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT Cislo FROM %1 WHERE ID_kapitola=?"
                                               " ORDER BY Text_otazka COLLATE CZECH, Cislo LIMIT 40")
                                    .arg(TSchema::Expressions(eva)),
                                {1});
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    QVERIFY2(steps.join(QLatin1Char(';')).contains(index), qPrintable(steps.join(QLatin1Char(';'))));
    QVERIFY2(!steps.join(QLatin1Char(';')).contains(QStringLiteral("TEMP B-TREE")),
             qPrintable(steps.join(QLatin1Char(';'))));
}

namespace {

class TSilentProgress : public TExportProgress
{
public:
    void Cover() override {}
    void Uncover() override {}
    void SetSection(const QString&) override {}
    void Restart(qint64 maximum) override { restarted = maximum; }
    void Step() override { ++steps; }
    void Complete() override {}
    qint64 restarted = -1;
    qint64 steps = 0;
};

} // namespace

void tst_ExpressionOrder::exportOrdersTiesByAnswer()
{
    // The export keeps the list's order of questions; equal questions go by their answers (Czech order), and
    // equal pairs by number, whatever their notes.
    TOneChapter library;
    auto& [f, store, eva, book, chapter] = library;
    f.AddExpression(eva, book, chapter, QStringLiteral("hrad"), QStringLiteral("castle"));
    f.AddExpression(eva, book, chapter, QStringLiteral("dům"), QStringLiteral("chata"), QStringLiteral("2"));
    f.AddExpression(eva, book, chapter, QStringLiteral("dům"), QStringLiteral("hala"));
    f.AddExpression(eva, book, chapter, QStringLiteral("dům"), QStringLiteral("chata"), QStringLiteral("3"));
    f.AddExpression(eva, book, chapter, QStringLiteral("chléb"), QStringLiteral("bread"));
    f.AddExpression(eva, book, chapter, QStringLiteral("dům"), QStringLiteral("Čtvrť"));

    TBookRow row;
    QVERIFY(TBookTable::ReadBook(store, book, row));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWindows1250Writer writer(buffer);
    TSilentProgress progress;
    QVERIFY(TExpressionCsv(store).Write(writer, row, TContentLists::ChaptersOf(store, eva, book), progress));
    // ch after h in the questions and in the answers, č after c; equal pairs by number (their notes).
    const QString expected = QStringLiteral("dům;Čtvrť;;ne;ne;;\r\n"
                                            "dům;hala;;ne;ne;;\r\n"
                                            "dům;chata;2;ne;ne;;\r\n"
                                            "dům;chata;3;ne;ne;;\r\n"
                                            "hrad;castle;;ne;ne;;\r\n"
                                            "chléb;bread;;ne;ne;;\r\n");
    const QByteArray written = buffer.data();
    QVERIFY2(written.endsWith(TWindows1250::Encode(expected)), written.constData());
    QCOMPARE(progress.restarted, 6);
    QCOMPARE(progress.steps, 6);
}

void tst_ExpressionOrder::readsFollowTheStoreToARestoredFile()
{
    // The list and the export keep their statements prepared on the store's connection; a restore closes it
    // and opens the copy: they must read the copy, and the old connection must really be closed.
    MEMORIN_SKIP_ON_SERVER("a restore puts a copy of the file in place");
    TOneChapter library;
    auto& [f, store, eva, book, chapter] = library;
    f.AddExpression(eva, book, chapter, QStringLiteral("hrad"), QStringLiteral("castle"));
    const QString copy = f.Path(QStringLiteral("kopie.db"));
    store.Exec(QStringLiteral("VACUUM INTO ?"), {copy});
    f.AddExpression(eva, book, chapter, QStringLiteral("dům"), QStringLiteral("house"));

    TBookRow row;
    QVERIFY(TBookTable::ReadBook(store, book, row));
    const auto exported = [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TWindows1250Writer writer(buffer);
        TSilentProgress progress;
        if (!TExpressionCsv(store).Write(writer, row, TContentLists::ChaptersOf(store, eva, book), progress))
            return QByteArray("failed");
        return buffer.data();
    };
    TExpressionModel model;
    model.Load(store, eva, chapter);
    QCOMPARE(Questions(model), QStringList({QStringLiteral("dům/house"), QStringLiteral("hrad/castle")}));
    QVERIFY(exported().contains("house"));

    // Closed, nothing holds the file: the engine removes its journal only when its last connection closes.
    store.Close();
    QVERIFY(!QFileInfo::exists(store.DatabasePath() + QStringLiteral("-wal")));
    QVERIFY(store.Open());
    QString keptAs;
    QVERIFY(store.RestoreFrom(copy, &keptAs));
    model.Load(store, eva, chapter);
    QCOMPARE(Questions(model), QStringList({QStringLiteral("hrad/castle")}));
    const QByteArray afterRestore = exported();
    QVERIFY2(afterRestore.contains("castle") && !afterRestore.contains("house"), afterRestore.constData());
}

QTEST_GUILESS_MAIN(tst_ExpressionOrder)
#include "tst_expressionorder.moc"
