/*
 * Keeps an "od"/"do" pair of line edits in step with their up-downs. The up-down position is the
 * value, and Write is the single place that sets it, rewrites the edit's text and records it as
 * the value to fall back on. Arrow steps arrive as StepRequested and go through Step. Typed text
 * is judged only when its edit loses focus, through the event filter and Leave.
 */
#include "testing/TRangeEdits.h"

#include "questions/TNumberField.h"
#include "widgets/TUpDown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Creates an edit in the parent with the given object name and a fixed width.
QLineEdit* NumberEdit(const char* name, int width, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

TRangeEdits::TRangeEdits(const char* fromName, const char* fromUpDownName, const char* toName,
                         const char* toUpDownName, int editWidth, QWidget* parent)
    : QObject(parent), m_parent(parent), m_fromEdit(NumberEdit(fromName, editWidth, parent)),
      m_fromUpDown(new TUpDown(fromUpDownName, parent)), m_toEdit(NumberEdit(toName, editWidth, parent)),
      m_toUpDown(new TUpDown(toUpDownName, parent)), m_fromLabel(new QLabel(QStringLiteral("od"), parent)),
      m_toLabel(new QLabel(QStringLiteral("do"), parent))
{
    m_fromLabel->setBuddy(m_fromEdit);
    m_toLabel->setBuddy(m_toEdit);
    m_fromUpDown->WatchArrowKeys(m_fromEdit);
    m_toUpDown->WatchArrowKeys(m_toEdit);
    // Each lambda tells Step which edit stepped, so both up-downs share one handler.
    connect(m_fromUpDown, &TUpDown::StepRequested, this, [this](int delta) { Step(true, delta); });
    connect(m_toUpDown, &TUpDown::StepRequested, this, [this](int delta) { Step(false, delta); });
    // The pair filters its own edits to catch focus entering and leaving them.
    m_fromEdit->installEventFilter(this);
    m_toEdit->installEventFilter(this);
}

// Each call builds a new layout around the same label, edit and up-down widgets made in the
// constructor.
QHBoxLayout* TRangeEdits::Row() const
{
    auto* row = new QHBoxLayout;
    row->addWidget(m_fromLabel);
    row->addWidget(TUpDown::Beside(m_fromEdit, m_fromUpDown, m_parent));
    row->addWidget(m_toLabel);
    row->addWidget(TUpDown::Beside(m_toEdit, m_toUpDown, m_parent));
    return row;
}

void TRangeEdits::SetRange(int minimum, int maximum)
{
    m_fromUpDown->SetRange(minimum, maximum);
    m_toUpDown->SetRange(minimum, maximum);
}

// "od" is written before "do", and neither is checked against the other here, so a caller passing
// from > to gets the pair in that order.
void TRangeEdits::SetValues(int from, int to)
{
    Write(true, from);
    Write(false, to);
}

int TRangeEdits::From() const
{
    return m_fromUpDown->Position();
}

int TRangeEdits::To() const
{
    return m_toUpDown->Position();
}

// Example: od 7 and do 4 make od 4; a pair already in order is left alone.
void TRangeEdits::LowerFromToTo()
{
    if (From() > To())
        Write(true, To());
}

// The edit shows upDown->Position() rather than value, so the text and the remembered value both
// hold whatever the up-down settled on.
void TRangeEdits::Write(bool from, int value)
{
    TUpDown* upDown = from ? m_fromUpDown : m_toUpDown;
    upDown->SetPosition(value);
    (from ? m_fromEdit : m_toEdit)->setText(QString::number(upDown->Position()));
    (from ? m_rememberedFrom : m_rememberedTo) = upDown->Position();
}

// Example: with od and do both 3 and crossing off, an up-step on od and a down-step on do are
// ignored, while a down-step on od to 2 goes through. A step that would leave the up-down's range
// is dropped, not cut to the edge.
void TRangeEdits::Step(bool from, int delta)
{
    TUpDown* upDown = from ? m_fromUpDown : m_toUpDown;
    // "od" may not pass "do" going up, nor "do" pass "od" going down.
    if (!m_crossing && From() == To() && ((from && delta > 0) || (!from && delta < 0)))
        return;
    const int value = upDown->Position() + delta;
    if (value < upDown->Minimum() || value > upDown->Maximum())
        return;
    Write(from, value);
}

// Example: range 0–10, do at 5, od remembered as 2. Typing 7 in od gives back 2, but with crossing
// allowed 7 stays. Typing "x" or 12 always gives back 2.
void TRangeEdits::Leave(bool from)
{
    QLineEdit* edit = from ? m_fromEdit : m_toEdit;
    TUpDown* upDown = from ? m_fromUpDown : m_toUpDown;
    const int remembered = from ? m_rememberedFrom : m_rememberedTo;
    const std::optional<int> number = WholeNumber(edit->text());
    bool keep = number && *number >= upDown->Minimum() && *number <= upDown->Maximum();
    if (keep && !m_crossing)
        keep = from ? *number <= To() : *number >= From();
    Write(from, keep ? *number : remembered);
}

// FocusIn records the current value so Leave has something to restore. The event is always passed
// on, never swallowed.
bool TRangeEdits::eventFilter(QObject* watched, QEvent* event)
{
    const bool from = watched == m_fromEdit;
    if (from || watched == m_toEdit) {
        if (event->type() == QEvent::FocusIn)
            (from ? m_rememberedFrom : m_rememberedTo) = (from ? m_fromUpDown : m_toUpDown)->Position();
        else if (event->type() == QEvent::FocusOut)
            Leave(from);
    }
    return QObject::eventFilter(watched, event);
}
