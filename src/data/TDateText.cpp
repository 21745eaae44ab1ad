#include "data/TDateText.h"

#include <algorithm>
#include <array>

namespace {

enum class TPart
{
    Day,
    Month,
    Year,
};

// The order of day, month and year in a short date form such as "d.M.yyyy", "M/d/yyyy" or "yyyy-MM-dd";
// day, month, year when the form names them otherwise.
std::array<TPart, 3> PartOrder(const QString& form)
{
    const qsizetype day = form.indexOf(QLatin1Char('d'));
    const qsizetype month = form.indexOf(QLatin1Char('M'));
    const qsizetype year = form.indexOf(QLatin1Char('y'));
    if (day < 0 || month < 0 || year < 0)
        return {TPart::Day, TPart::Month, TPart::Year};
    std::array<std::pair<qsizetype, TPart>, 3> parts = {
        {{day, TPart::Day}, {month, TPart::Month}, {year, TPart::Year}}};
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return {parts[0].second, parts[1].second, parts[2].second};
}

// A part of one to maxDigits decimal digits, spaces around it allowed; -1 when it is none.
int ReadPart(QStringView part, int minDigits, int maxDigits)
{
    part = part.trimmed();
    if (part.size() < minDigits || part.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString NormaliseDateText(const QString& text, QChar separator)
{
    QString result = text;
    if (result.contains(QLatin1Char('.')) && separator != QLatin1Char('.'))
        result.replace(QLatin1Char('.'), QLatin1Char(','));
    if (result.contains(QLatin1Char(',')) && separator != QLatin1Char(','))
        result.replace(QLatin1Char(','), QLatin1Char('.'));
    return result;
}

QDate ReadDateText(const QString& text, const TRegionalSettings& settings)
{
    const QString normalised = NormaliseDateText(text, settings.dateSeparator);
    const QList<QStringView> parts = QStringView(normalised).split(settings.dateSeparator);
    if (parts.size() != 3)
        return {};
    const std::array<TPart, 3> order = PartOrder(settings.shortDateFormat);
    int day = -1;
    int month = -1;
    int year = -1;
    for (int i = 0; i < 3; ++i) {
        switch (order[i]) {
        case TPart::Day:
            day = ReadPart(parts[i], 1, 2);
            break;
        case TPart::Month:
            month = ReadPart(parts[i], 1, 2);
            break;
        case TPart::Year:
            year = ReadPart(parts[i], 4, 4);
            break;
        }
    }
    if (day < 1 || month < 1 || year < 1)
        return {};
    return QDate(year, month, day); // invalid for 31.2. and the like
}

QString WriteDateText(QDate date, const TRegionalSettings& settings)
{
    if (!date.isValid())
        return {};
    // The parts in the order of the short form, day and month without leading zeros, the year in four digits
    // (or more), joined by the
    // regional separator: d.M.yyyy on a Czech system. TTextForms::DateText writes its day-first form here
    // too.
    QString text;
    for (const TPart part : PartOrder(settings.shortDateFormat)) {
        if (!text.isEmpty())
            text += settings.dateSeparator;
        switch (part) {
        case TPart::Day:
            text += QString::number(date.day());
            break;
        case TPart::Month:
            text += QString::number(date.month());
            break;
        case TPart::Year:
            // Four digits at least: a text is read back only with a four-digit year.
            text += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        }
    }
    return text;
}

QString MoveDateText(const QString& text, int days, const TRegionalSettings& settings)
{
    const QDate date = ReadDateText(text, settings);
    if (!date.isValid())
        return text;
    return WriteDateText(date.addDays(days), settings);
}
