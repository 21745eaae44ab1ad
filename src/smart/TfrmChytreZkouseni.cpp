/*
 * Turns the test window into the smart one through its hooks: items come from the smart temp in
 * asking order, and answers go to a TSmartRecorder.
 */
#include "smart/TfrmChytreZkouseni.h"

#include "smart/TSmartRecorder.h"
#include "smart/TSmartSelection.h"

TfrmChytreZkouseni::TfrmChytreZkouseni(TDataStore& store, TMessageService& messages, const TClock& clock,
                                       TRandom& random, QWidget* parent)
    : TfrmZkouseni(store, messages, clock, random, parent), m_store(store)
{
    setObjectName(QStringLiteral("frmChytreZkouseni"));
    setWindowTitle(QStringLiteral("Chytré zkoušení"));
}

QVector<TTestItem> TfrmChytreZkouseni::ReadItems()
{
    return TSmartSelection::ReadTemp(m_store);
}

std::unique_ptr<TAnswerRecorder> TfrmChytreZkouseni::MakeRecorder(const TTestSettings& settings)
{
    // Built on the book's creator, whose expression table receives the new levels.
    return std::make_unique<TSmartRecorder>(m_store, settings.creator);
}
