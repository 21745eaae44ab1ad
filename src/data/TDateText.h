#pragma once

#include "platform/TRegionalSettings.h"

#include <QDate>
#include <QString>

// Date texts typed by the user and written for the user.

// "." or "," between the parts: with a separator other than ".", every "." becomes ","; then, with a
// separator other than ",", every "," becomes ".".
QString NormaliseDateText(const QString& text, QChar separator);

// The date that the normalised text holds in the short date form: day, month and year in the order of the
// form, joined by the regional separator (spaces around the parts allowed), day and month of one or two
// digits, a four-digit year. An invalid date when the text is no date.
QDate ReadDateText(const QString& text, const TRegionalSettings& settings);

inline bool IsValidDateText(const QString& text, const TRegionalSettings& settings)
{
    return ReadDateText(text, settings).isValid();
}

// A date in the short date form: without leading zeros, four-digit year, the regional separator
// (d.M.yyyy on a Czech system: the form of TTextForms::DateText).
QString WriteDateText(QDate date, const TRegionalSettings& settings);

// The date up-down: the text normalised, read, moved by days and written back; unchanged when no date.
QString MoveDateText(const QString& text, int days, const TRegionalSettings& settings);
