#include "stats/TStatisticsQueries.h"

#include "data/TDataStore.h"
#include "data/TRowReader.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

// 1 for a correct answer, 0 for a wrong one, whatever else the column might hold.
const QString kCorrect = QStringLiteral("CASE WHEN z.Vedel=1 THEN 1 ELSE 0 END");

} // namespace

TStatsRows::TStatsRows(QSqlQuery cursor) : m_query(std::move(cursor)), m_open(m_query.isActive()) {}

TStatsRows::TStatsRows(TPageReader pages, int pageSize)
    : m_pages(std::move(pages)), m_pageSize(pageSize), m_inPage(pageSize), m_open(true)
{
}

bool TStatsRows::Next(int columns, QVariantList& row)
{
    if (!m_open)
        return false;
    if (m_pages && m_inPage == m_pageSize) {
        // The page before was full: the list may go on.
        m_query = m_pages(m_read, m_pageSize);
        m_inPage = 0;
    }
    if (!m_query.next()) {
        Finish();
        return false;
    }
    ++m_inPage;
    ++m_read;
    row.clear();
    row.reserve(columns);
    for (int c = 0; c < columns; ++c)
        row << m_query.value(c);
    return true;
}

void TStatsRows::Finish()
{
    m_query.finish();
    m_query = QSqlQuery();
    m_pages = nullptr;
    m_open = false;
}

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
    m_summaryUser = 0;
    if (m_store.TableExists(TSchema::AnswerLog(user))) {
        m_store.ExecAll(TSchema::AnswerLogIndexes(user));
        m_store.ExecAll(TSchema::ObsoleteAnswerLogIndexes(user));
        if (!m_store.UsesServer()) {
            // The trigger that counts new answers is made last, with the summary, in one transaction: while
            // it exists, the summary holds every answer. It goes with the log when the log is dropped.
            m_store.Transaction([&] {
                if (!CountingTriggerExists(user))
                    m_store.ExecAll(DaySummarySql(user));
            });
            m_summaryUser = user;
        }
    }
    for (int creator : creators)
        m_store.ExecAll(TSchema::ExpressionIndexes(creator));
}

bool TStatisticsQueries::CountingTriggerExists(int user)
{
    return m_store
               .Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name=?"),
                       {QStringLiteral("tr_%1_vlozeni").arg(DaySummary(user))})
               .toInt() != 0;
}

bool TStatisticsQueries::SummaryMissing(int user)
{
    return !m_store.UsesServer() && m_store.TableExists(TSchema::AnswerLog(user)) &&
           !CountingTriggerExists(user);
}

QStringList TStatisticsQueries::DaySummarySql(int user)
{
    const QString log = TSchema::AnswerLog(user);
    const QString summary = DaySummary(user);
    // Answers without a book, chapter or day are counted in rows of their own (empty keys never match).
    const QString add = QStringLiteral("INSERT INTO %1 (ID_kniha, ID_kapitola, Datum, Pocet, Spravne)"
                                       " VALUES (NEW.ID_kniha, NEW.ID_kapitola, NEW.Datum, 1,"
                                       " CASE WHEN NEW.Vedel=1 THEN 1 ELSE 0 END)"
                                       " ON CONFLICT (ID_kniha, ID_kapitola, Datum)"
                                       " DO UPDATE SET Pocet=Pocet+1, Spravne=Spravne+excluded.Spravne;")
                            .arg(summary);
    const QString remove =
        QStringLiteral(
            "UPDATE %1 SET Pocet=Pocet-1, Spravne=Spravne-(CASE WHEN OLD.Vedel=1 THEN 1 ELSE 0 END)"
            " WHERE rowid=(SELECT rowid FROM %1 WHERE ID_kniha IS OLD.ID_kniha"
            " AND ID_kapitola IS OLD.ID_kapitola AND Datum IS OLD.Datum LIMIT 1);")
            .arg(summary);
    return {
        QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_vlozeni").arg(summary),
        QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_zmena").arg(summary),
        QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_smazani").arg(summary),
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(summary),
        QStringLiteral("CREATE TABLE %1 (ID_kniha INTEGER, ID_kapitola INTEGER, Datum DATE,"
                       " Pocet INTEGER NOT NULL, Spravne INTEGER NOT NULL,"
                       " UNIQUE (ID_kniha, ID_kapitola, Datum))")
            .arg(summary),
        QStringLiteral(
            "INSERT INTO %1 (ID_kniha, ID_kapitola, Datum, Pocet, Spravne)"
            " SELECT ID_kniha, ID_kapitola, Datum, COUNT(*), SUM(CASE WHEN Vedel=1 THEN 1 ELSE 0 END)"
            " FROM %2 GROUP BY ID_kniha, ID_kapitola, Datum")
            .arg(summary, log),
        QStringLiteral("CREATE TRIGGER tr_%1_smazani AFTER DELETE ON %2 BEGIN %3 END")
            .arg(summary, log, remove),
        QStringLiteral("CREATE TRIGGER tr_%1_zmena AFTER UPDATE OF ID_kniha, ID_kapitola, Datum, Vedel ON %2"
                       " BEGIN %3 %4 END")
            .arg(summary, log, remove, add),
        QStringLiteral("CREATE TRIGGER tr_%1_vlozeni AFTER INSERT ON %2 BEGIN %3 END")
            .arg(summary, log, add)};
}

