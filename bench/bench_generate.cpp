// Writes the benchmarks' library into a folder: bench_generate --size tiny|large --seed N <folder>
#include "TBenchData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TBenchData::TSize size = TBenchData::TSize::Tiny;
    quint64 seed = 1;
    QString folder;
    const QStringList args = app.arguments().mid(1);
    // Accepts --size and --seed, each with the next argument as its value, and one positional
    // folder; an unknown option, a second folder, or --size or --seed given last (i + 1 < size
    // fails, so it falls to the last branch) sets ok false.
    for (int i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--size") && i + 1 < args.size())
            ok = TBenchData::ParseSize(args[++i], size);
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toULongLong(&ok);
        else if (!args[i].startsWith(QLatin1Char('-')) && folder.isEmpty())
            folder = args[i];
        else
            ok = false;
        // Any bad argument clears folder, so the check below rejects the whole command line with
        // exit code 2.
        if (!ok) {
            folder.clear();
            break;
        }
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: bench_generate --size tiny|large --seed N <folder>\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    // A failed generation ends with 1, apart from 2 for bad usage.
    if (!TBenchData::Generate(folder, size, seed))
        return 1;
    // Milliseconds divided by 1000 give seconds, so 12,345 ms print as 12.3 s.
    std::printf("%s library (seed %llu, generator version %d) written to %s in %.1f s\n",
                qPrintable(TBenchData::SizeName(size)), static_cast<unsigned long long>(seed),
                TBenchData::kVersion, qPrintable(folder), double(timer.elapsed()) / 1000);
    return 0;
}
