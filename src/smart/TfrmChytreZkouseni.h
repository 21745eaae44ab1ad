#pragma once

#include "testing/TfrmZkouseni.h"

// The smart test window: the test window walking the due expressions of temp in the order of their level and
// next date, with the schedule as the recorder of the answers (nothing logged, no counter touched).
class TfrmChytreZkouseni : public TfrmZkouseni
{
    Q_OBJECT

public:
    TfrmChytreZkouseni(TDataStore& store, TMessageService& messages, const TClock& clock, TRandom& random,
                       QWidget* parent = nullptr);

protected:
    QVector<TTestItem> ReadItems() override;
    std::unique_ptr<TAnswerRecorder> MakeRecorder(const TTestSettings& settings) override;
    TTestRun::TDraw Draw() const override { return TTestRun::TDraw::InOrder; }

private:
    TDataStore& m_store;
};
