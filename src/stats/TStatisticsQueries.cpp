#include "stats/TStatisticsQueries.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

// 1 for a correct answer, 0 for a wrong one, whatever else the column might hold.
const QString kCorrect = QStringLiteral("CASE WHEN z.Vedel=1 THEN 1 ELSE 0 END");

} // namespace

QList<int> TStatisticsQueries::LookupCreators(const QList<int>& bookCreators)
{
    QStringList texts;
    for (int creator : bookCreators) {
        const QString text = QString::number(creator);
        if (!texts.contains(text) && m_store.TableExists(TSchema::Expressions(creator)))
            texts << text;
    }
    texts.sort();
    QList<int> creators;
    for (const QString& text : texts)
        creators << text.toInt();
    return creators;
}

void TStatisticsQueries::EnsureIndexes(int user, const QList<int>& creators)
{
    if (m_store.TableExists(TSchema::AnswerLog(user))) {
        m_store.ExecAll(TSchema::AnswerLogIndexes(user));
        m_store.ExecAll(TSchema::ObsoleteAnswerLogIndexes(user));
    }
    for (int creator : creators)
        m_store.ExecAll(TSchema::ExpressionIndexes(creator));
}

int TStatisticsQueries::CreatorOf(int book)
{
    return m_store
        .Scalar(QStringLiteral("SELECT ID_user FROM %1 WHERE Cislo=?").arg(TSchema::Books()), {book})
        .toInt();
}

QVector<TStatsExpressionEntry> TStatisticsQueries::ExpressionsOf(int creator, int chapter)
{
    struct Row
    {
        int cislo;
        QString odpoved;
        QString otazka;
    };
    QSqlQuery q =
        m_store.Exec(QStringLiteral("SELECT Cislo, Odpoved, Text_otazka FROM %1 WHERE ID_kapitola=?")
                         .arg(TSchema::Expressions(creator)),
                     {chapter});
    std::vector<Row> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        int c = collator.compare(a.odpoved, b.odpoved);
        if (c == 0)
            c = collator.compare(a.otazka, b.otazka);
        return c != 0 ? c < 0 : a.cislo < b.cislo;
    });
    QVector<TStatsExpressionEntry> entries;
    entries.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows)
        entries.push_back({row.cislo, row.odpoved + QStringLiteral(" (") + row.otazka + QLatin1Char(')')});
    return entries;
}

QString TStatisticsQueries::From(const TStatsSelection& selection, bool keyOrder) const
{
    // Every list is read along an index in the order it shows, so that its first rows come at once; the
    // days and the chapter are checked in the index. One expression is read by its key.
    const QString table = TSchema::AnswerLog(selection.user);
    QString suffix;
    if (selection.expression != 0 && selection.chapter != 0 && selection.book != 0)
        suffix = QStringLiteral("id_datum_vedel");
    else if (selection.book == 0)
        suffix = keyOrder ? QStringLiteral("id_datum_vedel") : QStringLiteral("datum_vedel");
    else
        suffix = keyOrder ? QStringLiteral("kniha_id_kapitola") : QStringLiteral("kniha_datum_kapitola");
    return table + QStringLiteral(" z") + m_store.Dialect().IndexedBy(TSchema::IndexName(table, suffix));
}

