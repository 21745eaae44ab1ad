/*
 * Writes the expression editor's rows into the book creator's expression table through TDataStore.
 * InsertExpression and InsertExpressions share InsertSql and InsertValues, so a single new row and
 * a batch start with the same counters and dates. Each then fills the ID key from the row's Cislo,
 * chapter and book inside the same transaction. QuestionAnswerPairs builds one PairKey string per
 * distinct chapter, question and answer of a book, and UpdateExpression rewrites only the five
 * texts.
 */
#include "library/TExpressionRecords.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace TExpressionRecords {
namespace {

// The row of a new expression: never tested (1.1.1900), no answers, level 0, due the day after today.
QString InsertSql(const QString& table)
{
    // The nine placeholders follow InsertValues in order; Pocet_zkouseni, Spravne, Uspesnost and
    // Uroven are literal zeros.
    return QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, ID_kapitola,"
                          " Posledni_zkouseni, Pocet_zkouseni, Spravne, Uspesnost, ID_kniha, Priste, Uroven)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, 0)")
        .arg(table);
}

// Priste is today plus one day, and Posledni_zkouseni is the same fixed date for every new row.
QVariantList InsertValues(int book, int chapter, const TExpressionTexts& texts, QDate today)
{
    return {texts.textOtazka, texts.odpoved, texts.poznamka, texts.zvuk, texts.obrazek, chapter,
            QDate(1900, 1, 1), book, today.addDays(1)};
}

// A text bound as the store binds it: an empty one never as NULL.
QVariant Text(const QString& value)
{
    // A null QString becomes an empty one, so the column receives '' rather than NULL;
    // TExpressionModel reads a chapter by position once any Text_otazka is NULL.
    return value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value);
}

} // namespace

QString Key(int cislo, int chapter, int book)
{
    // Example: Cislo 42, chapter 7, book 2 give 42#7#2.
    return QStringLiteral("%1#%2#%3").arg(cislo).arg(chapter).arg(book);
}

int InsertExpression(TDataStore& store, int creator, int book, int chapter, const TExpressionTexts& texts,
                     QDate today)
{
    const QString table = TSchema::Expressions(creator);
    int cislo = 0;
    // The key needs Cislo, which is known only after the insert; sharing one transaction means a
    // row is never committed without its ID.
    store.Transaction([&] {
        cislo = store.Insert(InsertSql(table), InsertValues(book, chapter, texts, today));
        // A number that is not positive counts as failure, and the throw rolls the insert back.
        if (cislo <= 0)
            throw TDataError(QStringLiteral("Číslo nového výrazu se nepodařilo zjistit."));
        store.Exec(QStringLiteral("UPDATE %1 SET ID=? WHERE Cislo=?").arg(table),
                   {Key(cislo, chapter, book), cislo});
    });
    return cislo;
}

bool InsertExpressions(TDataStore& store, int creator, int book, const QVector<TNewExpression>& expressions,
                       QDate today, const std::function<bool(qsizetype done)>& progress)
{
    const QString table = TSchema::Expressions(creator);
    // Stopping undoes the transaction by this exception, caught below.
    struct TStopped
    {
    };
    try {
        store.Transaction([&] {
            // One statement prepared once and run for every row; the values are those of InsertExpression.
            QSqlQuery query(store.vlakno());
            const QString sql = InsertSql(table);
            if (!query.prepare(sql))
                store.Fail(query.lastError(), sql);
            for (qsizetype i = 0; i < expressions.size(); ++i) {
                const TNewExpression& e = expressions[i];
                const QVariantList values = InsertValues(book, e.chapter, e.texts, today);
                // String values go through Text, so an empty text never reaches the table as NULL.
                for (int k = 0; k < values.size(); ++k)
                    query.bindValue(k, values[k].typeId() == QMetaType::QString ? Text(values[k].toString())
                                                                                 : values[k]);
                if (!query.exec())
                    store.Fail(query.lastError(), sql);
                // Progress is reported every 256 rows; a false answer throws TStopped, which
                // leaves the transaction and undoes every row inserted so far.
                if (progress && (i + 1) % 256 == 0 && !progress(i + 1))
                    throw TStopped{};
            }
            // Each new row gets its key from its own numbers, as the editor gives it to one row.
            store.Exec(QStringLiteral("UPDATE %1 SET ID = CAST(Cislo AS VARCHAR(12)) || '#' ||"
                                      " CAST(ID_kapitola AS VARCHAR(12)) || '#' || CAST(ID_kniha AS VARCHAR(12))"
                                      " WHERE ID_kniha=? AND (ID='' OR ID IS NULL)")
                           .arg(table),
                       {book});
            // The key update above touches only the book's rows whose ID is empty or NULL, so
            // existing keys stay; this last progress call sees the full count and can still cancel
            // everything.
            if (progress && !progress(expressions.size()))
                throw TStopped{};
        });
    } catch (const TStopped&) {
        // Only TStopped is caught here; a TDataError from the store goes on to the caller.
        return false;
    }
    return true;
}

QString PairKey(int chapter, const QString& question, const QString& answer)
{
    return QString::number(chapter) + QLatin1Char('\n') + question + QLatin1Char('\n') + answer;
}

QSet<QString> QuestionAnswerPairs(TDataStore& store, int creator, int book)
{
    QSet<QString> pairs;
    QSqlQuery query =
        store.Exec(QStringLiteral("SELECT ID_kapitola, Text_otazka, Odpoved FROM %1 WHERE ID_kniha=?")
                       .arg(TSchema::Expressions(creator)),
                   {book});
    while (query.next())
        pairs.insert(PairKey(query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()));
    return pairs;
}

void UpdateExpression(TDataStore& store, int creator, int cislo, const TExpressionTexts& texts)
{
    // The row is matched by Cislo alone, whatever its chapter.
    store.Exec(
        QStringLiteral("UPDATE %1 SET Text_otazka=?, Odpoved=?, Poznamka=?, Zvuk=?, Obrazek=? WHERE Cislo=?")
            .arg(TSchema::Expressions(creator)),
        {texts.textOtazka, texts.odpoved, texts.poznamka, texts.zvuk, texts.obrazek, cislo});
}

} // namespace TExpressionRecords
