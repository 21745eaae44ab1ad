#include "app/TfrmCekaci.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {
constexpr int kWidth = 327;
constexpr int kHeight = 58;
} // namespace

TfrmCekaci::TfrmCekaci(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_panel(new QFrame(this)),
      m_label1(new QLabel(QStringLiteral("Prosím, čekejte..."), m_panel)),
      m_label2(new QLabel(m_panel))
{
    setObjectName(QStringLiteral("frmCekaci"));
    setWindowTitle(QStringLiteral("Memorin"));
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setGeometry(0, 0, kWidth, kHeight);
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label1->setGeometry(11, 32, 305, 18);
    m_label2->setGeometry(11, 8, 305, 18);
    for (QWidget* w : {static_cast<QWidget*>(m_panel), static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_label2)})
        w->installEventFilter(this);
    setFixedSize(kWidth, kHeight);
}

void TfrmCekaci::ShowWait(int code, const QString& name)
{
    switch (code) {
    case 0: m_label2->setText(QStringLiteral("Probíhá přihlašování uživatele ") + name); break;
    case 1: m_label2->setText(QStringLiteral("Probíhá mazání uživatele ") + name); break;
    case 2: m_label2->setText(QStringLiteral("Probíhá přidávání uživatele ") + name); break;
    case 3: m_label2->setText(QStringLiteral("Probíhá úprava uživatele ") + name); break;
    case 14: m_label2->setText(QStringLiteral("Probíhá načítání seznamu knih")); break;
    case 15: m_label2->setText(QStringLiteral("Probíhá ukládání provedených změn")); break;
    case 16: m_label2->setText(QStringLiteral("Probíhá první příprava souhrnu statistik")); break;
    default: break;
    }
    setFixedSize(kWidth, kHeight);
    m_label2->setGeometry(11, 8, 305, 18);
    m_label1->setGeometry(11, 32, 305, 18);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center().x() - kWidth / 2, area.center().y() - kHeight / 2);
    }
    show();
    raise();
    repaint(); // the work that follows blocks the event loop, so paint now
}

bool TfrmCekaci::eventFilter(QObject* watched, QEvent* event)
{
    if (HandleMouse(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmCekaci::mousePressEvent(QMouseEvent* event)
{
    if (!HandleMouse(event))
        QWidget::mousePressEvent(event);
}

void TfrmCekaci::mouseMoveEvent(QMouseEvent* event)
{
    if (!HandleMouse(event))
        QWidget::mouseMoveEvent(event);
}

void TfrmCekaci::mouseReleaseEvent(QMouseEvent* event)
{
    if (!HandleMouse(event))
        QWidget::mouseReleaseEvent(event);
}

bool TfrmCekaci::HandleMouse(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        m_lastPos = e->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        move(pos() + (now - m_lastPos));
        m_lastPos = now;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            return false;
        m_dragging = false;
        return true;
    default: return false;
    }
}
