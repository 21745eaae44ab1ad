/*
 * Builds the smart statements as SQL text over the creator's expression table. Each value list
 * starts with the chapter numbers from ChapterCondition and then adds the dates, matching the
 * order of the ? marks. Next and Level wrap Priste and Uroven in the dialect's conversions, so
 * FillTemp stores normalised values that ReadTemp sorts on.
 */
#include "smart/TSmartSelection.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "smart/TSmartSchedule.h"
#include "testing/TTestSelection.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Priste as a date; no date (an empty one, or in the file a text that is no date) counts as 1.1.1970.
QString Next(const TDataStore& store)
{
    // A missing date comes out of AsDate as NULL, which COALESCE turns into the 1970 date, so such
    // rows count as due.
    return QStringLiteral("COALESCE(%1,'1970-01-01')").arg(store.Dialect().AsDate(QStringLiteral("Priste")));
}

// Uroven within the schedule: empty or no whole number 0, below 0 taken as 0, above 7 as 7.
QString Level(const TDataStore& store)
{
    return store.Dialect().Clamped(QStringLiteral("Uroven"), TSmartSchedule::MinLevel,
                                   TSmartSchedule::MaxLevel);
}

// "ID_kapitola IN (?,...)" with the chapters as its values; no chapter matches nothing.
QString ChapterCondition(const QList<int>& chapters, QVariantList& values)
{
    // An always-false condition keeps the statement valid: no chapters gives a count of 0 and an
    // empty temp.
    if (chapters.isEmpty())
        return QStringLiteral("0=1");
    QStringList marks;
    for (int chapter : chapters) {
        marks << QStringLiteral("?");
        values << chapter;
    }
    return QStringLiteral("ID_kapitola IN (%1)").arg(marks.join(QLatin1Char(',')));
}

} // namespace

namespace TSmartSelection {

int DueCount(TDataStore& store, int creator, const QList<int>& chapters, QDate today)
{
    QVariantList values;
    const QString where = ChapterCondition(chapters, values);
    // Appended after the chapter numbers because the date mark follows the IN list.
    values << today;
    return store
        .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND %3<=?")
                    .arg(TSchema::Expressions(creator), where, Next(store)),
                values)
        .toInt();
}

QVector<int> DueAhead(TDataStore& store, int creator, const QList<int>& chapters, QDate today, int days)
{
    QVector<int> counts(qMax(0, days), 0);
    if (days <= 0)
        return counts;
    QVariantList values;
    const QString where = ChapterCondition(chapters, values);
    // The range is tomorrow through today + days, both included. Without COALESCE here, rows with
    // no date fall outside it.
    values << today.addDays(1) << today.addDays(days);
    const QString next = store.Dialect().AsDate(QStringLiteral("Priste"));
    QSqlQuery q = store.Exec(QStringLiteral("SELECT %3 AS day, count(*) FROM %1"
                                            " WHERE %2 AND %3 BETWEEN ? AND ? GROUP BY day")
                                 .arg(TSchema::Expressions(creator), where, next),
                             values);
    while (q.next()) {
        // Element 0 is tomorrow: with today the 10th, a row on the 13th gives daysTo 3 and offset
        // 2. A value that converts to an invalid date gives daysTo 0 and offset -1, which is
        // skipped.
        const qint64 offset = today.daysTo(q.value(0).toDate()) - 1;
        if (offset >= 0 && offset < days)
            counts[int(offset)] = q.value(1).toInt();
    }
    return counts;
}

int FillTemp(TDataStore& store, int creator, const QList<int>& chapters, QDate today)
{
    // temp is dropped and created again, so every fill starts empty.
    TTestSelection::DropTemp(store);
    store.ExecAll(TSchema::CreateTemp(true, store.Dialect()));
    QVariantList values;
    const QString where = ChapterCondition(chapters, values);
    values << today;
    QSqlQuery q = store.Exec(
        QStringLiteral(
            "INSERT INTO temp (Cislo, ID_kapitola, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, Uroven,"
            " Priste) SELECT Cislo, ID_kapitola, COALESCE(Text_otazka,''), COALESCE(Odpoved,''),"
            " COALESCE(Poznamka,''), COALESCE(Zvuk,''), COALESCE(Obrazek,''), %3, %4"
            " FROM %1 WHERE %2 AND %4<=?")
            .arg(TSchema::Expressions(creator), where, Level(store), Next(store)),
        values);
    // The number of rows the INSERT wrote, which is the number of due expressions.
    return q.numRowsAffected();
}

QVector<TTestItem> ReadTemp(TDataStore& store)
{
    // The extra columns follow the shared ones, so Priste is column 7 and Uroven column 8. The
    // sort puts the lowest level first.
    return TTestSelection::ReadTemp(store, QStringLiteral(",Priste,Uroven"),
                                    QStringLiteral("Uroven,Priste,Cislo"),
                                    [](TTestItem& item, const QSqlQuery& q) {
                                        item.priste = q.value(7).toString();
                                        item.uroven = q.value(8).toInt();
                                    });
}

} // namespace TSmartSelection
