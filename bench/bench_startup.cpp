// Times start-up to the start window against an empty Qt Widgets program showing one window, started in
// turn in the same run: wall time of the whole process and its peak memory. The program runs in a copy of its
// program folder holding the generated database. Usage:
//   bench_startup <memorin> <bench_emptywindow> <folder made by bench_generate> <scratch folder> [runs]
#include "TBenchRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TStart
{
    double millis = 0;
    double megabytes = 0;
    int status = -1;
};

// Starts the program in its folder with MEMORIN_QUIT_WHEN_SHOWN set and waits for it to end.
TStart StartOnce(const QString& program, const QString& workingFolder)
{
    TStart start;
    const QByteArray exe = QFile::encodeName(program);
    const QByteArray dir = QFile::encodeName(workingFolder);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.constData()) != 0)
            _exit(126);
        setenv("MEMORIN_QUIT_WHEN_SHOWN", "1", 1);
        char* const argv[] = {const_cast<char*>(exe.constData()), nullptr};
        execv(exe.constData(), argv);
        _exit(127);
    }
    if (pid < 0)
        return start;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    start.millis = double(timer.nsecsElapsed()) / 1e6;
    start.megabytes = double(usage.ru_maxrss) / 1024.0;
    start.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return start;
}

// A copy of the program folder (the executable and the files supplied with it) with the generated database.
bool MakeProgramFolder(const QString& memorin, const QString& data, const QString& target)
{
    QDir(target).removeRecursively();
    const QString source = QFileInfo(memorin).absolutePath();
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(source).relativeFilePath(file);
        const QString first = relative.section(QLatin1Char('/'), 0, 0);
        if (relative.startsWith(QLatin1String("memorin.db")) || relative == QLatin1String("Options.ini") ||
            first == QLatin1String("Backup") || first == QLatin1String("settings") ||
            first == QLatin1String("config_db") || first == QLatin1String("tmp") ||
            relative == QLatin1String("memorin.log"))
            continue;
        QDir().mkpath(QFileInfo(target + QLatin1Char('/') + relative).absolutePath());
        if (!QFile::copy(file, target + QLatin1Char('/') + relative))
            return false;
        QFile::setPermissions(target + QLatin1Char('/') + relative, QFile::permissions(file));
    }
    return QFile::copy(data + QStringLiteral("/memorin.db"), target + QStringLiteral("/memorin.db"));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s <memorin> <bench_emptywindow> <data folder> <scratch folder> [runs]\n",
                     argv[0]);
        return 2;
    }
    const QString memorin = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString empty = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString data = QString::fromLocal8Bit(argv[3]);
    const QString scratch = QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath();
    TBenchData::TInfo info;
    if (!TBenchData::ReadInfo(data, info)) {
        std::fprintf(stderr, "%s holds no library made by bench_generate\n", argv[3]);
        return 1;
    }
    const int runs = argc > 5 ? std::max(1, QString::fromLocal8Bit(argv[5]).toInt()) : 21;
    const QString folder = scratch + QStringLiteral("/program");
    if (!MakeProgramFolder(memorin, data, folder)) {
        std::fprintf(stderr, "cannot copy the program folder to %s\n", qPrintable(folder));
        return 1;
    }
    const QString program = folder + QLatin1Char('/') + QFileInfo(memorin).fileName();

    // One start of each first: the program makes its folders and options, both warm the file cache.
    for (const QString& exe : {program, empty}) {
        const TStart first = StartOnce(exe, folder);
        if (first.status != 0) {
            std::fprintf(stderr, "%s ended with %d before its first window\n", qPrintable(exe), first.status);
            return 1;
        }
    }
    std::vector<double> ours, floor;
    double oursMb = 0, floorMb = 0;
    for (int i = 0; i < runs; ++i) {
        const TStart a = StartOnce(program, folder);
        const TStart b = StartOnce(empty, folder);
        if (a.status != 0 || b.status != 0) {
            std::fprintf(stderr, "a start failed (%d, %d)\n", a.status, b.status);
            return 1;
        }
        ours.push_back(a.millis);
        floor.push_back(b.millis);
        oursMb = std::max(oursMb, a.megabytes);
        floorMb = std::max(floorMb, b.megabytes);
    }
    TBenchRun::Header("Start-up to the start window (the sqlite3 columns: the empty Qt Widgets program)",
                      info);
    TBenchRun::Line(QStringLiteral("process start to the first window painted, then exit"),
                    TBenchRun::StatsOf(ours), TBenchRun::StatsOf(floor));
    // Before the first window start-up checks the pages of the central tables; the rest of the file is
    // checked in the background once the window is up, and the first sign-in waits for that if it is quicker.
    const TBenchRun::TCliTimer cli(folder, info);
    TBenchRun::Line(
        QStringLiteral("of which: the check of the users and books tables before the first window "
                       "(PRAGMA quick_check of each, sqlite3 columns)"),
        TBenchRun::TStats{},
        cli.Time(
            {QStringLiteral("PRAGMA quick_check(Uzivatele);"), QStringLiteral("PRAGMA quick_check(Knihy);")},
            std::min(runs, 5)));
    TBenchRun::Line(
        QStringLiteral(
            "after the first window, in the background: the whole-file check (PRAGMA quick_check of "
            "%1 MB, sqlite3 columns)")
            .arg(QFileInfo(folder + QStringLiteral("/memorin.db")).size() / 1048576),
        TBenchRun::TStats{}, cli.Time({QStringLiteral("PRAGMA quick_check;")}, std::min(runs, 5)));
    TBenchRun::Note(
        QStringLiteral("Peak memory at the start window: the program %1 MB, the empty program %2 MB.")
            .arg(oursMb, 0, 'f', 1)
            .arg(floorMb, 0, 'f', 1));
    return 0;
}
