#include "stats/TStatisticsCsv.h"

#include "data/TDateText.h"
#include "export/TCsvField.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250Writer.h"

#include <QSqlQuery>

QString TStatisticsCsv::RealText(double value, QChar decimalSeparator)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

bool TStatisticsCsv::Write(TWindows1250Writer& out, const TStatsExportInput& input,
                           const TStatsCsvSections& sections, TExportProgress& progress)
{
    const TStatsSelection& selection = input.selection;
    const QChar separator = m_regional.decimalSeparator;

    qint64 maximum = sections.totals ? 1 : 0;
    if (sections.perExpression)
        maximum += m_queries.PerExpressionCount(selection);
    if (sections.answers)
        maximum += m_queries.Totals(selection).answers;
    if (sections.perExpression || sections.answers)
        m_queries.PrepareLookupTable(selection);
    progress.Restart(maximum);
    progress.Uncover();

    if (sections.totals) {
        progress.SetSection(QStringLiteral("Export celkových statistik"));
        out.Write(QStringLiteral("Celkové statistiky:\r\n"));
        out.Write(QStringLiteral("Celkem zkoušení:;") + input.celkem + QStringLiteral(";;Správně:;") +
                  input.spravne + QStringLiteral(";\r\nŠpatně:;") + input.spatne +
                  QStringLiteral(";;Úspěšnost:;") + input.uspesnost + QStringLiteral(";\r\n\r\n"));
        if (out.HasError())
            return false;
        progress.Step();
    }

    if (sections.perExpression) {
        progress.SetSection(QStringLiteral("Export statistik jednotlivých výrazů"));
        out.Write(QStringLiteral("Statistiky jednotlivých výrazů:\r\n"));
        out.Write(QStringLiteral("Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;\r\n"));
        QSqlQuery rows = m_queries.OpenPerExpression(selection, true, true);
        while (rows.next()) {
            using Q = TStatisticsQueries;
            if (!out.Write(CsvField(rows.value(Q::E_Vyraz).toString()) + QLatin1Char(';') +
                           rows.value(Q::E_Celkem).toString() + QLatin1Char(';') +
                           RealText(rows.value(Q::E_Spravne).toDouble(), separator) + QLatin1Char(';') +
                           RealText(rows.value(Q::E_Spatne).toDouble(), separator) + QLatin1Char(';') +
                           RealText(rows.value(Q::E_Uspesnost).toDouble(), separator) +
                           QStringLiteral(" %;\r\n")))
                return false;
            progress.Step();
        }
        out.Write(QStringLiteral("\r\n"));
    }

    if (sections.answers) {
        progress.SetSection(QStringLiteral("Export jednotlivých zkoušení"));
        out.Write(QStringLiteral("Přehled jednotlivých zkoušení:\r\n"));
        out.Write(QStringLiteral("Výraz;Datum zkoušení;Správně;;;\r\n"));
        QSqlQuery rows = m_queries.OpenAnswers(selection, true, true);
        while (rows.next()) {
            using Q = TStatisticsQueries;
            const QDate date = QDate::fromString(rows.value(Q::A_Datum).toString(), Qt::ISODate);
            const QString dateText =
                date.isValid() ? WriteDateText(date, m_regional) : rows.value(Q::A_Datum).toString();
            if (!out.Write(CsvField(rows.value(Q::A_Vyraz).toString()) + QLatin1Char(';') + dateText +
                           QLatin1Char(';') + rows.value(Q::A_Spravne).toString() +
                           QStringLiteral(";;;\r\n")))
                return false;
            progress.Step();
        }
    }
    if (sections.perExpression || sections.answers)
        m_queries.DropLookupTable();
    progress.Complete();
    return !out.HasError();
}
