#pragma once

#include <QString>

// The keys of a section of Options.ini (one section per operating-system account), each spelled here once.
namespace TOptionKeys {

// The program user who last entered a mode; preselected on the start window.
inline QString User() { return QStringLiteral("User"); }
// Whether the user dialog hides the typed password.
inline QString ShowPassword() { return QStringLiteral("ShowPassword"); }

// Placement keys. The main window's are bare ("Width"); every other window that remembers its placement adds
// its number ("Width3"), as given by the TPlacementKeys numbers below.
enum class TPlacement { Maximized, Minimized, Width, Height, Left, Top };
QString Placement(TPlacement key, int window);

// The numbers of the windows' placement keys.
namespace TPlacementKeys {
constexpr int kMainWindow = 0;
constexpr int kPreviewFromLibrary = 1;
constexpr int kPreviewFromModes = 2;
constexpr int kArchive = 3;
constexpr int kStatistics = 4;
} // namespace TPlacementKeys

} // namespace TOptionKeys