bool TStatisticsQueries::FromSummary(const TStatsSelection& selection) const
{
    // One expression's few answers are counted in the log, and so are the days of all books within limits,
    // read as one range of the log's index of days (the summary has its days in book and chapter order).
    const bool oneExpression = selection.book != 0 && selection.chapter != 0 && selection.expression != 0;
    const bool daysOfAllBooks = selection.book == 0 && (selection.from || selection.to);
    return !oneExpression && !daysOfAllBooks && selection.user != 0 && selection.user == m_summaryUser &&
           !m_store.UsesServer();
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

QString TStatisticsQueries::AnswersSql(const TStatsSelection& selection, QVariantList& values) const
{
    const QString lookup = Lookup(selection, values);
    // Answers of one day: the correct ones first, then the newest recorded, whatever index reads them.
    return QStringLiteral(
               "SELECT z.Datum, %1 AS Vyraz, CASE WHEN z.Vedel<>0 THEN 'ano' ELSE 'ne' END AS Spravne,"
               " z.Cislo, z.ID_vyraz, z.ID_kapitola, z.Vedel, z.ID_kniha, z.ID FROM %2%3"
               " ORDER BY z.Datum DESC, z.Vedel DESC, z.Cislo DESC")
        .arg(lookup, From(selection, false), Conditions(selection, values));
}

QString TStatisticsQueries::AnswersExportSql(const TStatsSelection& selection, QVariantList& values) const
{
    // The columns of AnswersSql that the file needs, in their places; the text comes from AnsweredTexts.
    return QStringLiteral("SELECT z.Datum, NULL, CASE WHEN z.Vedel<>0 THEN 'ano' ELSE 'ne' END, z.Cislo, "
                          "NULL, NULL, NULL,"
                          " NULL, z.ID FROM %1%2 ORDER BY z.Datum DESC, z.Vedel DESC, z.Cislo DESC")
        .arg(From(selection, false), Conditions(selection, values));
}

namespace {

const QString kFigures =
    QStringLiteral("COUNT(z.Vedel) AS Celkem, SUM(z.Vedel) AS Spravne, COUNT(z.ID)-SUM(z.Vedel) AS Spatne,"
                   " (SUM(z.Vedel)*100.0)/COUNT(z.ID) AS Uspesnost");

} // namespace

QString TStatisticsQueries::PerExpressionSql(const TStatsSelection& selection, QVariantList& values) const
{
    const QString lookup = Lookup(selection, values);
    return QStringLiteral("SELECT z.ID, %1 AS Vyraz, %2 FROM %3%4 GROUP BY z.ID ORDER BY z.ID")
        .arg(lookup, kFigures, From(selection, true), Conditions(selection, values));
}

QString TStatisticsQueries::PerExpressionExportSql(const TStatsSelection& selection,
                                                   QVariantList& values) const
{
    return QStringLiteral("SELECT z.ID, NULL, %1 FROM %2%3 GROUP BY z.ID ORDER BY z.ID")
        .arg(kFigures, From(selection, true), Conditions(selection, values));
}

QString TStatisticsQueries::AnsweredKeysSql(const TStatsSelection& selection, QVariantList& values) const
{
    return QStringLiteral("SELECT DISTINCT z.ID FROM %1%2")
        .arg(From(selection, true), Conditions(selection, values));
}

QString TStatisticsQueries::ExpressionTextsSql(int creator)
{
    return QStringLiteral("SELECT ID, Cislo, Odpoved, Text_otazka FROM %1 WHERE ID IS NOT NULL")
        .arg(TSchema::Expressions(creator));
}

QHash<QString, QString> TStatisticsQueries::AnsweredTexts(const TStatsSelection& selection,
                                                          const std::function<bool()>& keepGoing)
{
    // Asked every few thousand rows.
    qint64 read = 0;
    const auto goOn = [&] { return !keepGoing || (++read % 4096 != 0) || keepGoing(); };
    // The keys first (a few of them for a chapter, tens of thousands for years of answers), then every
    // creator's table read once in its own order, keeping the texts of those keys only.
    struct TFound
    {
        int creator = 0; // position in the lookup's order
        qint64 cislo = 0;
    };
    QHash<QString, TFound> found;
    {
        QVariantList values;
        TRowReader keys(m_store, AnsweredKeysSql(selection, values), true);
        keys.Run(values);
        while (keys.Next()) {
            if (!keys.IsNull(0))
                found.insert(keys.Text(0), TFound{-1, 0});
            if (!goOn())
                return {};
        }
    }
    QHash<QString, QString> texts;
    texts.reserve(found.size());
    for (int c = 0; c < selection.creators.size() && texts.size() < found.size(); ++c) {
        TRowReader rows(m_store, ExpressionTextsSql(selection.creators[c]), true);
        rows.Run({});
        while (rows.Next()) {
            if (!goOn())
                return {};
            const auto key = found.find(rows.Text(0));
            if (key == found.end())
                continue;
            const qint64 cislo = rows.Int64(1);
            // An earlier creator keeps its text; within this one the lowest number wins.
            if (key->creator >= 0 && (key->creator < c || key->cislo <= cislo))
                continue;
            *key = TFound{c, cislo};
            texts.insert(key.key(), rows.Text(2) + QStringLiteral(" (") + rows.Text(3) + QLatin1Char(')'));
        }
    }
    return texts;
}

QString TStatisticsQueries::TotalsSql(const TStatsSelection& selection, QVariantList& values,
                                      bool correctOnly) const
{
    if (FromSummary(selection))
        return QStringLiteral("SELECT COALESCE(SUM(z.%1),0) FROM %2 z%3")
            .arg(correctOnly ? QStringLiteral("Spravne") : QStringLiteral("Pocet"),
                 DaySummary(selection.user), Conditions(selection, values));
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

TStatsRows TStatisticsQueries::Rows(const QString& sql, const QVariantList& values, int pageSize)
{
    if (!m_store.UsesServer()) {
        // The cursor stays open while the grid shows it: it reads on the store's connection of lazy readers.
        QSqlQuery cursor(m_store.LazyReads());
        cursor.setForwardOnly(true);
        m_store.RunStatement(sql, cursor, true, values);
        return TStatsRows(std::move(cursor));
    }
    // Every list has a total order (the answers end with their number, the results are one per key), so the
    // pages join up without gaps or repeats.
    TDataStore* store = &m_store;
    TStatsRows rows(
        [store, sql, values](qint64 offset, int count) {
            QVariantList page = values;
            page << count << offset;
            QSqlQuery query(store->LazyReads());
            store->RunStatement(sql + QStringLiteral(" LIMIT ? OFFSET ?"), query, true, page);
            return query;
        },
        pageSize);
    return rows;
}

TStatsRows TStatisticsQueries::AnswerRows(const TStatsSelection& selection, int pageSize)
{
    QVariantList values;
    const QString sql = AnswersSql(selection, values);
    return Rows(sql, values, pageSize);
}

TStatsRows TStatisticsQueries::PerExpressionRows(const TStatsSelection& selection, int pageSize)
{
    QVariantList values;
    const QString sql = PerExpressionSql(selection, values);
    return Rows(sql, values, pageSize);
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
    // Days first (from the day summary, or the log indexed by day), then the few day rows folded into weeks.
    const QString week = m_store.Dialect().WeekStart(QStringLiteral("d.Datum"));
    const bool summary = FromSummary(selection);
    const QString days =
        summary ? QStringLiteral(
                      "SELECT z.Datum AS Datum, SUM(z.Pocet) AS Pocet, SUM(z.Spravne) AS Spravne FROM %1 z")
                      .arg(DaySummary(selection.user))
                : QStringLiteral("SELECT z.Datum AS Datum, COUNT(*) AS Pocet, SUM(%1) AS Spravne FROM %2")
                      .arg(kCorrect, From(selection, false));
    const QString sql =
        QStringLiteral("SELECT %1 AS Tyden, SUM(d.Pocet), SUM(d.Spravne), (SUM(d.Spravne)*100.0)/SUM(d.Pocet)"
                       " FROM (%2%3 GROUP BY z.Datum) d GROUP BY %1 HAVING SUM(d.Pocet)>0 ORDER BY Tyden")
            .arg(week, days, Conditions(selection, values));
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
