/*
 * Supplies the period choices of the date rule and turns a chosen period into the last date on
 * which an expression may have been tested and still be kept. PeriodItems gives the combo texts
 * and PeriodBoundary takes the same index, so item i of the list and case i of the switch must
 * describe the same period. Callers compare Posledni_zkouseni with the returned date.
 */
#include "testing/TPeriodBoundary.h"

QStringList PeriodItems()
{
    return {QStringLiteral("dnes"),
            QStringLiteral("včera a dnes"),
            QStringLiteral("tento týden"),
            QStringLiteral("v minulých 7 dnech"),
            QStringLiteral("v minulých 14 dnech"),
            QStringLiteral("tento měsíc"),
            QStringLiteral("v uplynulých 2 měsících"),
            QStringLiteral("v uplynulých 3 měsících"),
            QStringLiteral("v uplynulých 4 měsících"),
            QStringLiteral("v uplynulých 5 měsících"),
            QStringLiteral("v uplynulých 6 měsících"),
            QStringLiteral("v uplynulém roce"),
            QStringLiteral("tento rok")};
}

// Each case returns the day just before the period starts, so the period is everything after the
// boundary. For example, period 0 ("dnes") returns yesterday and leaves out only what was tested
// today; period 3 returns the date seven days back.
QDate PeriodBoundary(int period, QDate today)
{
    // An invalid today gives an invalid boundary, so no date is ever computed from it.
    if (!today.isValid())
        return {};
    switch (period) {
    case 0:
        return today.addDays(-1);
    case 1:
        return today.addDays(-2);
    case 2: {
        // Monday is the first day of the week: k = days since Monday, 0 on Monday, 6 on Sunday.
        const int k = today.dayOfWeek() - Qt::Monday;
        // Going back k + 1 days lands on the Sunday before this week. On a Wednesday k is 2 and
        // the boundary is three days back; on a Monday it is yesterday.
        return today.addDays(-(k + 1));
    }
    case 3:
        return today.addDays(-7);
    case 4:
        return today.addDays(-14);
    case 5:
        // The first day of this month minus one day is the last day of the previous month,
        // whatever that month's length.
        return QDate(today.year(), today.month(), 1).addDays(-1);
    case 6:
        return today.addDays(-60);
    case 7:
        return today.addDays(-90);
    case 8:
        return today.addDays(-120);
    case 9:
        return today.addDays(-150);
    case 10:
        return today.addDays(-180);
    case 11:
        return today.addDays(-365);
    case 12:
        // The last day of the previous year, so everything tested since this year began is left
        // out.
        return QDate(today.year() - 1, 12, 31);
    default:
        return {};
    }
}
