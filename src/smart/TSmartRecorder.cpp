#include "smart/TSmartRecorder.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "smart/TSmartSchedule.h"

void TSmartRecorder::Record(const TTestItem& item, const TAnswerVerdict& verdict, QDate today)
{
    // By the level held when the expression was chosen (temp keeps it within the schedule).
    const std::optional<TSmartState> next = TSmartSchedule::Advance(item.uroven, verdict.Correct, today);
    if (!next)
        return;
    // A transaction of its own, so that a file held by another copy is waited for and tried again.
    m_store.Transaction([&] {
        m_store.Exec(QStringLiteral("UPDATE %1 SET Uroven=?, Priste=? WHERE Cislo=?")
                         .arg(TSchema::Expressions(m_creator)),
                     {next->Level, next->Next, item.cislo});
    });
}
