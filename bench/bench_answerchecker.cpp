// Times TAnswerChecker::Check on answers of about 30 characters; prints nanoseconds per call.
// Usage: bench_answerchecker [iterations]   (default 2,000,000)
#include "questions/TAnswerChecker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs Check back to back and divides the elapsed steady-clock time by the number of calls, so
// 2,000,000 calls taking 1.2 s give 600.0 ns; sink adds up the verdicts so that each call's result
// is used.
double NanosecondsPerCall(const QString& typed, const QString& stored, const TAnswerTolerances& tolerances,
                          int iterations, int& sink)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) {
        const TAnswerVerdict verdict = TAnswerChecker::Check(typed, stored, tolerances);
        sink += verdict.Correct ? 1 : 0;
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / iterations;
}

} // namespace

int main(int argc, char* argv[])
{
    // The typed text differs from the stored one by its leading and doubled spaces, capitals,
    // diacritics, letters and a final '!'.
    const QString typed = QString::fromUtf8(" Příliš  žluťoučký KŮŇ úpěl ódy!");
    const QString stored = QString::fromUtf8("prilis zlutoucki kun upel odi");
    std::printf("typed %lld characters, stored %lld characters\n", static_cast<long long>(typed.size()),
                static_cast<long long>(stored.size()));

    TAnswerTolerances all;
    all.Chyby_diakritika = all.Chyby_iy = all.Chyby_tecka = all.Chyby_pismena = all.Chyby_mezery = true;
    // A copy of all with Chyby_pismenaZ also set; the case below names its verdict wrong.
    TAnswerTolerances allFirst = all;
    allFirst.Chyby_pismenaZ = true;
    const TAnswerTolerances none;

    // An unreadable count (atoi gives 0) or one below 10 becomes 10, so the warm-up of iterations
    // / 10 still makes at least one call and no division is by zero.
    const int iterations = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2'000'000;
    int sink = 0;
    NanosecondsPerCall(typed, stored, all, iterations / 10, sink); // warm-up

    struct TCase
    {
        const char* name;
        QString typed;
        QString stored;
        TAnswerTolerances tolerances;
    };
    // The last case builds stored as a new QString from typed's characters and size, so the two
    // texts are equal.
    const TCase cases[] = {
        {"all tolerances on, correct", typed, stored, all},
        {"all tolerances on + first case, wrong", typed, stored, allFirst},
        {"no tolerance, wrong", typed, stored, none},
        {"identical texts", typed, QString(typed.constData(), typed.size()), all},
    };
    for (const TCase& c : cases) {
        const double ns = NanosecondsPerCall(c.typed, c.stored, c.tolerances, iterations, sink);
        std::printf("%-40s %8.1f ns per call\n", c.name, ns);
    }
    // Printing sink keeps the summed verdicts in use after every loop.
    std::printf("(checksum %d)\n", sink);
    return 0;
}
