/*
 * Builds the choosing lists from fresh reads. Books come through a temporary TBookTable, and
 * chapters through one query on the creator's chapter table. Both lists are in Czech title order,
 * with numbers breaking ties.
 */
#include "data/TContentLists.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace TContentLists {

QVector<TBookRow> BooksSeenBy(TDataStore& store, int user)
{
    // A local table leaves the store's own book table, with its filter and current row, as it was.
    TBookTable books(store);
    books.Open();
    QVector<TBookRow> seen;
    for (const TBookRow& book : books.Rows()) {
        // Passing true keeps the archived books that the rule drops by default.
        if (book.VisibleTo(user, true))
            seen.push_back(book);
    }
    return seen;
}

QVector<TChapterEntry> ChaptersOf(TDataStore& store, int creator, int book)
{
    QSqlQuery q = store.Exec(QStringLiteral("SELECT Cislo, Nazev_kapitola FROM %1 WHERE ID_kniha=?")
                                 .arg(TSchema::Chapters(creator)),
                             {book});
    QVector<TChapterEntry> chapters;
    while (q.next())
        chapters.push_back({q.value(0).toInt(), q.value(1).toString()});
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Sorted in memory after the read: chapters 5 and 2 with the same name come out as 2, then 5.
    std::stable_sort(chapters.begin(), chapters.end(), [&](const TChapterEntry& a, const TChapterEntry& b) {
        const int c = collator.compare(a.nazev, b.nazev);
        return c != 0 ? c < 0 : a.cislo < b.cislo;
    });
    return chapters;
}

} // namespace TContentLists
