#include "widgets/TUpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* Arrow(Qt::ArrowType type, const QString& name, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(type);
    arrow->setAccessibleName(name);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(18, 12);
    return arrow;
}

} // namespace

TUpDown::TUpDown(const char* name, QWidget* parent)
    : QWidget(parent), m_up(Arrow(Qt::UpArrow, QStringLiteral("Více"), this)),
      m_down(Arrow(Qt::DownArrow, QStringLiteral("Méně"), this))
{
    setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    UpdateArrows();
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
    UpdateArrows();
}

void TUpDown::Step(int delta)
{
    const int before = m_position;
    SetPosition(int(std::clamp<qint64>(qint64(m_position) + delta, m_minimum, m_maximum)));
    if (m_position != before)
        emit Stepped(m_position);
}

void TUpDown::UpdateArrows()
{
    m_up->setEnabled(m_position < m_maximum);
    m_down->setEnabled(m_position > m_minimum);
}
