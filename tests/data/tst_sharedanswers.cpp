// Two running copies of the program answer the same shared expressions at the same time: every answer is in
// the log once, and every expression's counters equal what its log rows say. Run as a test it starts itself
// twice as the two copies ("--answer <database> <schema> <count> <seed>").

#include "TTestFolder.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "questions/TAnswerChecker.h"
#include "questions/TAnswerLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <cstring>

namespace {

constexpr int kExpressions = 10;
constexpr int kUser = 1; // the first user of a fresh folder; also the creator and owner of the book
const QDate kToday(2026, 12, 15);

// How many answers the two copies give together; MEMORIN_SHARED_ANSWERS asks for more (10000, say).
int TotalAnswers()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MEMORIN_SHARED_ANSWERS", &ok);
    return ok && n > 0 ? n : 2000;
}

// One copy: count answers to the expressions 1..kExpressions in an order of its own, right or wrong at
// random.
int AnswerAsAnotherCopy(const QString& database, const QString& schema, int count, quint32 seed)
{
    std::unique_ptr<TDataStore> store;
    if (schema.isEmpty()) {
        store = std::make_unique<TDataStore>(database);
    } else {
        TServerSettings server = *TTestFolder::ServerFromEnvironment();
        server.schema = schema;
        store = std::make_unique<TDataStore>(database, server);
    }
    if (!store->Open())
        return 2;
    TAnswerLog log(*store, kUser, kUser, 1);
    QRandomGenerator random(seed);
    try {
        for (int i = 0; i < count; ++i) {
            TTestItem item;
            item.cislo = int(random.bounded(kExpressions)) + 1;
            item.idKapitola = 1;
            TAnswerVerdict verdict;
            verdict.Correct = random.bounded(2) == 1;
            log.Record(item, verdict, kToday);
        }
    } catch (const TDataError& e) {
        fprintf(stderr, "%s\n%s\n", qPrintable(e.Message()), qPrintable(e.Detail()));
        return 3;
    }
    return 0;
}

} // namespace

class tst_SharedAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoCopiesLoseNoCount();
};

void tst_SharedAnswers::twoCopiesLoseNoCount()
{
    TTestFolder folder;
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    QCOMPARE(eva, kUser);
    const int book = folder.AddBook({.title = QStringLiteral("Sdílená"), .owner = eva, .globalView = true});
    QCOMPARE(book, 1);
    const int chapter = folder.AddChapter(eva, book, QStringLiteral("Lekce"));
    for (int i = 1; i <= kExpressions; ++i)
        QCOMPARE(folder.AddExpression(eva, book, chapter, QStringLiteral("q%1").arg(i),
                                      QStringLiteral("a%1").arg(i)),
                 i);
    TDataStore& store = folder.Store();
    store.EnableSharedAccess();
    const QString schema = folder.Services().env.server ? folder.Services().env.server->schema : QString();

    const int total = TotalAnswers();
    QElapsedTimer timer;
    timer.start();
    QList<QProcess*> copies;
    for (int c = 0; c < 2; ++c) {
        auto* copy = new QProcess(this);
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--answer"), folder.Path(QStringLiteral("memorin.db")), schema,
                     QString::number(total / 2), QString::number(1000 + c)});
        copies << copy;
    }
    for (QProcess* copy : copies) {
        QVERIFY(copy->waitForFinished(300000));
        QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy->exitCode(), 0);
    }
    qInfo("%d answers by two copies in %.1f s", total, timer.elapsed() / 1000.0);

    const QString log = TSchema::AnswerLog(eva);
    const QString expressions = TSchema::Expressions(eva);
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(log)).toInt(), total);
    QSqlQuery q = store.Exec(QStringLiteral("SELECT v.Cislo, v.Pocet_zkouseni, v.Spravne, v.Uspesnost,"
                                            " (SELECT count(*) FROM %2 z WHERE z.ID_vyraz=v.Cislo),"
                                            " (SELECT COALESCE(SUM(z.Vedel),0) FROM %2 z WHERE "
                                            "z.ID_vyraz=v.Cislo) FROM %1 v ORDER BY v.Cislo")
                                 .arg(expressions, log));
    int rows = 0;
    int counted = 0;
    while (q.next()) {
        ++rows;
        const int tested = q.value(1).toInt();
        const int correct = q.value(2).toInt();
        QCOMPARE(tested, q.value(4).toInt());
        QCOMPARE(correct, q.value(5).toInt());
        QCOMPARE(q.value(3).toInt(), tested > 0 ? correct * 100 / tested : 0);
        counted += tested;
    }
    QCOMPARE(rows, kExpressions);
    QCOMPARE(counted, total);
}

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--answer") == 0) {
        QCoreApplication app(argc, argv);
        return AnswerAsAnotherCopy(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                   QString::fromLocal8Bit(argv[4]).toInt(),
                                   QString::fromLocal8Bit(argv[5]).toUInt());
    }
    QCoreApplication app(argc, argv);
    tst_SharedAnswers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedanswers.moc"
