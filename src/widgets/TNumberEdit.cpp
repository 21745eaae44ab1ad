/*
 * Combines a line edit with an up-down whose position holds the number. The arrows and the Up/Down
 * keys step the position and rewrite the text. A typed whole number within the limits moves the
 * position to match. Leaving the edit for another control checks the text, reports any problem and
 * writes back the corrected value. m_validating stops the focus loss caused by the message box
 * from starting a second check.
 */
#include "widgets/TNumberEdit.h"

#include "platform/TMessageService.h"
#include "questions/TNumberField.h"
#include "widgets/TUpDown.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

TNumberEdit::TNumberEdit(const char* editName, const char* upDownName, QString fieldName, QString title,
                         TMessageService& messages, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_upDown(new TUpDown(upDownName, this)),
      m_fieldName(std::move(fieldName)), m_title(std::move(title)), m_messages(messages)
{
    m_edit->setObjectName(QLatin1String(editName));
    m_edit->setAlignment(Qt::AlignRight);
    m_edit->setMaximumWidth(80);
    TUpDown::MarkNumberField(m_edit, m_upDown);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit);
    layout->addWidget(m_upDown);
    layout->addStretch();
    setFocusProxy(m_edit);

    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, &TNumberEdit::Typed);
    // The text is read back from Position() after the step, so it shows the position the up-down
    // actually holds.
    connect(m_upDown, &TUpDown::StepRequested, this, [this](int delta) {
        m_upDown->SetPosition(m_upDown->Position() + delta);
        m_edit->setText(QString::number(m_upDown->Position()));
    });
    // The edit starts with the up-down's initial position.
    SetValue(m_upDown->Position());
}

void TNumberEdit::SetRange(int minimum, int maximum)
{
    m_upDown->SetRange(minimum, maximum);
}

int TNumberEdit::Minimum() const
{
    return m_upDown->Minimum();
}

int TNumberEdit::Maximum() const
{
    return m_upDown->Maximum();
}

void TNumberEdit::SetValue(int value)
{
    m_upDown->SetPosition(value);
    m_edit->setText(QString::number(m_upDown->Position()));
}

int TNumberEdit::Value() const
{
    // The text wins whenever it is a whole number: "12" gives 12 even outside the limits. A text
    // such as "abc" falls back to the position.
    return WholeNumber(m_edit->text()).value_or(m_upDown->Position());
}

bool TNumberEdit::Validate()
{
    const TNumberFieldCheck check = ValidateNumberField(m_edit->text(), m_fieldName, m_upDown->Position(),
                                                        m_upDown->Minimum(), m_upDown->Maximum(), m_title);
    if (!check.HasMessage()) {
        // The text is rewritten as the whole number it holds (" 7" becomes "7").
        SetValue(check.Value);
        return true;
    }
    // The message box takes the focus; its leaving must not check the field a second time.
    m_validating = true;
    m_messages.Information(check.Title, check.Text);
    m_validating = false;
    // After the message, the value that the check returns is written to both the up-down and the
    // edit.
    SetValue(check.Value);
    return false;
}

void TNumberEdit::Typed(const QString& text)
{
    // An out-of-range or non-numeric text leaves the position unchanged until Validate corrects
    // it.
    if (NumberInRange(text, m_upDown->Minimum(), m_upDown->Maximum()))
        m_upDown->SetPosition(*WholeNumber(text));
}

bool TNumberEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusOut && !m_validating) {
            // Leaving for another control of the window; not a switch to another window or a context menu.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A hidden edit, a window switch or a popup does not trigger the check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
                Validate();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // Returning true consumes the key, so the line edit never receives the Up/Down
                // press.
                m_upDown->Step(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
