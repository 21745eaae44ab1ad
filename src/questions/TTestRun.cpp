/*
 * Runs one test over the rows of temp without a window. SetItems loads the rows and resets the
 * figures, Next makes an unanswered row current, and Question shows it through Present. Answer
 * judges the typed text, hands it to the recorder, and only then counts it and removes the row
 * from m_remaining. Finished, Success and Grade read m_asked and m_correct, which only Answer
 * changes.
 */
#include "questions/TTestRun.h"

#include "platform/TRandom.h"
#include "questions/TAnswerRecorder.h"
#include "questions/TGradeTable.h"

#include <numeric>

TTestRun::TTestRun(TTestSettings settings, TRandom& random, TAnswerRecorder& recorder, TDraw draw)
    : m_settings(std::move(settings)), m_random(random), m_recorder(recorder), m_draw(draw)
{
}

void TTestRun::SetItems(QVector<TTestItem> items)
{
    m_items = std::move(items);
    m_remaining.resize(m_items.size());
    // Every row starts unasked: m_remaining becomes 0, 1, ..., n-1, the order of temp.
    std::iota(m_remaining.begin(), m_remaining.end(), 0);
    m_current = -1;
    m_asked = 0;
    m_correct = 0;
}

bool TTestRun::Next()
{
    // Cleared before the check, so a finished run has no current row and Question returns an empty
    // view.
    m_current = -1;
    if (Finished())
        return false;
    const int m = int(m_remaining.size());
    // InOrder always takes the first index left. Answer removes the answered one, so {0,1,2}
    // becomes {1,2} and the next call takes row 1.
    const int at = m_draw == TDraw::Random ? m_random.Bounded(m) : 0;
    m_current = m_remaining[at];
    return true;
}

TQuestionView TTestRun::Question() const
{
    const TTestItem* item = Current();
    return item ? Present(*item, m_settings) : TQuestionView{};
}

TQuestionView TTestRun::Present(const TTestItem& item, const TTestSettings& s)
{
    const bool hasSound = !item.zvuk.isEmpty();
    const bool hasPicture = !item.obrazek.isEmpty();
    const bool hasText = !item.textOtazka.isEmpty();

    TQuestionView view;
    // A form that is switched off still carries the question when nothing switched on can.
    view.playSound = hasSound;
    // Sound is dropped only when it is off and an existing picture or text is on. With sound off,
    // text present but off, and no picture, the sound still plays.
    if (!s.soundOn && ((hasPicture && s.pictureOn) || (hasText && s.textOn)))
        view.playSound = false;
    view.showPicture = hasPicture;
    // Reads view.playSound as decided above, so the sound decision must come first.
    if (!s.pictureOn && ((view.playSound && s.soundOn) || (hasText && s.textOn)))
        view.showPicture = false;

    view.question = s.Swapped() ? item.odpoved : item.textOtazka;
    view.textShown = s.textOn || (!view.playSound && !view.showPicture);
    view.soundFile = item.zvuk;
    view.pictureFile = item.obrazek;
    view.note = item.poznamka;
    return view;
}

TAnswerOutcome TTestRun::Answer(const QString& typed, QDate today)
{
    TAnswerOutcome outcome;
    const TTestItem* item = Current();
    // A second Answer on the same current row returns an empty outcome instead of recording twice.
    if (!item || !m_remaining.contains(m_current))
        return outcome; // nothing current, or its answer is already in
    outcome.typed = typed;
    outcome.expected = m_settings.Swapped() ? item->textOtazka : item->odpoved;
    outcome.verdict = TAnswerChecker::Check(typed, outcome.expected, m_settings.tolerances);

    // Stored first: when that fails, nothing below has happened.
    m_recorder.Record(*item, outcome.verdict, today);

    ++m_asked;
    if (outcome.verdict.Correct)
        ++m_correct;
    m_remaining.removeOne(m_current);
    return outcome;
}

int TTestRun::Success() const
{
    return TGradeTable::Success(m_correct, m_asked);
}

QString TTestRun::Grade() const
{
    return TGradeTable::Grade(Success());
}

bool TTestRun::Finished() const
{
    // A count of 0 finishes the run before any question.
    return m_asked >= m_settings.count || m_remaining.isEmpty();
}
