#include "questions/TAnswerDifference.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Above this many cells the middle of the two texts is marked as a whole instead of aligned: a pasted page
// of text gets a plain mark, not a pause.
constexpr qint64 kAlignmentCells = 4'000'000;

// Marks what the longest common subsequence of a and b leaves out of each.
void Align(QStringView a, QStringView b, bool* aMarks, bool* bMarks)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    std::fill(aMarks, aMarks + n, true);
    std::fill(bMarks, bMarks + m, true);
    if (n == 0 || m == 0 || qint64(n) * qint64(m) > kAlignmentCells)
        return;
    // lcs[i][j]: the common subsequence of a[i..] and b[j..].
    std::vector<std::uint16_t> lcs(size_t(n + 1) * size_t(m + 1), 0);
    const auto at = [m](qsizetype i, qsizetype j) { return size_t(i) * size_t(m + 1) + size_t(j); };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[at(i, j)] = a[i] == b[j] ? std::uint16_t(lcs[at(i + 1, j + 1)] + 1)
                                         : std::max(lcs[at(i + 1, j)], lcs[at(i, j + 1)]);
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        if (a[i] == b[j]) {
            aMarks[i++] = false;
            bMarks[j++] = false;
        } else if (lcs[at(i + 1, j)] >= lcs[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
}

struct TTolerance
{
    QString name;
    bool TAnswerTolerances::*flag;
};

// The tolerances in the order the book editor lists them; the first letter's case goes with letter case.
const TTolerance kTolerances[] = {
    {QStringLiteral("diakritika"), &TAnswerTolerances::Chyby_diakritika},
    {QStringLiteral("i/y"), &TAnswerTolerances::Chyby_iy},
    {QStringLiteral("znaménko na konci"), &TAnswerTolerances::Chyby_tecka},
    {QStringLiteral("velikost písmen"), &TAnswerTolerances::Chyby_pismena},
    {QStringLiteral("mezery"), &TAnswerTolerances::Chyby_mezery},
};

QStringList NeededTolerances(const QString& typed, const QString& expected, const TAnswerTolerances& book)
{
    TAnswerTolerances needed = book;
    for (const TTolerance& t : kTolerances) {
        if (!(needed.*t.flag))
            continue;
        TAnswerTolerances without = needed;
        without.*t.flag = false;
        if (t.flag == &TAnswerTolerances::Chyby_pismena)
            without.Chyby_pismenaZ = false;
        if (TAnswerChecker::Check(typed, expected, without).Correct)
            needed = without;
    }
    QStringList names;
    for (const TTolerance& t : kTolerances)
        if (needed.*t.flag)
            names << t.name;
    // Spaces before and after an answer are always forgiven.
    if (names.isEmpty())
        names << QStringLiteral("mezery na začátku a na konci");
    return names;
}

} // namespace

QString TAnswerDifference::ToleranceText() const
{
    return tolerances.isEmpty() ? QString()
                                : QStringLiteral("uznáno: ") + tolerances.join(QStringLiteral(", "));
}

TAnswerDifference TAnswerDifference::Compare(const QString& typed, const QString& expected,
                                             const TAnswerTolerances& tolerances, bool correct)
{
    TAnswerDifference d;
    d.typedMarks.fill(false, typed.size());
    d.expectedMarks.fill(false, expected.size());
    if (typed == expected)
        return d;

    // The common beginning and end need no alignment.
    qsizetype head = 0;
    const qsizetype shorter = std::min(typed.size(), expected.size());
    while (head < shorter && typed[head] == expected[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && typed[typed.size() - 1 - tail] == expected[expected.size() - 1 - tail])
        ++tail;
    Align(QStringView(typed).mid(head, typed.size() - head - tail),
          QStringView(expected).mid(head, expected.size() - head - tail), d.typedMarks.data() + head,
          d.expectedMarks.data() + head);

    if (correct)
        d.tolerances = NeededTolerances(typed, expected, tolerances);
    return d;
}
