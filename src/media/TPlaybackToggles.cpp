/*
 * Starts and stops an expression's sound with one button for the editor, library, test and
 * teaching windows, over a shared TMediaPlayer and TMessageService. Each toggle decides between
 * starting and stopping in its own way: the editor uses its own playing flag, the library uses the
 * player's mode, and the test and teaching windows use whether Stop succeeds. After a failed
 * start, the library, test and teaching toggles first check that the file exists, and every toggle
 * checks for a missing sound output before blaming the file. The library button's picture follows
 * playback through ShowLibraryPicture, and ConnectLibraryButton is what restores it after a
 * natural end.
 */
#include "media/TPlaybackToggles.h"

#include "media/TMediaPlayer.h"
#include "platform/TMessageService.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace TPlaybackToggles {

namespace {

QString NotFoundTitle()
{
    return QStringLiteral("Soubor nebyl nalezen");
}

// The warning of the library and the test windows for a sound file that is gone.
void WarnMissing(TMessageService& messages, const QString& path)
{
    messages.Warning(
        NotFoundTitle(),
        QStringLiteral("Soubor %1 nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a "
                       "případně přiřaďte tomuto výrazu jiný zvuk pomocí formuláře Upravit výraz.")
            .arg(path));
}

// Play is tried only when Open succeeds. On false, the reason stays in the player (ErrorText,
// NoOutput, ModuleFailed) for the caller to report.
bool StartPlaying(TMediaPlayer& player, const QString& path)
{
    player.SetFileName(path);
    return player.Open() && player.Play();
}

} // namespace

// Only NoOutput is consulted, so this must follow the failed Open or Play it reports on. Callers
// use the true result to show this warning instead of one that blames the file.
bool WarnNoOutput(const TMediaPlayer& player, TMessageService& messages, const QString& path)
{
    if (!player.NoOutput())
        return false;
    messages.Warning(QStringLiteral("Zvuk nelze přehrát"),
                     QStringLiteral("Zvuk %1 nelze přehrát, protože počítač nemá k dispozici žádné zvukové "
                                    "zařízení nebo neběží zvukový server.\nZkontrolujte, zda jsou připojeny "
                                    "reproduktory nebo sluchátka a zda je zvuk v systému zapnutý.")
                         .arg(path));
    return true;
}

void ToggleEditor(TMediaPlayer& player, TMessageService& messages, bool& playing, const QString& path,
                  QLabel& status)
{
    // A flag left over from a sound whose device has since been closed (a recording took the player over)
    // would make every press fail; the press then plays, as the user means it to.
    if (playing && player.Mode() == TMediaPlayer::TMode::Closed)
        playing = false;

    // When the step fails, ok stays false. A failed Stop leaves playing true, so the next press
    // tries to stop again.
    bool ok = false;
    if (playing) {
        ok = player.Stop();
        if (ok) {
            player.Close();
            status.clear();
            playing = false;
        }
    } else {
        // The status line is set before opening so it names the file while the player works. Each
        // failure branch below clears it again.
        player.SetFileName(path);
        status.setText(QStringLiteral("Přehrávání: ") + path);
        ok = player.Open() && player.Play();
        if (ok)
            playing = true;
    }
    // The module failure is checked first because its text is about the player as a whole, not
    // this file. The file is blamed only when neither the module nor the output is at fault.
    if (!ok && player.ModuleFailed()) {
        messages.Error(QStringLiteral("Chyba"), player.ErrorText());
        status.clear();
    } else if (!ok && WarnNoOutput(player, messages, path)) {
        status.clear();
    } else if (!ok) {
        messages.Warning(
            NotFoundTitle(),
            QStringLiteral("Soubor %1 nebyl nalezen, nebo se nejedná o platný zvukový soubor.\n"
                           "Zkontrolujte, zda jste nezadali název souboru chybně, a případně zadejte "
                           "jiný zvukový soubor.")
                .arg(path));
        status.clear();
    }
}

void ToggleLibrary(TMediaPlayer& player, TMessageService& messages, const QString& path,
                   QAbstractButton& button, const QString& programFolder)
{
    // A missing file is reported before the player is touched, so a sound that is already playing
    // goes on.
    if (!QFileInfo(path).isFile()) {
        WarnMissing(messages, path);
        return;
    }
    // The player's own mode decides, so the window keeps no playing state that would have to
    // follow the player.
    if (player.Mode() == TMediaPlayer::TMode::Playing) {
        player.Stop();
        player.Close();
        ShowLibraryPicture(button, programFolder, false);
        return;
    }
    if (!StartPlaying(player, path)) {
        // The program's general error report, with the media player's own reason.
        if (!WarnNoOutput(player, messages, path))
            messages.Error(QStringLiteral("Chyba"), player.ErrorText());
        return;
    }
    ShowLibraryPicture(button, programFolder, true);
}

void ConnectLibraryButton(TMediaPlayer& player, QAbstractButton& button, const QString& programFolder)
{
    // The button is the context object, so the connection ends when the button is destroyed. The
    // lambda copies programFolder. Each call adds another connection.
    QObject::connect(&player, &TMediaPlayer::PlaybackFinished, &button,
                     [&button, programFolder] { ShowLibraryPicture(button, programFolder, false); });
}

void ShowLibraryPicture(QAbstractButton& button, const QString& programFolder, bool playing)
{
    // When the picture cannot be loaded, the pixmap is null, the icon is empty and the icon size
    // is left as it was.
    const QString file = playing ? QStringLiteral("zvuk_2.bmp") : QStringLiteral("zvuk.bmp");
    const QPixmap picture(programFolder + QLatin1Char('/') + file);
    button.setIcon(QIcon(picture));
    if (!picture.isNull())
        button.setIconSize(picture.size());
}

namespace {

// One press starts the sound, the next stops it; true when the sound exists but could not be started.
bool ToggleAskedFailed(TMediaPlayer& player, TMessageService& messages, const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        WarnMissing(messages, path);
        return false;
    }
    // Stop succeeds whenever a device is open, whether a sound is still playing or has ended.
    // Closing the device then lets the next press start afresh, and no failure is reported.
    if (player.Stop()) {
        player.Close();
        return false;
    }
    // Stop fails only when no device is open: start the sound.
    return !StartPlaying(player, path);
}

} // namespace

// Only a failed start is reported. A module failure comes first, then a missing output, and
// otherwise the file's format is blamed, with the player's FileName rather than path.
void ToggleTest(TMediaPlayer& player, TMessageService& messages, const QString& path)
{
    if (!ToggleAskedFailed(player, messages, path))
        return;
    if (player.ModuleFailed())
        messages.Error(QStringLiteral("Chyba"), player.ErrorText());
    else if (!WarnNoOutput(player, messages, path))
        messages.Warning(
            QStringLiteral("Špatný formát souboru"),
            QStringLiteral("Soubor %1 má špatný formát.\nZvuk výrazu by měl být ve formátu MP3.\n"
                           "Jiný soubor se zvukem lze výrazu přiřadit pomocí formuláře Upravit výraz.")
                .arg(player.FileName()));
}

// Unlike ToggleTest, there is no module check and no format warning here. Anything other than a
// missing output goes to the general error with the player's text.
void ToggleTeaching(TMediaPlayer& player, TMessageService& messages, const QString& path)
{
    if (ToggleAskedFailed(player, messages, path) && !WarnNoOutput(player, messages, path))
        messages.Error(QStringLiteral("Chyba"), player.ErrorText());
}

} // namespace TPlaybackToggles
