#include "questions/TAnswerChecker.h"

#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Every character that steps 1, 2 and 4 touch lies below U+0180; the rest passes through unchanged.
constexpr char16_t TableEnd = 0x180;
using TCharTable = std::array<char16_t, TableEnd>;

// Step 1: character, base letter. Windows-1250 codes as the checking rules list them. Note what is absent:
// lower-case ü (FC) and upper-case Ű (DB), ă (E3) and Ă (C3), ą (B9) and Ą (A5) keep their diacritics.
constexpr std::pair<char16_t, char16_t> Diacritics[] = {
    {u'á', u'a'}, {u'â', u'a'}, {u'ä', u'a'},               // E1 E2 E4
    {u'Á', u'A'}, {u'Â', u'A'}, {u'Ä', u'A'},               // C1 C2 C4
    {u'ç', u'c'}, {u'č', u'c'}, {u'ć', u'c'},               // E7 E8 E6
    {u'Ç', u'C'}, {u'Č', u'C'}, {u'Ć', u'C'},               // C7 C8 C6
    {u'ď', u'd'}, {u'đ', u'd'},                             // EF F0
    {u'Ď', u'D'}, {u'Đ', u'D'},                             // CF D0
    {u'é', u'e'}, {u'ě', u'e'}, {u'ę', u'e'}, {u'ë', u'e'}, // E9 EC EA EB
    {u'É', u'E'}, {u'Ě', u'E'}, {u'Ę', u'E'}, {u'Ë', u'E'}, // C9 CC CA CB
    {u'í', u'i'}, {u'î', u'i'},                             // ED EE
    {u'Í', u'I'}, {u'Î', u'I'},                             // CD CE
    {u'ĺ', u'l'}, {u'ľ', u'l'}, {u'ł', u'l'},               // E5 BE B3
    {u'Ĺ', u'L'}, {u'Ľ', u'L'}, {u'Ł', u'L'},               // C5 BC A3
    {u'ň', u'n'}, {u'ń', u'n'},                             // F2 F1
    {u'Ň', u'N'}, {u'Ń', u'N'},                             // D2 D1
    {u'ó', u'o'}, {u'ő', u'o'}, {u'ô', u'o'}, {u'ö', u'o'}, // F3 F5 F4 F6
    {u'Ó', u'O'}, {u'Ő', u'O'}, {u'Ô', u'O'}, {u'Ö', u'O'}, // D3 D5 D4 D6
    {u'ř', u'r'}, {u'ŕ', u'r'},                             // F8 E0
    {u'Ř', u'R'}, {u'Ŕ', u'R'},                             // D8 C0
    {u'š', u's'}, {u'ś', u's'}, {u'ş', u's'},               // 9A 9C BA
    {u'Š', u'S'}, {u'Ś', u'S'}, {u'Ş', u'S'},               // 8A 8C AA
    {u'ť', u't'}, {u'ţ', u't'},                             // 9D FE
    {u'Ť', u'T'}, {u'Ţ', u'T'},                             // 8D DE
    {u'ů', u'u'}, {u'ú', u'u'}, {u'ű', u'u'},               // F9 FA FB
    {u'Ů', u'U'}, {u'Ú', u'U'}, {u'Ü', u'U'},               // D9 DA DC
    {u'ý', u'y'},                                           // FD
    {u'Ý', u'Y'},                                           // DD
    {u'ž', u'z'}, {u'ź', u'z'}, {u'ż', u'z'},               // 9E 9F BF
    {u'Ž', u'Z'}, {u'Ź', u'Z'}, {u'Ż', u'Z'},               // 8E 8F AF
};

// Step 2: each character replaced independently.
constexpr std::pair<char16_t, char16_t> HardSoftI[] = {
    {u'y', u'i'}, {u'Y', u'I'}, {u'ý', u'í'}, {u'Ý', u'Í'}};

constexpr char16_t Replace(char16_t c, const auto& pairs)
{
    for (const auto& [from, to] : pairs) {
        if (c == from)
            return to;
    }
    return c;
}

