#pragma once

#include <QChar>
#include <QString>

// The user's regional forms: how dates, times and decimals are written on screen and in files.
struct TRegionalSettings
{
    QChar dateSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("d.M.yyyy");
    QString longTimeFormat = QStringLiteral("H:mm:ss");
    QChar decimalSeparator = QLatin1Char(',');

    // The Czech forms, used when the system gives no better answer and in tests.
    static TRegionalSettings Czech() { return {}; }
    // Derived from the system locale, falling back to the Czech forms.
    static TRegionalSettings FromSystem();
};
