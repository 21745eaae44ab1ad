/*
 * Restores and stores a window's size, place and state in one options section, and centres windows
 * on their screen. Restore reads the four geometry values with the rule's first-start values as
 * defaults, grows the size to the window's minimum size and fits it into the primary screen's
 * available area before applying any stored state. Save always writes the maximised flag but
 * writes geometry only for a normal window, or for a maximised one whose rule stores the normal
 * geometry. Both build their keys through the same key lambda, so what Save writes is what Restore
 * reads.
 */
#include "platform/TWindowPlacement.h"

#include "platform/TIniFile.h"
#include "platform/TOptionKeys.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace TWindowPlacement {

using TOptionKeys::TPlacement;

void CenterOnScreen(QWidget* window)
{
    // A window not yet placed on a screen falls back to the primary screen; with neither, nothing
    // moves.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Takes the larger of frame and client size in each dimension.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // Example: area 0,0 1920×1040 and size 800×600 give (560, 220); a window larger than the area
    // gets a negative offset.
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QRect Fit(const QRect& stored, const QRect& available)
{
    // No area (no screen) leaves the stored rectangle as it is.
    if (!available.isValid())
        return stored;
    // Because the size is bounded first, each clamp's upper limit is never below its lower one;
    // e.g. stored x 2500, width 800 in a 1920-wide area gives x 1120.
    const QSize size = stored.size().boundedTo(available.size());
    const int x = std::clamp(stored.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(stored.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void Restore(QWidget& window, const TIniFile& options, const QString& section, const TRule& rule)
{
    const auto key = [&rule](TPlacement which) { return TOptionKeys::Placement(which, rule.keys); };
    // Restore always fits against the primary screen, whatever screen the placement was stored on.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size(options.ReadInteger(section, key(TPlacement::Width), rule.size.width()),
                     options.ReadInteger(section, key(TPlacement::Height), rule.size.height()));
    const QSize bounded = size.expandedTo(window.minimumSize());
    QPoint firstStart(0, 0);
    // The first-start centre uses the screen's full size, not its available area: 1920×1080 and
    // 800×600 give (560, 240).
    if (rule.centred && screen)
        firstStart = QPoint(screen->size().width() / 2 - bounded.width() / 2,
                            screen->size().height() / 2 - bounded.height() / 2);
    const QPoint place(options.ReadInteger(section, key(TPlacement::Left), firstStart.x()),
                       options.ReadInteger(section, key(TPlacement::Top), firstStart.y()));
    const QRect fitted = Fit(QRect(place, bounded), screen ? screen->availableGeometry() : QRect());

    // The state is cleared first so resize and move set the normal geometry, which a later
    // maximise returns to.
    window.setWindowState(Qt::WindowNoState);
    window.resize(fitted.size());
    window.move(fitted.topLeft());
    // A stored maximised flag wins over a stored minimised one.
    if (options.ReadBool(section, key(TPlacement::Maximized), rule.maximized))
        window.setWindowState(Qt::WindowMaximized);
    else if (rule.keepsMinimized && options.ReadBool(section, key(TPlacement::Minimized), false))
        window.setWindowState(Qt::WindowMinimized);
}

void Save(const QWidget& window, TIniFile& options, const QString& section, const TRule& rule)
{
    const auto key = [&rule](TPlacement which) { return TOptionKeys::Placement(which, rule.keys); };
    const bool maximized = window.isMaximized();
    // A window counts as minimised only when the rule keeps that and it is not also maximised.
    const bool minimized = rule.keepsMinimized && !maximized && window.isMinimized();
    options.WriteBool(section, key(TPlacement::Maximized), maximized);
    if (rule.keepsMinimized)
        options.WriteBool(section, key(TPlacement::Minimized), minimized);
    if (maximized && rule.storesNormalWhenMaximized && window.normalGeometry().isValid()) {
        const QRect normal = window.normalGeometry();
        options.WriteInteger(section, key(TPlacement::Width), normal.width());
        options.WriteInteger(section, key(TPlacement::Height), normal.height());
        options.WriteInteger(section, key(TPlacement::Left), normal.x());
        options.WriteInteger(section, key(TPlacement::Top), normal.y());
    } else if (!maximized && !minimized) {
        options.WriteInteger(section, key(TPlacement::Width), window.width());
        options.WriteInteger(section, key(TPlacement::Height), window.height());
        options.WriteInteger(section, key(TPlacement::Left), window.x());
        options.WriteInteger(section, key(TPlacement::Top), window.y());
    }
}

} // namespace TWindowPlacement
