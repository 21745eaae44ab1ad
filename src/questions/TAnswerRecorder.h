#pragma once

#include "questions/TAnswerChecker.h"
#include "questions/TTestItem.h"

#include <QDate>

// What a run does with each judged answer; the modes differ here only. Record throws TDataError when the
// answer could not be stored, and then has stored nothing of it.
class TAnswerRecorder
{
public:
    virtual ~TAnswerRecorder() = default;
    virtual void Record(const TTestItem& item, const TAnswerVerdict& verdict, QDate today) = 0;
};

// Dry runs and teaching: nothing is written.
class TNoRecorder : public TAnswerRecorder
{
public:
    void Record(const TTestItem&, const TAnswerVerdict&, QDate) override {}
};
