// Two running copies of the program answering the same shared book at the same time: Anna her own book,
// Bohouš the book Anna shares. Every answer is kept, every counter equals the logs, and no copy ever tells
// its person that the database is locked.
#include "TCrashCheck.h"
#include "data/TDataStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_TwoCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersOfTwoCopiesAreAllKept();
};

namespace {

constexpr int kAnswersEach = 5000;

bool RunDriver(const QStringList& arguments)
{
    QProcess driver;
    driver.start(QStringLiteral(CRASHDRIVER), arguments);
    return driver.waitForFinished(60000) && driver.exitStatus() == QProcess::NormalExit &&
           driver.exitCode() == 0;
}

} // namespace

void tst_TwoCopies::answersOfTwoCopiesAreAllKept()
{
    QTemporaryDir folder;
    QVERIFY(RunDriver({QStringLiteral("--init"), folder.path()}));

    QProcess copies[2];
    for (int user = 1; user <= 2; ++user)
        copies[user - 1].start(QStringLiteral(CRASHDRIVER),
                               {QStringLiteral("--answers"), folder.path(), QString::number(user),
                                QString::number(kAnswersEach), QString::number(user)});
    for (QProcess& copy : copies) {
        QVERIFY(copy.waitForFinished(300000));
        const QString said = QString::fromUtf8(copy.readAllStandardOutput() + copy.readAllStandardError());
        qInfo("%s", qPrintable(said.trimmed()));
        QVERIFY2(copy.exitCode() == 0, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("locked"), Qt::CaseInsensitive), qPrintable(said));
        QVERIFY(said.contains(QStringLiteral("%1 answers recorded, 0 refused").arg(kAnswersEach)));
    }

    TCrashCheck::Figures figures;
    QCOMPARE(TCrashCheck::Check(folder.path(), &figures), QStringList());
    QCOMPARE(figures.logRows, 2 * kAnswersEach);
    TDataStore store(folder.path() + QStringLiteral("/memorin.db"));
    QVERIFY(store.Open());
    for (int user = 1; user <= 2; ++user)
        QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Zkouseni_%1").arg(user)).toInt(),
                 kAnswersEach);
    QCOMPARE(store.Scalar(QStringLiteral("SELECT sum(Pocet_zkouseni) FROM Vyrazy_1")).toInt(),
             2 * kAnswersEach);
}

QTEST_MAIN(tst_TwoCopies)
#include "tst_twocopies.moc"
