#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class TMediaPlayer;
class TMessageService;

// The three ways windows start and stop an expression's sound with one button.
namespace TPlaybackToggles {

// When the player's last Open or Play failed for want of a sound output (no device, no sound server), says so
// and returns true; the file is not blamed.
bool WarnNoOutput(const TMediaPlayer& player, TMessageService& messages, const QString& path);

// Expression editor (sbZvuk, F10): a toggle by the editor's own playing flag, which does not follow the
// natural end of a sound; status is the editor's status line.
void ToggleEditor(TMediaPlayer& player, TMessageService& messages, bool& playing, const QString& path,
                  QLabel& status);

// Library browser (bZvuk): plays the current expression's sound or stops it, showing the matching picture.
void ToggleLibrary(TMediaPlayer& player, TMessageService& messages, const QString& path,
                   QAbstractButton& button, const QString& programFolder);
// Lets the player's end notification put the library button back to its ready picture; call once.
void ConnectLibraryButton(TMediaPlayer& player, QAbstractButton& button, const QString& programFolder);
// Shows zvuk_2.bmp (playing) or zvuk.bmp (ready) from the program folder on the button.
void ShowLibraryPicture(QAbstractButton& button, const QString& programFolder, bool playing);

// Test, smart test and teaching windows (sbZvuk): one press starts the sound, the next stops it; after a
// sound ended by itself the next press only closes the device.
void ToggleTest(TMediaPlayer& player, TMessageService& messages, const QString& path);
// Teaching window (sbZvuk, sbZvuk2): the same toggle, but a sound that cannot be opened or played is left to
// the general error report with the player's own reason.
void ToggleTeaching(TMediaPlayer& player, TMessageService& messages, const QString& path);

} // namespace TPlaybackToggles
