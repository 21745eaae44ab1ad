// The database server stops in the middle of a test and starts again: the program goes on without a new
// start, every answer is stored exactly once (the one given while the server was away as soon as it is
// back), the counters equal the log, and the log file says why answers were refused. The test runs a server
// of its own (the shared test server must not stop under the other tests), on the port after the shared
// one's by ten.

#include "TTestFolder.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "questions/TAnswerChecker.h"
#include "questions/TAnswerLog.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

constexpr int kExpressions = 10;
constexpr int kAnswers = 60;
constexpr int kStopBefore = 20;  // the answer during which the server is away
constexpr int kTriesWhileAway = 3;
const QDate kToday(2026, 12, 15);

// Runs the test server script; its output (the settings line after a start), none on failure.
std::optional<QString> Script(const QStringList& arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("bash"), QStringList{QStringLiteral(MEMORIN_SCRIPTS "/pg-test-server.sh")} + arguments);
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return {};
    return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
}

} // namespace

class tst_LostServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersSurviveAStoppedServer();
};

void tst_LostServer::answersSurviveAStoppedServer()
{
    const auto shared = TTestFolder::ServerFromEnvironment();
    if (!shared)
        QSKIP("a server of its own is started in the pass on the PostgreSQL server only");
    QTemporaryDir place;
    QVERIFY(place.isValid());
    // The server runs as another system user when the test runs as root: it must reach its folder.
    QFile::setPermissions(place.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ExeGroup | QFileDevice::ExeOther);
    const QString serverFolder = place.filePath(QStringLiteral("pg"));
    const QString port = QString::number(shared->port + 10);
    // Durable: a server started again from the same folder keeps its data.
    const std::optional<QString> settings =
        Script({QStringLiteral("start"), serverFolder, port, QStringLiteral("--durable")});
    QVERIFY2(settings, "the test's own server did not start");
    const QByteArray sharedSettings = qgetenv(TTestFolder::kServerVariable);
    qputenv(TTestFolder::kServerVariable, settings->toUtf8());
    struct TRestore
    {
        QString folder;
        QByteArray settings;
        ~TRestore()
        {
            qputenv(TTestFolder::kServerVariable, settings);
            Script({QStringLiteral("stop"), folder});
        }
    } restore{serverFolder, sharedSettings};

    TTestFolder folder;
    // A failure while the server is away starts it again, so that the folder's schema can be dropped.
    struct TStartAgain
    {
        const QString& folder;
        const QString& port;
        bool stopped = false;
        ~TStartAgain()
        {
            if (stopped)
                Script({QStringLiteral("start"), folder, port, QStringLiteral("--durable")});
        }
    } startAgain{serverFolder, port};
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int book = folder.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = folder.AddChapter(eva, book, QStringLiteral("Lekce"));
    for (int i = 1; i <= kExpressions; ++i)
        folder.AddExpression(eva, book, chapter, QStringLiteral("q%1").arg(i), QStringLiteral("a%1").arg(i));
    TDataStore& store = folder.Store();
    TAnswerLog log(store, eva, eva, book);

    int refused = 0;
    for (int i = 0; i < kAnswers; ++i) {
        TTestItem item;
        item.cislo = i % kExpressions + 1;
        item.idKapitola = chapter;
        TAnswerVerdict verdict;
        verdict.Correct = i % 3 != 0;
        if (i == kStopBefore) {
            QVERIFY(Script({QStringLiteral("stop"), serverFolder, QStringLiteral("--keep")}));
            startAgain.stopped = true;
            // The answer is refused, and refused again, while the server is away: nothing half stored.
            for (int t = 0; t < kTriesWhileAway; ++t) {
                try {
                    log.Record(item, verdict, kToday);
                    QFAIL("an answer was taken while the server was stopped");
                } catch (const TDataError& e) {
                    QCOMPARE(e.Fault(), TDataFault::Disconnected);
                    QVERIFY(e.Message().startsWith(QStringLiteral("Databázový server neodpovídá.")));
                    ++refused;
                }
            }
            QVERIFY(Script({QStringLiteral("start"), serverFolder, port, QStringLiteral("--durable")}));
            startAgain.stopped = false;
        }
        // Given again once the server is back: stored on the connection made again, without a new start.
        log.Record(item, verdict, kToday);
    }
    QCOMPARE(refused, kTriesWhileAway);

    const QString answers = TSchema::AnswerLog(eva);
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(answers)).toInt(), kAnswers);
    int counted = 0;
    for (QSqlQuery q = store.Exec(QStringLiteral("SELECT v.Pocet_zkouseni, v.Spravne,"
                                                 " (SELECT count(*) FROM %2 z WHERE z.ID_vyraz=v.Cislo),"
                                                 " (SELECT COALESCE(SUM(z.Vedel),0) FROM %2 z WHERE z.ID_vyraz=v.Cislo)"
                                                 " FROM %1 v")
                                      .arg(TSchema::Expressions(eva), answers));
         q.next();) {
        QCOMPARE(q.value(0).toInt(), q.value(2).toInt());
        QCOMPARE(q.value(1).toInt(), q.value(3).toInt());
        counted += q.value(0).toInt();
    }
    QCOMPARE(counted, kAnswers);
    // The reason is in the log for the support.
    QFile logFile(store.LogPath());
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(logFile.readAll());
    QVERIFY(written.contains(QStringLiteral("server connection lost")));
    QVERIFY(written.contains(QStringLiteral("connected again")));
}

QTEST_GUILESS_MAIN(tst_LostServer)
#include "tst_lostserver.moc"
