/*
 * Reads the expressions of each chosen chapter from the creator's expression table. One prepared
 * reader is run again for each chapter, and the chapters are kept in the order the caller gave.
 */
#include "library/TPrintRecords.h"

#include "data/TDataStore.h"
#include "data/TRowReader.h"
#include "data/TSchema.h"

namespace TPrintRecords {

QVector<TPrintChapter> Chapters(TDataStore& store, int creator, const QVector<TChapterEntry>& chapters)
{
    const TSqlDialect& dialect = store.Dialect();
    // The table name depends on the creator, and the dialect gives the expressions that sort the
    // texts in Czech order before the number.
    TRowReader reader(store, QStringLiteral("SELECT Text_otazka, Odpoved, Poznamka FROM %1 WHERE ID_kapitola=?"
                                            " ORDER BY %2, %3, Cislo")
                                 .arg(TSchema::Expressions(creator), dialect.InCzech(QStringLiteral("Text_otazka")),
                                      dialect.InCzech(QStringLiteral("Odpoved"))));
    QVector<TPrintChapter> read;
    read.reserve(chapters.size());
    for (const TChapterEntry& chapter : chapters) {
        TPrintChapter& out = read.emplace_back();
        out.name = chapter.nazev;
        // The chapter's number is bound to ID_kapitola; a chapter with no rows keeps an empty
        // list.
        reader.Run({chapter.cislo});
        while (reader.Next())
            out.expressions.push_back({reader.Text(0), reader.Text(1), reader.Text(2)});
    }
    return read;
}

} // namespace TPrintRecords
