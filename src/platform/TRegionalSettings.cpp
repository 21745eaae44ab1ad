#include "platform/TRegionalSettings.h"

#include <QLocale>

TRegionalSettings TRegionalSettings::FromSystem()
{
    TRegionalSettings settings = Czech();
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return settings;

    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // The separator is the first character of the short form that is not a date letter.
    for (const QChar c : shortDate) {
        if (!c.isLetter() && !c.isSpace()) {
            settings.dateSeparator = c;
            break;
        }
    }
    // A four-digit year keeps dates unambiguous in files and lists.
    QString form = shortDate;
    if (!form.contains(QStringLiteral("yyyy")))
        form.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    settings.shortDateFormat = form;
    settings.longTimeFormat = locale.timeFormat(QLocale::LongFormat).remove(QStringLiteral(" t")).trimmed();
    if (settings.longTimeFormat.isEmpty())
        settings.longTimeFormat = Czech().longTimeFormat;
    const QString decimal = locale.decimalPoint();
    if (decimal.size() == 1)
        settings.decimalSeparator = decimal.at(0);
    return settings;
}
