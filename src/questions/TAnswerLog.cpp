/*
 * Records one judged answer as an answer-log row and an update of the expression's counters, run
 * together inside one store transaction.
 */
#include "questions/TAnswerLog.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

void TAnswerLog::Record(const TTestItem& item, const TAnswerVerdict& verdict, QDate today)
{
    const int correct = verdict.Correct ? 1 : 0;
    // The row ID joins expression number, chapter and book with '#', e.g. "12#3#7".
    const QString key = QStringLiteral("%1#%2#%3").arg(item.cislo).arg(item.idKapitola).arg(m_book);
    m_store.Transaction([&] {
        // With Spravne 3, Pocet_zkouseni 4 and a correct answer, the update below sets Uspesnost
        // to (3+1)*100/(4+1) = 80; NULL counters count as 0.
        m_store.Exec(QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, Datum, Vedel, ID_kniha, ID)"
                                    " VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(TSchema::AnswerLog(m_user)),
                     {item.cislo, item.idKapitola, today, correct, m_book, key});
        // Every right-hand side sees the row as it was, so the success rate is computed from the counters
        // as this statement leaves them.
        m_store.Exec(QStringLiteral("UPDATE %1 SET Posledni_zkouseni=?,"
                                    " Pocet_zkouseni=COALESCE(Pocet_zkouseni,0)+1,"
                                    " Spravne=COALESCE(Spravne,0)+?,"
                                    " Uspesnost=(COALESCE(Spravne,0)+?)*100/(COALESCE(Pocet_zkouseni,0)+1)"
                                    " WHERE Cislo=?")
                         .arg(TSchema::Expressions(m_creator)),
                     {today, correct, correct, item.cislo});
    });
}
