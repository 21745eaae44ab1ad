// Puts a library made by bench_generate on a PostgreSQL server and writes a program folder whose memorin.conf
// points at it, so that every benchmark runs on the server when given that folder.
// Usage: bench_pgload <folder made by bench_generate> <program folder to write> <server> [schema]
//   server: "host=... port=... dbname=... user=..." (the line scripts/pg-test-server.sh prints), or "-" for
//   the test server named by MEMORIN_TEST_PG (without it the load is skipped: exit code 77).
#include "TBenchServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr,
                     "usage: %s <folder made by bench_generate> <program folder> <server|-> [schema]\n",
                     argv[0]);
        return 2;
    }
    QString line = QString::fromLocal8Bit(argv[3]);
    if (line == QLatin1String("-")) {
        if (!qEnvironmentVariableIsSet("MEMORIN_TEST_PG")) {
            std::printf("no test server (MEMORIN_TEST_PG): nothing loaded\n");
            return 77;
        }
        line = qEnvironmentVariable("MEMORIN_TEST_PG");
    }
    if (argc == 5)
        line += QStringLiteral(" schema=") + QString::fromLocal8Bit(argv[4]);
    const std::optional<TServerSettings> server = TBenchServer::Parse(line);
    if (!server) {
        std::fprintf(stderr, "no usable server settings: %s\n", qPrintable(line));
        return 2;
    }
    return TBenchServer::Load(QString::fromLocal8Bit(argv[1]), *server, QString::fromLocal8Bit(argv[2])) ? 0
                                                                                                         : 1;
}
