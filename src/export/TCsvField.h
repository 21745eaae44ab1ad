#pragma once

#include <QString>

// A value of a semicolon-separated file. A value holding ";", a double quote or a line break would shift the
// columns of its line, so such a value, and only such a value, is written in double quotes with its inner
// quotes doubled, as spreadsheets read it; every other value is written as it is.
inline QString CsvField(const QString& value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
