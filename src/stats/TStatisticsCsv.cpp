/*
 * Writes the statistics file in three sections, the totals, then the per-expression results, then
 * the answers, and writes each one only when it is ticked. Before any progress is shown, the
 * expression texts are read once into a hash keyed by the expression key. The result rows are read
 * with a NULL text column, and each row is joined to its text from that hash in memory. Lines are
 * gathered in a block, which is written once it reaches kBlock characters and again at each
 * section's end. Every row steps the progress, and a cancel or a failed write stops the run with
 * false.
 */
#include "stats/TStatisticsCsv.h"

#include "data/TDateText.h"
#include "data/TRowReader.h"
#include "export/TCsvField.h"
#include "export/TExportProgress.h"
#include "export/TWindows1250Writer.h"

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

    // The totals take one step, each expression one and each answer one, so the totals, 40
    // expressions and 300 answers give 341.
    qint64 maximum = sections.totals ? 1 : 0;
    if (sections.perExpression)
        maximum += m_queries.PerExpressionCount(selection);
    if (sections.answers)
        maximum += m_queries.Totals(selection).answers;
    QHash<QString, QString> texts;
    if (sections.perExpression || sections.answers)
        texts = m_queries.AnsweredTexts(selection, [&] {
            progress.Wait();
            return !progress.Cancelled();
        });
    if (progress.Cancelled())
        return false;
    // Each text is escaped as a field once, not on every row that uses it.
    for (QString& value : texts)
        value = CsvField(value);
    const QString notFound = CsvField(TStatisticsQueries::NotFoundText());
    // A key's text as a field of the file; a key no table holds (or none at all) gets the "not found" text.
    const auto text = [&](const TRowReader& rows, int column) {
        if (rows.IsNull(column))
            return notFound;
        const auto found = texts.constFind(rows.Text(column));
        return found == texts.cend() ? notFound : *found;
    };
    // The range is set only after the texts are read, so the bar counts the written rows alone.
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

    // Lines are gathered into blocks of this size before they are written.
    constexpr qsizetype kBlock = 32 * 1024;
    QString block;
    block.reserve(kBlock + 1024);
    // Writes the block once it holds kBlock characters, or at once when always is set. The block
    // is emptied even when the write failed.
    const auto flush = [&](bool always) {
        if (block.size() < kBlock && !always)
            return true;
        const bool written = out.Write(block);
        block.clear();
        return written;
    };

    if (sections.perExpression) {
        progress.SetSection(QStringLiteral("Export statistik jednotlivých výrazů"));
        out.Write(QStringLiteral("Statistiky jednotlivých výrazů:\r\n"));
        out.Write(QStringLiteral("Výraz;Celkem zkoušení;Správně;Špatně;Úspěšnost;\r\n"));
        QVariantList values;
        TRowReader rows(m_queries.Store(), m_queries.PerExpressionExportSql(selection, values), true);
        rows.Run(values);
        using Q = TStatisticsQueries;
        while (rows.Next()) {
            block += text(rows, Q::E_ID);
            block += QLatin1Char(';');
            block += QString::number(rows.Int64(Q::E_Celkem));
            block += QLatin1Char(';');
            block += RealText(rows.Real(Q::E_Spravne), separator);
            block += QLatin1Char(';');
            block += RealText(rows.Real(Q::E_Spatne), separator);
            block += QLatin1Char(';');
            block += RealText(rows.Real(Q::E_Uspesnost), separator);
            block += QStringLiteral(" %;\r\n");
            if (!flush(false))
                return false;
            progress.Step();
            if (progress.Cancelled())
                return false;
        }
        // A blank line ends this section, and the forced flush writes what is left of it.
        block += QStringLiteral("\r\n");
        if (!flush(true))
            return false;
    }

    if (sections.answers) {
        progress.SetSection(QStringLiteral("Export jednotlivých zkoušení"));
        out.Write(QStringLiteral("Přehled jednotlivých zkoušení:\r\n"));
        out.Write(QStringLiteral("Výraz;Datum zkoušení;Správně;;;\r\n"));
        QVariantList values;
        TRowReader rows(m_queries.Store(), m_queries.AnswersExportSql(selection, values), true);
        rows.Run(values);
        using Q = TStatisticsQueries;
        // The answers come day by day: a day's text is made once.
        QString day;
        QString dayText;
        while (rows.Next()) {
            const QString datum = rows.Text(Q::A_Datum);
            // A null QString compares equal to an empty one, so the null check makes the first row
            // build its text even when its day is empty. A null result is then turned into an
            // empty, non-null text, so the following rows of that day reuse it.
            if (datum != day || dayText.isNull()) {
                day = datum;
                const QDate date = QDate::fromString(datum, Qt::ISODate);
                dayText = date.isValid() ? WriteDateText(date, m_regional) : datum;
                if (dayText.isNull())
                    dayText = QLatin1String("");
            }
            block += text(rows, Q::A_ID);
            block += QLatin1Char(';');
            block += dayText;
            block += QLatin1Char(';');
            block += rows.Text(Q::A_Spravne);
            block += QStringLiteral(";;;\r\n");
            if (!flush(false))
                return false;
            progress.Step();
            if (progress.Cancelled())
                return false;
        }
        if (!flush(true))
            return false;
    }
    // A failure in any of the header lines written above without a check of their own shows up
    // here through HasError.
    progress.Complete();
    return !out.HasError();
}
