#pragma once

#include <QString>
#include <optional>

// The checks of number edits bound to up-downs, used by all three settings dialogs.

// Message titles: the captions of the three settings dialogs.
namespace TNumberFieldTitles {
inline QString Test()
{
    return QStringLiteral("Nastavení zkoušení");
}
inline QString Teaching()
{
    return QStringLiteral("Nastavení výuky");
}
inline QString Smart()
{
    return QStringLiteral("Nastavení chytrého zkoušení");
}
} // namespace TNumberFieldTitles

enum class TNumberFieldOutcome
{
    Valid,        // the text holds a whole number within [minimum, maximum]
    NotANumber,   // the text becomes the up-down's position
    AboveMaximum, // the text becomes the maximum
    BelowMinimum, // the text becomes the minimum
};

// What leaving the field does: the value the edit and its up-down take, and the message to show (an
// information box) unless the outcome is Valid.
struct TNumberFieldCheck
{
    TNumberFieldOutcome Outcome = TNumberFieldOutcome::Valid;
    int Value = 0; // the field's new text is QString::number(Value)
    QString Title; // the window's title; empty when Valid
    QString Text;  // the message; empty when Valid
    bool HasMessage() const { return Outcome != TNumberFieldOutcome::Valid; }
};

// The whole number that text holds: optional spaces around, an optional sign, decimal digits, within int.
std::optional<int> WholeNumber(const QString& text);

// ValidateNumberField's rules: not a number, then above the maximum, then below the minimum.
TNumberFieldCheck ValidateNumberField(const QString& text, const QString& label, int position, int minimum,
                                      int maximum, const QString& windowTitle);

// True when text is a whole number within [minimum, maximum]; while typing, the up-down follows such a text.
bool NumberInRange(const QString& text, int minimum, int maximum);

// The number of expressions a test is started with: a whole number from 1 to the maximum the candidates
// allow. Otherwise no count, and the message to show (an information box): not a number, then above the
// maximum, then below 1.
struct TTestCountCheck
{
    std::optional<int> Count;
    QString Title; // empty when the count is valid
    QString Text;
};
TTestCountCheck CheckTestCount(const QString& text, int maximum);
