// The answer checker with any two texts and any tolerances: no crash, and its verdict agrees with itself.
#include "TFuzzInput.h"
#include "questions/TAnswerChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    TAnswerTolerances t;
    t.Chyby_diakritika = flags & 1;
    t.Chyby_iy = flags & 2;
    t.Chyby_tecka = flags & 4;
    t.Chyby_pismena = flags & 8;
    t.Chyby_pismenaZ = flags & 16;
    t.Chyby_mezery = flags & 32;
    // Typed answer, a line break, the stored answer (UTF-8; broken sequences read as U+FFFD).
    const QString typed = QString::fromUtf8(in.Field('\n'));
    const QString stored = QString::fromUtf8(in.Rest());

    const TAnswerVerdict verdict = TAnswerChecker::Check(typed, stored, t);
    FUZZ_CHECK(verdict.DiffersVerbatim == (typed != stored));
    // Check compares what Normalised makes of both texts.
    const QString a = TAnswerChecker::Normalised(typed, t);
    const QString b = TAnswerChecker::Normalised(stored, t);
    FUZZ_CHECK(verdict.Correct == (typed == stored || a == b));
    // The order of the two texts does not matter, and a text always matches itself.
    const TAnswerVerdict swapped = TAnswerChecker::Check(stored, typed, t);
    FUZZ_CHECK(swapped.Correct == verdict.Correct && swapped.DiffersVerbatim == verdict.DiffersVerbatim);
    FUZZ_CHECK(TAnswerChecker::Check(typed, typed, t).Correct);
    // The steps only replace, drop and trim characters: the result is never longer, never padded by spaces.
    FUZZ_CHECK(a.size() <= typed.size());
    FUZZ_CHECK(!a.startsWith(QLatin1Char(' ')) && !a.endsWith(QLatin1Char(' ')));
    if (t.Chyby_mezery)
        FUZZ_CHECK(!a.contains(QLatin1Char(' ')));
    return 0;
}
