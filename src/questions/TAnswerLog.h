#pragma once

#include "questions/TAnswerRecorder.h"

class TDataStore;

// The recorder of a counted test: one row of the user's answer log and the expression's counters, in one
// transaction. The counters are computed by the database, so that copies of the program answering the same
// shared expression at the same time lose no count.
class TAnswerLog : public TAnswerRecorder
{
public:
    TAnswerLog(TDataStore& store, int user, int creator, int book)
        : m_store(store), m_user(user), m_creator(creator), m_book(book)
    {
    }

    void Record(const TTestItem& item, const TAnswerVerdict& verdict, QDate today) override;

private:
    TDataStore& m_store;
    int m_user;
    int m_creator;
    int m_book;
};
