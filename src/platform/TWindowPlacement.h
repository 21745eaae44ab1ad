#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;
class TIniFile;

// Where a window stands on screen, and the rule every window that remembers its placement follows: size,
// place and state are kept in the options section under the window's numbered keys (TOptionKeys).
namespace TWindowPlacement {

// Moves the window so that its frame is centred on the screen it is on (the primary screen before it is shown).
void CenterOnScreen(QWidget* window);

// How one window keeps its placement.
struct TRule
{
    int keys = 0;                 // the number of its keys: TOptionKeys::TPlacementKeys
    QSize size;                   // size on the first start
    bool centred = false;         // on the first start centred on the screen, else at the top left corner
    bool maximized = false;       // maximised on the first start
    bool keepsMinimized = false;  // a minimised window opens minimised again (else it opens normal)
    bool storesNormalWhenMaximized = false; // a maximised window also stores the size and place it returns to
};

// The stored placement fitted to the area the window may use: a window larger than the area gets the area's
// size, and one that would stand partly or wholly outside it is moved in, so that a placement stored on a
// larger screen (or on a second screen that is gone) still opens fully reachable.
QRect Fit(const QRect& stored, const QRect& available);

// Applies the stored placement (or the rule's first-start placement) to the window before it is shown.
void Restore(QWidget& window, const TIniFile& options, const QString& section, const TRule& rule);
// Stores the window's state and, unless it is maximised (or minimised, where the rule keeps that), its size
// and place.
void Save(const QWidget& window, TIniFile& options, const QString& section, const TRule& rule);

} // namespace TWindowPlacement
