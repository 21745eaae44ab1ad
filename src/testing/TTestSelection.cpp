/*
 * Turns TSelectionCriteria into one SQL condition with positional placeholders and runs it against
 * the expression table of the book's creator. The condition is used to count candidates, to find
 * the bounds of the step-2 ranges, or to copy the candidates into the working table temp, which
 * ReadTemp then returns as TTestItem values. Book and chapter lists are read through TDataStore
 * and copied into the small choice structs.
 */
#include "testing/TTestSelection.h"

#include "data/TContentLists.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <algorithm>

namespace {

// The condition of the criteria with its bound values, in the order of the placeholders.
struct TCondition
{
    QString sql;
    QVariantList values;
};

// Builds the SQL text and its bound values side by side, so each clause that is appended must
// append its values in the order of its question marks.
TCondition Condition(const TSelectionCriteria& c)
{
    TCondition result;
    // With no chapters the condition is a plain false and the other criteria are not looked at, so
    // every query built on it finds no row.
    if (c.chapters.isEmpty()) {
        result.sql = QStringLiteral("0=1");
        return result;
    }
    QStringList marks;
    // One placeholder per chapter: chapters 4 and 7 give "ID_kapitola IN (?,?)" with the values 4,
    // 7. Duplicates are passed on as they are.
    for (int chapter : c.chapters) {
        marks << QStringLiteral("?");
        result.values << chapter;
    }
    result.sql = QStringLiteral("ID_kapitola IN (%1)").arg(marks.join(QLatin1Char(',')));

    // An expression never tested carries 1.1.1900, so the date rule never leaves it out.
    if (c.testedBy) {
        result.sql += QStringLiteral(" AND COALESCE(Posledni_zkouseni,'1900-01-01')<=?");
        result.values << *c.testedBy;
    }
    // The count values are collected apart because the SQL puts the success range first. For
    // example, NEBO with no upper count bound gives "((success range) OR (Pocet_zkouseni>=?))"
    // with the values successFrom, successTo, countFrom. A missing figure counts as 0.
    if (c.ranges) {
        QString count = QStringLiteral("COALESCE(Pocet_zkouseni,0)>=?");
        QVariantList countValues{c.countFrom};
        if (!c.countUnlimited) {
            count += QStringLiteral(" AND COALESCE(Pocet_zkouseni,0)<=?");
            countValues << c.countTo;
        }
        result.sql += QStringLiteral(" AND ((COALESCE(Uspesnost,0)>=? AND COALESCE(Uspesnost,0)<=?) %1 (%2))")
                          .arg(c.both ? QStringLiteral("AND") : QStringLiteral("OR"), count);
        result.values << c.successFrom << c.successTo << countValues;
    }
    // All three forms on adds nothing and none on adds a false clause. Text and picture on give
    // "(Text_otazka not empty OR Obrazek not empty)", where a NULL column counts as empty.
    const int forms = (c.text ? 1 : 0) + (c.sound ? 1 : 0) + (c.picture ? 1 : 0);
    if (forms < 3) {
        QStringList any;
        if (c.text)
            any << QStringLiteral("COALESCE(Text_otazka,'')<>''");
        if (c.sound)
            any << QStringLiteral("COALESCE(Zvuk,'')<>''");
        if (c.picture)
            any << QStringLiteral("COALESCE(Obrazek,'')<>''");
        result.sql += any.isEmpty() ? QStringLiteral(" AND 0=1")
                                    : QStringLiteral(" AND (%1)").arg(any.join(QStringLiteral(" OR ")));
    }
    return result;
}

} // namespace

