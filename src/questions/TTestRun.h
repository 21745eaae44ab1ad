#pragma once

#include "questions/TAnswerChecker.h"
#include "questions/TTestItem.h"
#include "questions/TTestSettings.h"

#include <QDate>
#include <QString>
#include <QVector>

class TAnswerRecorder;
class TRandom;

// The outcome of one submitted answer, as a run window shows it.
struct TAnswerOutcome
{
    TAnswerVerdict verdict;
    QString typed;    // as typed
    QString expected; // the stored answer the typed one was compared with, as stored
};

// One run of questions without any window: draws the expressions of temp, judges every answer with the
// answer checker, hands it to the mode's recorder and keeps the running figures up to the grade.
class TTestRun
{
public:
    enum class TDraw
    {
        Random,  // among the expressions not asked yet, the one at r mod m in the order of temp
        InOrder, // the rows of temp one after another
    };

    TTestRun(TTestSettings settings, TRandom& random, TAnswerRecorder& recorder, TDraw draw = TDraw::Random);

    // The rows of temp in the order of its statement; the run starts with no expression current.
    void SetItems(QVector<TTestItem> items);

    // Makes the next expression current; false when the run is finished or nothing is left to ask.
    bool Next();
    const TTestItem* Current() const { return m_current >= 0 ? &m_items[m_current] : nullptr; }
    // How the current expression is put (text, sound, picture, note).
    TQuestionView Question() const;
    // Decides the presentation of one expression under the settings: an expression is never left without
    // any form of question.
    static TQuestionView Present(const TTestItem& item, const TTestSettings& settings);

    // Judges the answer to the current expression and records it. When the recorder throws (TDataError),
    // the run is left exactly as it was, so the same answer can be submitted again.
    TAnswerOutcome Answer(const QString& typed, QDate today);

    const TTestSettings& Settings() const { return m_settings; }
    int Count() const { return m_settings.count; }
    int Asked() const { return m_asked; }
    int CorrectCount() const { return m_correct; }
    int WrongCount() const { return m_asked - m_correct; }
    // Whole per cent, truncated; 0 before the first answer.
    int Success() const;
    QString Grade() const;
    // The number to ask has been answered, or temp has nothing left.
    bool Finished() const;
    int Remaining() const { return int(m_remaining.size()); }

private:
    TTestSettings m_settings;
    TRandom& m_random;
    TAnswerRecorder& m_recorder;
    TDraw m_draw;
    QVector<TTestItem> m_items;
    QVector<int> m_remaining; // indexes into m_items not asked yet, in the order of temp
    int m_current = -1;
    int m_asked = 0;
    int m_correct = 0;
};
