#pragma once

#include <QDate>
#include <QStringList>

// The 13 periods of the date rule "vynechat výrazy, které byly zkoušeny".
constexpr int PeriodCount = 13;

// The items of cbData, index 0 ("dnes") to 12 ("tento rok").
QStringList PeriodItems();

// The date D such that expressions with Posledni_zkouseni ≤ D are kept and those tested within the period
// are left out; weeks run Monday to Sunday. An index outside 0–12 gives an invalid date.
QDate PeriodBoundary(int period, QDate today);