namespace TTestSelection {

// Keeps the order in which FillBookList returns the books and copies only number, creator and
// title.
QList<TBookChoice> VisibleBooks(TDataStore& store, int user)
{
    QList<TBookChoice> books;
    for (const TBookRow& book : store.FillBookList(user).books)
        books.push_back({book.cislo, book.idUser, book.nazevKniha});
    return books;
}

// A number of zero or less is refused without a query, and an archived book counts as absent.
std::optional<TBookRow> ActiveBook(TDataStore& store, int cislo)
{
    TBookRow row;
    if (cislo <= 0 || !TBookTable::ReadBook(store, cislo, row) || row.archivovana)
        return std::nullopt;
    return row;
}

QList<TChapterChoice> Chapters(TDataStore& store, int creator, int book)
{
    QList<TChapterChoice> chapters;
    for (const TChapterEntry& chapter : TContentLists::ChaptersOf(store, creator, book))
        chapters.push_back({chapter.cislo, chapter.nazev});
    return chapters;
}

// The criteria carry only creator and chapters: no ranges, no date rule and all forms. So the
// figures cover every expression of the chapters, and missing Uspesnost or Pocet_zkouseni values
// count as 0. When the chapters hold no expression, size is 0 and the other figures read as 0.
TSelectionBounds Bounds(TDataStore& store, int creator, const QList<int>& chapters)
{
    TSelectionCriteria criteria;
    criteria.creator = creator;
    criteria.chapters = chapters;
    const TCondition where = Condition(criteria);
    QSqlQuery q =
        store.Exec(QStringLiteral("SELECT count(*), MIN(COALESCE(Uspesnost,0)), MAX(COALESCE(Uspesnost,0)),"
                                  " MIN(COALESCE(Pocet_zkouseni,0)), MAX(COALESCE(Pocet_zkouseni,0))"
                                  " FROM %1 WHERE %2")
                       .arg(TSchema::Expressions(creator), where.sql),
                   where.values);
    TSelectionBounds bounds;
    if (q.next()) {
        bounds.size = q.value(0).toInt();
        bounds.minSuccess = q.value(1).toInt();
        bounds.maxSuccess = q.value(2).toInt();
        bounds.minCount = q.value(3).toInt();
        bounds.maxCount = q.value(4).toInt();
    }
    return bounds;
}

// Uses the same condition as FillTemp, so for equal criteria the two agree unless the table
// changes between them.
int Count(TDataStore& store, const TSelectionCriteria& criteria)
{
    const TCondition where = Condition(criteria);
    return store
        .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                    .arg(TSchema::Expressions(criteria.creator), where.sql),
                where.values)
        .toInt();
}

// temp is dropped and created anew before the insert, so rows of an earlier run never mix in. Text
// columns are copied with NULL turned into '', so readers of temp get no NULL strings. The
// returned number is what the driver reports for the insert.
int FillTemp(TDataStore& store, const TSelectionCriteria& criteria)
{
    DropTemp(store);
    store.ExecAll(TSchema::CreateTemp(false, store.Dialect()));
    const TCondition where = Condition(criteria);
    QSqlQuery q = store.Exec(
        QStringLiteral("INSERT INTO temp (Cislo, ID_kapitola, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek)"
                       " SELECT Cislo, ID_kapitola, COALESCE(Text_otazka,''), COALESCE(Odpoved,''),"
                       " COALESCE(Poznamka,''), COALESCE(Zvuk,''), COALESCE(Obrazek,'') FROM %1 WHERE %2")
            .arg(TSchema::Expressions(criteria.creator), where.sql),
        where.values);
    return q.numRowsAffected();
}

QVector<TTestItem> ReadTemp(TDataStore& store)
{
    // Cislo after Text_otazka puts rows with the same question text in a fixed order, so the same
    // rows always come out in the same sequence.
    return ReadTemp(store, QString(), QStringLiteral("Text_otazka,Cislo"), nullptr);
}

// The common fields are read by their fixed indexes first. extra, when set, then runs on the same
// row; when it is empty, only the common fields are filled.
QVector<TTestItem> ReadTemp(TDataStore& store, const QString& extraColumns, const QString& orderBy,
                            const std::function<void(TTestItem&, const QSqlQuery&)>& extra)
{
    QVector<TTestItem> items;
    QSqlQuery q = store.Exec(
        QStringLiteral(
            "SELECT Cislo,Text_otazka,Odpoved,Zvuk,Obrazek,ID_kapitola,Poznamka%1 FROM temp ORDER BY %2")
            .arg(extraColumns, orderBy));
    while (q.next()) {
        TTestItem item;
        item.cislo = q.value(0).toInt();
        item.textOtazka = q.value(1).toString();
        item.odpoved = q.value(2).toString();
        item.zvuk = q.value(3).toString();
        item.obrazek = q.value(4).toString();
        item.idKapitola = q.value(5).toInt();
        item.poznamka = q.value(6).toString();
        if (extra)
            extra(item, q);
        items.push_back(std::move(item));
    }
    return items;
}

// The dialect turns the name of temp into its form of a temporary table name. IF EXISTS lets this
// run when no temp exists yet, as before the first FillTemp.
void DropTemp(TDataStore& store)
{
    store.Exec(
        QStringLiteral("DROP TABLE IF EXISTS %1").arg(store.Dialect().TemporaryTable(TSchema::Temp())));
}

} // namespace TTestSelection
