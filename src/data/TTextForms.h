#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The text forms of values on screen and in files, and the reserved dates.
namespace TTextForms {

// 1.1.1900 in Posledni_zkouseni: never tested.
inline QDate NeverTested() { return QDate(1900, 1, 1); }
// An empty Priste counts as due since 1.1.1970.
inline QDate EmptyDue() { return QDate(1970, 1, 1); }

inline QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
// Day, separator, month, separator, four-digit year, without leading zeros: 1.1.1900.
QString DateText(QDate date, QChar separator = QLatin1Char('.'));

// Groups of three digits from the right, separated by spaces: 1000 -> "1 000".
QString GroupDigits(const QString& text);
inline QString GroupDigits(qint64 number) { return GroupDigits(QString::number(number)); }
// Removes every space: reads a grouped count back.
QString RemoveSpaces(const QString& text);

} // namespace TTextForms
