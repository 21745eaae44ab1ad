/*
 * Formats a success percentage with integer arithmetic only: it counts hundredths of a per cent,
 * rounds half to even, and prints the result without trailing zeros.
 */
#include "stats/TSuccessText.h"

QString SuccessText(qint64 correct, qint64 total, QChar decimalSeparator)
{
    if (correct <= 0 || total <= 0)
        return QStringLiteral("0 %");

    // Hundredths of a per cent, rounded exactly on the rational value (no binary fractions involved).
    const qint64 numerator = correct * 10000;
    qint64 hundredths = numerator / total;
    const qint64 twiceRest = (numerator % total) * 2;
    // For 2 of 3, 20000 / 3 gives 6666 with rest 2; twice the rest (4) exceeds 3, so the result is
    // 6667, giving "66,67 %". For 3 of 20000, the value is exactly 1.5 hundredths; 1 is odd, so it
    // becomes 2.
    if (twiceRest > total || (twiceRest == total && hundredths % 2 != 0))
        ++hundredths;

    QString text = QString::number(hundredths / 100);
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction != 0) {
        text += decimalSeparator;
        text += QLatin1Char(static_cast<char>('0' + fraction / 10));
        if (fraction % 10 != 0)
            text += QLatin1Char(static_cast<char>('0' + fraction % 10));
    }
    return text + QStringLiteral(" %");
}
