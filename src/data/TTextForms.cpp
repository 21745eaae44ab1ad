#include "data/TTextForms.h"

#include "data/TDateText.h"

namespace TTextForms {

QString DateText(QDate date, QChar separator)
{
    TRegionalSettings dayFirst;
    dayFirst.dateSeparator = separator;
    dayFirst.shortDateFormat = QStringLiteral("d.M.yyyy");
    return WriteDateText(date, dayFirst);
}

QString GroupDigits(const QString& text)
{
    QString result = text;
    // Counting from 1: a space goes between positions n-3 and n-2 while n > 3.
    for (qsizetype n = result.size(); n > 3; n -= 3)
        result.insert(n - 3, QLatin1Char(' '));
    return result;
}

QString RemoveSpaces(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

} // namespace TTextForms
