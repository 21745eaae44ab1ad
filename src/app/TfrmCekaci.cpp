/*
 * A fixed-size, borderless, always-on-top window with two centred labels: the activity text above
 * and "please wait" below. ShowWait sets the text from a code, shortens it to the label width,
 * centres the window on the primary screen and paints it at once. HandleMouse does the dragging,
 * since the window has no title bar. The frame and both labels pass their mouse events to it
 * through the event filter, and the window's own mouse handlers call it too.
 */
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
      m_lblPleaseWait(new QLabel(QStringLiteral("Prosím, čekejte..."), m_panel)),
      m_lblActivity(new QLabel(m_panel))
{
    setObjectName(QStringLiteral("frmCekaci"));
    setWindowTitle(QStringLiteral("Memorin"));
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_lblPleaseWait->setObjectName(QStringLiteral("Label1"));
    m_lblActivity->setObjectName(QStringLiteral("Label2"));
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setGeometry(0, 0, kWidth, kHeight);
    QFont bold = m_lblPleaseWait->font();
    bold.setBold(true);
    m_lblPleaseWait->setFont(bold);
    m_lblPleaseWait->setAlignment(Qt::AlignCenter);
    m_lblActivity->setAlignment(Qt::AlignCenter);
    m_lblPleaseWait->setGeometry(11, 32, 305, 18);
    m_lblActivity->setGeometry(11, 8, 305, 18);
    // The filter lets a drag that starts on the frame or on either label move the window, not only
    // one that starts on the bare window.
    for (QWidget* w : {static_cast<QWidget*>(m_panel), static_cast<QWidget*>(m_lblPleaseWait), static_cast<QWidget*>(m_lblActivity)})
        w->installEventFilter(this);
    setFixedSize(kWidth, kHeight);
}

void TfrmCekaci::ShowWait(int code, const QString& name)
{
    switch (code) {
    case 0: m_lblActivity->setText(QStringLiteral("Probíhá přihlašování uživatele ") + name); break;
    case 1: m_lblActivity->setText(QStringLiteral("Probíhá mazání uživatele ") + name); break;
    case 2: m_lblActivity->setText(QStringLiteral("Probíhá přidávání uživatele ") + name); break;
    case 3: m_lblActivity->setText(QStringLiteral("Probíhá úprava uživatele ") + name); break;
    case 14: m_lblActivity->setText(QStringLiteral("Probíhá načítání seznamu knih")); break;
    case 15: m_lblActivity->setText(QStringLiteral("Probíhá ukládání provedených změn")); break;
    case 16: m_lblActivity->setText(QStringLiteral("Probíhá první příprava souhrnu statistik")); break;
    default: break;
    }
    setFixedSize(kWidth, kHeight);
    // A text wider than the window (a long name, a large font) ends with "…"; the whole of it stays the hint.
    const QString whole = m_lblActivity->text();
    m_lblActivity->setToolTip(whole);
    // 305 is the label width: the window's 327 pixels minus an 11-pixel margin on each side.
    m_lblActivity->setText(m_lblActivity->fontMetrics().elidedText(whole, Qt::ElideRight, 305));
    m_lblActivity->setGeometry(11, 8, 305, 18);
    m_lblPleaseWait->setGeometry(11, 32, 305, 18);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen at the origin, the centre is (959, 539), so the window goes to
        // (796, 510).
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
    // Returning true swallows the event, so a drag does nothing else on the frame or labels. Other
    // buttons, and moves or releases outside a drag, return false and go on as usual.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        // Only the left button starts a drag. The point is kept in global coordinates, which do
        // not shift as the window moves under the cursor.
        m_dragging = true;
        m_lastPos = e->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The window moves by how far the cursor went since the last event. A cursor going from
        // (100, 100) to (110, 95) shifts it 10 pixels right and 5 up.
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
