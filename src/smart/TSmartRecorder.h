#pragma once

#include "questions/TAnswerRecorder.h"

class TDataStore;

// The recorder of a smart test: the expression's level and next date move by the schedule, in the expression
// table of the book's creator, as soon as the answer is judged. Nothing is logged and no counter changes.
class TSmartRecorder : public TAnswerRecorder
{
public:
    TSmartRecorder(TDataStore& store, int creator) : m_store(store), m_creator(creator) {}

    void Record(const TTestItem& item, const TAnswerVerdict& verdict, QDate today) override;

private:
    TDataStore& m_store;
    int m_creator;
};
