/*
 * Builds placement key names from the key's name, adding the window number when it is above zero.
 */
#include "platform/TOptionKeys.h"

namespace TOptionKeys {

QString Placement(TPlacement key, int window)
{
    QString name;
    switch (key) {
    case TPlacement::Maximized: name = QStringLiteral("Maximized"); break;
    case TPlacement::Minimized: name = QStringLiteral("Minimized"); break;
    case TPlacement::Width: name = QStringLiteral("Width"); break;
    case TPlacement::Height: name = QStringLiteral("Height"); break;
    case TPlacement::Left: name = QStringLiteral("Left"); break;
    case TPlacement::Top: name = QStringLiteral("Top"); break;
    }
    // Width with window 3 gives Width3; window 0 (the main window) keeps the bare Width.
    return window > 0 ? name + QString::number(window) : name;
}

} // namespace TOptionKeys
