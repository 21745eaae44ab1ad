#include "TStatsTestKit.h"

#include "export/TWindows1250.h"

namespace StatsTestKit {

QByteArray Cp1250(const QString& text)
{
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return TWindows1250::Encode(crlf);
}

} // namespace StatsTestKit
