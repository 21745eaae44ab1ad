/*
 * A pair of arrow buttons that step an integer position kept within a range, bound to a line edit
 * that holds the number as text. BindNumberEdit wires both directions. Arrow clicks and the edit's
 * Up and Down keys emit StepRequested, which moves the position and writes it into the edit, and
 * typed text that is a number in range moves the position. MarkNumberField tags the edit with a
 * property pointing at its up-down. An accessibility factory, installed once, makes any tagged
 * QLineEdit a spin box with a value, limits and a step of 1.
 */
#include "widgets/TUpDown.h"

#include "questions/TNumberField.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The edit's property holding its TUpDown; NumberFieldFactory checks for it.
const char* const kUpDownProperty = "numberFieldUpDown";

// A number edit with its up-down, as assistive technology sees it: a spin box whose value is the number, with
// the up-down's limits; the name comes from the edit's label (buddy) or accessible name.
class TNumberFieldAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TNumberFieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Edit()->isReadOnly();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override
    {
        // What the field shows: no value while it holds no number.
        if (const std::optional<int> number = WholeNumber(Edit()->text()))
            return *number;
        return {};
    }
    // The value is set through the up-down, so it is clamped to the limits, and the edit then
    // shows the clamped number: 150 with a maximum of 99 becomes 99. A read-only or disabled edit
    // ignores it.
    void setCurrentValue(const QVariant& value) override
    {
        TUpDown* upDown = UpDown();
        if (!upDown || Edit()->isReadOnly() || !Edit()->isEnabled())
            return;
        upDown->SetPosition(value.toInt());
        Edit()->setText(QString::number(upDown->Position()));
    }
    // Without an up-down, both limits read as 0.
    QVariant maximumValue() const override { return UpDown() ? UpDown()->Maximum() : 0; }
    QVariant minimumValue() const override { return UpDown() ? UpDown()->Minimum() : 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // qobject_cast gives null when the property holds no TUpDown.
    TUpDown* UpDown() const { return qobject_cast<TUpDown*>(Edit()->property(kUpDownProperty).value<QObject*>()); }
};

QAccessibleInterface* NumberFieldFactory(const QString& className, QObject* object)
{
    // Returning null for every other object leaves it to Qt's other interface factories.
    if (className == QLatin1String("QLineEdit") && object && object->property(kUpDownProperty).isValid())
        return new TNumberFieldAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace

void TUpDown::MarkNumberField(QLineEdit* edit, TUpDown* upDown)
{
    // The static initializer runs once, so the factory is installed on the first call only,
    // however many fields are marked.
    static const bool installed = [] {
        QAccessible::installFactory(NumberFieldFactory);
        return true;
    }();
    Q_UNUSED(installed);
    edit->setProperty(kUpDownProperty, QVariant::fromValue<QObject*>(upDown));
    edit->setProperty("numberField", true);
    // An interface made for the edit before (when it was named) would stay a plain text field.
    if (QAccessible::isActive()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
        if (iface && iface->role() != QAccessible::SpinBox)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

TUpDown::TUpDown(const char* name, QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setObjectName(QLatin1String(name));
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The arrows are clicked with the mouse; the keyboard has the arrow keys of the edit.
    m_up->setAccessibleName(QStringLiteral("Zvýšit"));
    m_down->setAccessibleName(QStringLiteral("Snížit"));
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        layout->addWidget(arrow);
    }
    // Two 11-high arrows stacked with no margins or spacing fill the fixed 16x22 widget.
    setFixedSize(16, 22);
    connect(m_up, &QToolButton::clicked, this, [this] { emit StepRequested(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit StepRequested(-1); });
}

void TUpDown::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum is raised to it, and the current position is clamped again:
    // SetRange(5, 3) gives the range 5..5 and position 5.
    m_maximum = std::max(minimum, maximum);
    SetPosition(m_position);
}

void TUpDown::SetPosition(int position)
{
    // std::clamp needs the minimum not to be above the maximum, which SetRange keeps.
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void TUpDown::WatchArrowKeys(QLineEdit* edit)
{
    m_watched = edit;
    edit->installEventFilter(this);
    MarkNumberField(edit, this);
}

void TUpDown::BindNumberEdit(QLineEdit* edit)
{
    WatchArrowKeys(edit);
    // The step is clamped before it is written, so pressing up at the maximum writes the maximum
    // again.
    connect(this, &TUpDown::StepRequested, edit, [this, edit](int delta) {
        SetPosition(m_position + delta);
        edit->setText(QString::number(m_position));
    });
    // Only textEdited is followed, so typing counts but setText does not. Text that is no number
    // or out of range leaves the position unchanged, so the next step starts from the last valid
    // value.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (NumberInRange(text, m_minimum, m_maximum))
            SetPosition(*WholeNumber(text));
    });
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are handled only while the up-down is enabled; a disabled one lets Up and Down reach
    // the edit.
    if (watched == m_watched && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit StepRequested(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The row has a fixed size: the edit and the arrows keep their own widths, 1 pixel apart.
QWidget* TUpDown::Beside(QLineEdit* edit, TUpDown* upDown, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit);
    row->addWidget(upDown);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}
