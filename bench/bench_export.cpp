// Times the export of 100,000 expressions (100 chapters of 1,000) to CSV against the sqlite3 program writing
// the same rows with -csv. Uses the database of bench_statistics (run that first). Usage: bench_export
// [folder]

#include "data/TContentLists.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "export/TCsvDestination.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250Writer.h"
#include "library/TExpressionCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Counts what a progress window would show.
class TCountingProgress : public TExportProgress
{
public:
    void Cover() override {}
    void Uncover() override {}
    void SetSection(const QString&) override {}
    void Restart(qint64) override {}
    void Step() override { ++steps; }
    void Complete() override {}
    qint64 steps = 0;
};

// Processor time of this process, or of its finished children: on a shared machine the clock alone says
// little.
double CpuMillis(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir::tempPath() + QStringLiteral("/memorin_bench_stats");
    const QString path = folder + QStringLiteral("/memorin.db");
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "run bench_statistics %s first\n", qPrintable(folder));
        return 1;
    }
    TDataStore store(path);
    store.Open();
    TBookRow book;
    TBookTable::ReadBook(store, 1, book);
    // Four books of creator 1: 100 chapters of 1,000 expressions.
    QVector<TChapterEntry> chapters;
    for (int b = 1; b <= 4; ++b)
        chapters += TContentLists::ChaptersOf(store, 1, b);
    const QString target = folder + QStringLiteral("/vyrazy.csv");
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));

    double best = 1e9;
    double plain = 1e9;
    double bestCpu = 1e9;
    double plainCpu = 1e9;
    qint64 rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        const double cpu = CpuMillis(RUSAGE_SELF);
        timer.start();
        QSaveFile file(target);
        file.open(QIODevice::WriteOnly);
        TWindows1250Writer writer(file);
        TCountingProgress progress;
        TExpressionCsv(store).Write(writer, book, chapters, progress);
        TCsvDestination::Commit(file);
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        bestCpu = std::min(bestCpu, CpuMillis(RUSAGE_SELF) - cpu);
        rows = progress.steps;

        if (!sqlite3.isEmpty()) {
            QProcess process;
            process.setStandardOutputFile(folder + QStringLiteral("/plain.csv"));
            const double childCpu = CpuMillis(RUSAGE_CHILDREN);
            timer.start();
            process.start(sqlite3, {QStringLiteral("-csv"), path,
                                    QStringLiteral(
                                        "SELECT Text_otazka, Odpoved, Poznamka, Zvuk<>'', Obrazek<>'' FROM %1"
                                        " WHERE ID_kniha BETWEEN 1 AND 4 ORDER BY ID_kapitola, Text_otazka,"
                                        " Odpoved")
                                        .arg(TSchema::Expressions(1))});
            process.waitForFinished(-1);
            plain = std::min(plain, static_cast<double>(timer.nsecsElapsed()) / 1e6);
            plainCpu = std::min(plainCpu, CpuMillis(RUSAGE_CHILDREN) - childCpu);
        }
    }
    std::printf("export of %lld expressions in %d chapters: %.1f ms (processor %.1f ms); sqlite3 -csv of the "
                "same rows:"
                " %.1f ms (processor %.1f ms); ratio %.2f (processor %.2f)\n",
                static_cast<long long>(rows), static_cast<int>(chapters.size()), best, bestCpu, plain,
                plainCpu, best / plain, bestCpu / plainCpu);
    return 0;
}
