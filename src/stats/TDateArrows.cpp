/*
 * Makes the widget's two arrow buttons, one above the other with no margins or spacing, and passes
 * their clicks on as the Up and Down signals.
 */
#include "stats/TDateArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

TDateArrows::TDateArrows(const char* name, const QString& accessibleName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto arrow = [&](Qt::ArrowType type, const char* suffix, const QString& hint) {
        auto* button = new QToolButton(this);
        // Each button's name is the widget's name followed by a suffix.
        button->setObjectName(QLatin1String(name) + QLatin1String(suffix));
        button->setArrowType(type);
        // A held button keeps emitting clicked, so each repeat sends one more Up or Down.
        button->setAutoRepeat(true);
        button->setToolTip(hint);
        button->setAccessibleName(hint);
        button->setFixedSize(18, 11);
        layout->addWidget(button);
        return button;
    };
    m_up = arrow(Qt::UpArrow, "Nahoru", QStringLiteral("O den později"));
    m_down = arrow(Qt::DownArrow, "Dolu", QStringLiteral("O den dříve"));
    connect(m_up, &QToolButton::clicked, this, &TDateArrows::Up);
    connect(m_down, &QToolButton::clicked, this, &TDateArrows::Down);
}
