#include "data/TTextForms.h"

#include "data/TDateText.h"

namespace TTextForms {

QString DateText(QDate date, QChar separator)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (date.isValid() && year >= 0) {
        // The lists write two dates a row: d.M.yyyy in one go, the parts of the date worked out once.
        char16_t text[32];
        qsizetype n = 0;
        const auto put = [&](int value, int minimumDigits) {
            char16_t digits[12];
            int k = 0;
            do {
                digits[k++] = char16_t(u'0' + value % 10);
                value /= 10;
            } while (value > 0);
            while (k < minimumDigits)
                digits[k++] = u'0';
            while (k > 0)
                text[n++] = digits[--k];
        };
        put(day, 1);
        text[n++] = separator.unicode();
        put(month, 1);
        text[n++] = separator.unicode();
        put(year, 4);
        return QString(reinterpret_cast<const QChar*>(text), n);
    }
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