QString TStatisticsQueries::Conditions(const TStatsSelection& selection, QVariantList& values) const
{
    const QString datum = QStringLiteral("z.Datum");
    QStringList conditions;
    if (selection.book != 0) {
        conditions << QStringLiteral("z.ID_kniha=?");
        values << selection.book;
        if (selection.chapter != 0) {
            conditions << QStringLiteral("z.ID_kapitola=?");
            values << selection.chapter;
            if (selection.expression != 0) {
                // The expression's key, written with every answer, finds its answers among all others.
                conditions << QStringLiteral("z.ID_vyraz=?") << QStringLiteral("z.ID=?");
                values << selection.expression
                       << QStringLiteral("%1#%2#%3")
                              .arg(selection.expression)
                              .arg(selection.chapter)
                              .arg(selection.book);
            }
        }
    }
    if (selection.from) {
        conditions << datum + QStringLiteral(">=?");
        values << *selection.from;
    }
    if (selection.to) {
        conditions << datum + QStringLiteral("<=?");
        values << *selection.to;
    }
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString TStatisticsQueries::Lookup(const TStatsSelection& selection, QVariantList& values) const
{
    QStringList tried;
    for (int creator : selection.creators)
        tried << QStringLiteral("(SELECT %1 FROM %2 v WHERE v.ID=z.ID)")
                     .arg(ExpressionText(), TSchema::Expressions(creator));
    values << NotFoundText();
    tried << QStringLiteral("?");
    return tried.size() == 1 ? QStringLiteral("CAST(? AS TEXT)")
                             : QStringLiteral("COALESCE(") + tried.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString TStatisticsQueries::ExpressionText()
{
    return QStringLiteral("COALESCE(v.Odpoved,'') || ' (' || COALESCE(v.Text_otazka,'') || ')'");
}

QString TStatisticsQueries::LookupTable() const
{
    return m_store.Dialect().TemporaryTable(QStringLiteral("StatistikaVyrazy"));
}

QStringList TStatisticsQueries::LookupTableSql(const TStatsSelection& selection) const
{
    // The text of every key once: the first creator in the lookup's order that has the key gives it, and
    // within one table the expression of the lowest number, as the lookup of a single row finds them.
    const QString table = LookupTable();
    QStringList statements{QStringLiteral("DROP TABLE IF EXISTS %1").arg(table),
                           QStringLiteral("CREATE TEMP TABLE %1 (ID TEXT PRIMARY KEY, Vyraz TEXT)")
                               .arg(table.section(QLatin1Char('.'), 1))};
    for (int creator : selection.creators)
        statements << QStringLiteral(
                          "INSERT INTO %1 (ID, Vyraz) SELECT v.ID, %2 FROM %3 v WHERE v.ID IS NOT NULL"
                          " ORDER BY v.ID, v.Cislo ON CONFLICT (ID) DO NOTHING")
                          .arg(table, ExpressionText(), TSchema::Expressions(creator));
    return statements;
}

void TStatisticsQueries::PrepareLookupTable(const TStatsSelection& selection)
{
    m_store.ExecAll(LookupTableSql(selection));
}

void TStatisticsQueries::DropLookupTable()
{
    m_store.Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(LookupTable()));
}

QString TStatisticsQueries::AnswersSql(const TStatsSelection& selection, QVariantList& values,
                                       bool joined) const
{
    QString lookup;
    QString join;
    if (joined) {
        values << NotFoundText();
        lookup = QStringLiteral("COALESCE(l.Vyraz, ?)");
        join = QStringLiteral(" LEFT JOIN %1 l ON l.ID=z.ID").arg(LookupTable());
    } else {
        lookup = Lookup(selection, values);
    }
    // Answers of one day: the correct ones first, then the newest recorded, whatever index reads them.
    return QStringLiteral(
               "SELECT z.Datum, %1 AS Vyraz, CASE WHEN z.Vedel<>0 THEN 'ano' ELSE 'ne' END AS Spravne,"
               " z.Cislo, z.ID_vyraz, z.ID_kapitola, z.Vedel, z.ID_kniha, z.ID FROM %2%3%4"
               " ORDER BY z.Datum DESC, z.Vedel DESC, z.Cislo DESC")
        .arg(lookup, From(selection, false), join, Conditions(selection, values));
}

QString TStatisticsQueries::PerExpressionSql(const TStatsSelection& selection, QVariantList& values,
                                             bool joined) const
{
    static const QString figures = QStringLiteral(
        "COUNT(z.Vedel) AS Celkem, SUM(z.Vedel) AS Spravne, COUNT(z.ID)-SUM(z.Vedel) AS Spatne,"
        " (SUM(z.Vedel)*100.0)/COUNT(z.ID) AS Uspesnost");
    if (joined) {
        values << NotFoundText();
        return QStringLiteral("SELECT g.ID, COALESCE(l.Vyraz, ?) AS Vyraz, g.Celkem, g.Spravne, g.Spatne,"
                              " g.Uspesnost FROM (SELECT z.ID AS ID, %1 FROM %2%3 GROUP BY z.ID) g"
                              " LEFT JOIN %4 l ON l.ID=g.ID ORDER BY g.ID")
            .arg(figures, From(selection, true), Conditions(selection, values), LookupTable());
    }
    const QString lookup = Lookup(selection, values);
    return QStringLiteral("SELECT z.ID, %1 AS Vyraz, %2 FROM %3%4 GROUP BY z.ID ORDER BY z.ID")
        .arg(lookup, figures, From(selection, true), Conditions(selection, values));
}

QString TStatisticsQueries::TotalsSql(const TStatsSelection& selection, QVariantList& values,
                                      bool correctOnly) const
{
    QString conditions = Conditions(selection, values);
    if (correctOnly)
        conditions += (conditions.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                      QStringLiteral("z.Vedel=1");
    // All answers of the whole log are counted by the engine's own count of the table, without an index
    // named.
    const QString from = conditions.isEmpty() ? TSchema::AnswerLog(selection.user) + QStringLiteral(" z")
                                              : From(selection, false);
    return QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from, conditions);
}

TStatsTotals TStatisticsQueries::Totals(const TStatsSelection& selection)
{
    // Two counts, each made from an index alone: quicker than one pass that adds up the outcomes.
    TStatsTotals totals;
    QVariantList values;
    QString sql = TotalsSql(selection, values, false);
    totals.answers = m_store.Scalar(sql, values).toLongLong();
    values.clear();
    sql = TotalsSql(selection, values, true);
    totals.correct = m_store.Scalar(sql, values).toLongLong();
    return totals;
}

QSqlQuery TStatisticsQueries::Open(const QString& sql, const QVariantList& values, bool forwardOnly)
{
    QSqlQuery query(m_store.vlakno());
    // On the server the rows are read at once (see TDataStore::Exec): the grids read theirs as they scroll,
    // while the window runs other statements.
    query.setForwardOnly(forwardOnly && !m_store.UsesServer());
    m_store.RunStatement(sql, query, true, values);
    return query;
}

QSqlQuery TStatisticsQueries::OpenAnswers(const TStatsSelection& selection, bool forwardOnly, bool joined)
{
    QVariantList values;
    const QString sql = AnswersSql(selection, values, joined);
    return Open(sql, values, forwardOnly);
}

QSqlQuery TStatisticsQueries::OpenPerExpression(const TStatsSelection& selection, bool forwardOnly,
                                                bool joined)
{
    QVariantList values;
    const QString sql = PerExpressionSql(selection, values, joined);
    return Open(sql, values, forwardOnly);
}

qint64 TStatisticsQueries::PerExpressionCount(const TStatsSelection& selection)
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT z.ID FROM %1%2 GROUP BY z.ID) g")
                            .arg(From(selection, true), Conditions(selection, values));
    return m_store.Scalar(sql, values).toLongLong();
}

QList<TWeekFigure> TStatisticsQueries::Weekly(const TStatsSelection& selection)
{
    QVariantList values;
    // Days first (the log is indexed by day), then the few day rows folded into weeks.
    const QString week = m_store.Dialect().WeekStart(QStringLiteral("d.Datum"));
    const QString sql =
        QStringLiteral("SELECT %1 AS Tyden, SUM(d.Pocet), SUM(d.Spravne), (SUM(d.Spravne)*100.0)/SUM(d.Pocet)"
                       " FROM (SELECT z.Datum AS Datum, COUNT(*) AS Pocet, SUM(%2) AS Spravne FROM %3%4"
                       " GROUP BY z.Datum) d GROUP BY %1 ORDER BY Tyden")
            .arg(week, kCorrect, From(selection, false), Conditions(selection, values));
    QSqlQuery q = m_store.Exec(sql, values);
    QList<TWeekFigure> weeks;
    while (q.next()) {
        const QDate monday = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        if (!monday.isValid())
            continue; // a day the log holds in no date form
        weeks.push_back({monday, q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toDouble()});
    }
    return weeks;
}
