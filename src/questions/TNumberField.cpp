/*
 * Parses whole numbers strictly and turns the result into field and test-count checks. WholeNumber
 * accepts only spaces around, one sign and decimal digits within int; ValidateNumberField and
 * CheckTestCount both test in the order not a number, above the maximum, below the minimum;
 * NumberInRange gives the same parse a plain yes or no while typing.
 */
#include "questions/TNumberField.h"

#include <limits>

std::optional<int> WholeNumber(const QString& text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    // Only U+0020 is trimmed; a tab or other whitespace makes the text not a number.
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && text.at(end - 1) == QLatin1Char(' '))
        --end;

    bool negative = false;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // An empty text or a lone sign is not a number.
    if (i == end)
        return std::nullopt;

    qint64 value = 0;
    for (; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The limit is INT_MAX + 1 so that "-2147483648" parses; "2147483648" passes here and is
        // rejected by the range check below.
        if (value > static_cast<qint64>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

TNumberFieldCheck ValidateNumberField(const QString& text, const QString& label, int position, int minimum,
                                      int maximum, const QString& windowTitle)
{
    TNumberFieldCheck check;
    const std::optional<int> number = WholeNumber(text);
    if (!number) {
        check.Outcome = TNumberFieldOutcome::NotANumber;
        // An unparsable text falls back to the up-down's current position.
        check.Value = position;
        check.Text = QStringLiteral("Hodnota v poli ") + label + QStringLiteral(" není platné číslo.");
    } else if (*number > maximum) {
        check.Outcome = TNumberFieldOutcome::AboveMaximum;
        check.Value = maximum;
        check.Text = QStringLiteral("Maximální hodnota v poli ") + label + QStringLiteral(" smí být ") +
                     QString::number(maximum) + QLatin1Char('.');
    } else if (*number < minimum) {
        check.Outcome = TNumberFieldOutcome::BelowMinimum;
        check.Value = minimum;
        check.Text = QStringLiteral("Minimální hodnota v poli ") + label + QStringLiteral(" smí být ") +
                     QString::number(minimum) + QLatin1Char('.');
    } else {
        check.Value = *number;
        // A valid number returns with the default Valid outcome and no title or text.
        return check;
    }
    // Only the three failing branches reach here, so only they carry a title.
    check.Title = windowTitle;
    return check;
}

bool NumberInRange(const QString& text, int minimum, int maximum)
{
    const std::optional<int> number = WholeNumber(text);
    return number && *number >= minimum && *number <= maximum;
}

TTestCountCheck CheckTestCount(const QString& text, int maximum)
{
    const QString title = QStringLiteral("Chybný počet výrazů ke zkoušení");
    const std::optional<int> count = WholeNumber(text);
    if (!count)
        return {std::nullopt, title, QStringLiteral("Hodnota v poli Počet výrazů není platné číslo.")};
    if (*count > maximum)
        return {std::nullopt, title,
                QStringLiteral("Zadaný počet výrazů ke zkoušení nesmí být vyšší než maximální počet.")};
    // With maximum 0, "0" reports the below-1 message and "1" the above-maximum one.
    if (*count < 1)
        return {std::nullopt, title, QStringLiteral("Počet výrazů ke zkoušení musí být číslo vyšší než 0.")};
    return {count, QString(), QString()};
}
