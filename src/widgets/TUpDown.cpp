#include "widgets/TUpDown.h"

#include "questions/TNumberField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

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
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        layout->addWidget(arrow);
    }
    setFixedSize(16, 22);
    connect(m_up, &QToolButton::clicked, this, [this] { emit StepRequested(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit StepRequested(-1); });
}

void TUpDown::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    SetPosition(m_position);
}

void TUpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void TUpDown::WatchArrowKeys(QLineEdit* edit)
{
    m_watched = edit;
    edit->installEventFilter(this);
}

void TUpDown::BindNumberEdit(QLineEdit* edit)
{
    WatchArrowKeys(edit);
    connect(this, &TUpDown::StepRequested, edit, [this, edit](int delta) {
        SetPosition(m_position + delta);
        edit->setText(QString::number(m_position));
    });
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (NumberInRange(text, m_minimum, m_maximum))
            SetPosition(*WholeNumber(text));
    });
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit StepRequested(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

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