// Steps 1, 2 and 4 each map one character to one character, so their chain is one table per combination.
constexpr TCharTable MakeTable(bool diacritics, bool iy, bool lower)
{
    TCharTable table{};
    for (char16_t c = 0; c < TableEnd; ++c) {
        char16_t x = c;
        if (diacritics)
            x = Replace(x, Diacritics);
        if (iy)
            x = Replace(x, HardSoftI);
        if (lower && x >= u'A' && x <= u'Z')
            x = static_cast<char16_t>(x - u'A' + u'a');
        table[c] = x;
    }
    return table;
}

constexpr int TableIndex(bool diacritics, bool iy, bool lower)
{
    return (diacritics ? 1 : 0) | (iy ? 2 : 0) | (lower ? 4 : 0);
}

constexpr std::array<TCharTable, 8> MakeTables()
{
    std::array<TCharTable, 8> tables{};
    for (int i = 0; i < 8; ++i)
        tables[i] = MakeTable(i & 1, i & 2, i & 4);
    return tables;
}

constexpr std::array<TCharTable, 8> Tables = MakeTables();

constexpr bool IsFinalMark(char16_t c)
{
    return c == u'.' || c == u',' || c == u'!' || c == u'?' || c == u':';
}

using TBuffer = QVarLengthArray<char16_t, 256>;

// Runs steps 1 to 6 over text into buffer; returns the [begin, end) range of the result inside buffer.
std::pair<qsizetype, qsizetype> Normalise(const QString& text, const TAnswerTolerances& t, TBuffer& buffer)
{
    const char16_t* source = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype length = text.size();

    // Step 3 looks at the last character after steps 1 and 2; they never make or unmake one of the five
    // marks, so the last character of the original text decides.
    if (t.Chyby_tecka && length > 0 && IsFinalMark(source[length - 1]))
        --length;

    const bool lower = t.Chyby_pismena;
    const TCharTable& table = Tables[TableIndex(t.Chyby_diakritika, t.Chyby_iy, lower)];
    // With Chyby_pismenaZ the first character keeps its case: steps 1 and 2 only.
    const TCharTable& firstTable =
        Tables[TableIndex(t.Chyby_diakritika, t.Chyby_iy, lower && !t.Chyby_pismenaZ)];
    const bool dropSpaces = t.Chyby_mezery;

    buffer.resize(length);
    char16_t* out = buffer.data();
    qsizetype n = 0;
    // Branch-free on the text: answers mix plain and accented letters, so branches on them mispredict.
    const auto map = [](const TCharTable& chain, char16_t c) {
        const char16_t mapped = chain[c < TableEnd ? c : 0];
        return c < TableEnd ? mapped : c;
    };
    if (length > 0) {
        const char16_t c = map(firstTable, source[0]);
        out[0] = c;
        n = (dropSpaces && c == u' ') ? 0 : 1;
    }
    if (dropSpaces) {
        for (qsizetype i = 1; i < length; ++i) {
            const char16_t c = map(table, source[i]);
            out[n] = c;
            n += c != u' ';
        }
    } else {
        for (qsizetype i = 1; i < length; ++i)
            out[n++] = map(table, source[i]);
    }

    // Step 6: only the space character is trimmed, leading then trailing.
    qsizetype begin = 0;
    while (begin < n && out[begin] == u' ')
        ++begin;
    while (n > begin && out[n - 1] == u' ')
        --n;
    return {begin, n};
}

} // namespace

TAnswerVerdict TAnswerChecker::Check(QString typed, QString stored, const TAnswerTolerances& tolerances)
{
    TAnswerVerdict verdict;
    verdict.DiffersVerbatim = typed != stored;
    if (!verdict.DiffersVerbatim) {
        // Both texts go through the same steps: identical texts are always correct.
        verdict.Correct = true;
        return verdict;
    }

    TBuffer a;
    TBuffer b;
    const auto [aBegin, aEnd] = Normalise(typed, tolerances, a);
    const auto [bBegin, bEnd] = Normalise(stored, tolerances, b);
    const qsizetype size = aEnd - aBegin;
    verdict.Correct = size == bEnd - bBegin && std::memcmp(a.data() + aBegin, b.data() + bBegin,
                                                           static_cast<size_t>(size) * sizeof(char16_t)) == 0;
    return verdict;
}

QString TAnswerChecker::Normalised(const QString& text, const TAnswerTolerances& tolerances)
{
    TBuffer buffer;
    const auto [begin, end] = Normalise(text, tolerances, buffer);
    return QString(reinterpret_cast<const QChar*>(buffer.data() + begin), end - begin);
}
