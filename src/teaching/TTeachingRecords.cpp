/*
 * Reads what the teaching settings offer: books, one book's row, its chapters, and expressions
 * either by chapter or by number. Choices and Items remove repeated numbers and let ForEachSlice
 * bind them in slices of at most kSlice placeholders, collecting every row. They then hand the
 * whole list to SortCzech, which orders it by the answer under Czech collation, with the
 * expression number breaking ties.
 */
#include "teaching/TTeachingRecords.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Bound values per statement: far below what the engine allows, so that any number of chosen
// chapters or expressions is read in slices.
constexpr qsizetype kSlice = 500;

// Makes count comma-separated question marks, e.g. 3 gives "?,?,?"; ForEachSlice only asks for 1
// to kSlice of them.
QString Placeholders(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Runs sql (with one "%2" for the list of placeholders) once per slice of numbers, handing each row on.
template <typename Read>
void ForEachSlice(TDataStore& store, const QString& sql, const QList<int>& numbers, Read&& read)
{
    // With 1200 numbers the slices are 0–499, 500–999 and 1000–1199, so three statements run; an
    // empty list runs none and reads nothing.
    for (qsizetype from = 0; from < numbers.size(); from += kSlice) {
        const qsizetype count = std::min(kSlice, numbers.size() - from);
        QVariantList values;
        values.reserve(count);
        for (qsizetype i = from; i < from + count; ++i)
            values << numbers.at(i);
        // Each slice fills the remaining %2 with exactly as many placeholders as values it binds.
        QSqlQuery q = store.Exec(sql.arg(Placeholders(count)), values);
        while (q.next())
            read(q);
    }
}

// Czech order of a text of each row, the number breaking ties; sort keys keep tens of thousands of rows
// quick.
template <typename Row, typename Text> void SortCzech(QVector<Row>& rows, Text&& text)
{
    const QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows)
        keys.push_back(collator.sortKey(text(row)));
    std::vector<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Compares the precomputed keys rather than collating strings on every comparison; rows with
    // equal answers, say numbers 7 and 3, come out as 3 then 7.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : rows[a].cislo < rows[b].cislo;
    });
    QVector<Row> sorted;
    sorted.reserve(rows.size());
    // Moving out of rows is fine here because rows is replaced as a whole right after.
    for (qsizetype i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// Sorts and drops repeats, e.g. {5, 2, 5} becomes {2, 5}, so no expression is read or listed
// twice.
QList<int> Distinct(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

namespace TTeachingRecords {

QVector<TTeachingBook> Books(TDataStore& store, int user)
{
    const TBookList list = store.FillBookList(user);
    QVector<TTeachingBook> books;
    books.reserve(list.books.size());
    // The book's idUser becomes the creator whose tables hold its content; order and filtering are
    // whatever FillBookList gives.
    for (const TBookRow& book : list.books)
        books.push_back({book.cislo, book.nazevKniha, book.idUser});
    return books;
}

std::optional<TBookRow> Book(TDataStore& store, int cislo)
{
    TBookRow row;
    if (!TBookTable::ReadBook(store, cislo, row))
        return std::nullopt;
    return row;
}

QVector<TTeachingChapter> Chapters(TDataStore& store, int creator, int book)
{
    return TContentLists::ChaptersOf(store, creator, book);
}

QVector<TTeachingChoice> Choices(TDataStore& store, int creator, const QList<int>& chapters)
{
    QVector<TTeachingChoice> choices;
    // The two-argument arg puts the creator's table at %1 and writes "%2" back in place of %2,
    // leaving that marker for ForEachSlice to fill per slice.
    ForEachSlice(store,
                 QStringLiteral("SELECT Cislo, Text_otazka, Odpoved FROM %1 WHERE ID_kapitola IN (%2)")
                     .arg(TSchema::Expressions(creator), QStringLiteral("%2")),
                 Distinct(chapters), [&](const QSqlQuery& q) {
                     choices.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
                 });
    SortCzech(choices, [](const TTeachingChoice& c) { return c.odpoved; });
    return choices;
}

QVector<TTeachingItem> Items(TDataStore& store, int creator, const QList<int>& expressions)
{
    QVector<TTeachingItem> items;
    // Numbers no longer in the table yield no row, so the list can be shorter than the numbers
    // asked for.
    ForEachSlice(
        store,
        QStringLiteral("SELECT Cislo, ID_kapitola, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek FROM %1"
                       " WHERE Cislo IN (%2)")
            .arg(TSchema::Expressions(creator), QStringLiteral("%2")),
        Distinct(expressions), [&](const QSqlQuery& q) {
            TTeachingItem item;
            item.cislo = q.value(0).toInt();
            item.idKapitola = q.value(1).toInt();
            item.textOtazka = q.value(2).toString();
            item.odpoved = q.value(3).toString();
            item.poznamka = q.value(4).toString();
            item.zvuk = q.value(5).toString();
            item.obrazek = q.value(6).toString();
            items.push_back(std::move(item));
        });
    SortCzech(items, [](const TTeachingItem& i) { return i.odpoved; });
    return items;
}

} // namespace TTeachingRecords
