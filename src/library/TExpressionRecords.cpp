#include "library/TExpressionRecords.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

namespace TExpressionRecords {

QString Key(int cislo, int chapter, int book)
{
    return QStringLiteral("%1#%2#%3").arg(cislo).arg(chapter).arg(book);
}

int InsertExpression(TDataStore& store, int creator, int book, int chapter, const TExpressionTexts& texts,
                     QDate today)
{
    const QString table = TSchema::Expressions(creator);
    int cislo = 0;
    store.Transaction([&] {
        cislo = store.Insert(
            QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, ID_kapitola,"
                           " Posledni_zkouseni, Pocet_zkouseni, Spravne, Uspesnost, ID_kniha, Priste, Uroven)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, 0)")
                .arg(table),
            {texts.textOtazka, texts.odpoved, texts.poznamka, texts.zvuk, texts.obrazek, chapter,
             QDate(1900, 1, 1), book, today.addDays(1)});
        if (cislo <= 0)
            throw TDataError(QStringLiteral("Číslo nového výrazu se nepodařilo zjistit."));
        store.Exec(QStringLiteral("UPDATE %1 SET ID=? WHERE Cislo=?").arg(table),
                   {Key(cislo, chapter, book), cislo});
    });
    return cislo;
}

void UpdateExpression(TDataStore& store, int creator, int cislo, const TExpressionTexts& texts)
{
    store.Exec(
        QStringLiteral("UPDATE %1 SET Text_otazka=?, Odpoved=?, Poznamka=?, Zvuk=?, Obrazek=? WHERE Cislo=?")
            .arg(TSchema::Expressions(creator)),
        {texts.textOtazka, texts.odpoved, texts.poznamka, texts.zvuk, texts.obrazek, cislo});
}

} // namespace TExpressionRecords
