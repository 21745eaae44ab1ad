#pragma once

#include "media/TMediaEngine.h"

#include <QObject>
#include <QString>
#include <memory>

// The invisible media control of a window: plays MP3, WAV, OGG, FLAC and M4A files (TMediaFormats) with an
// end notification and records from the default input into a WAV file in the format of the file it was
// opened on. The device itself lives in the module memorin_media, loaded when a file is first opened; when
// the module cannot be loaded, Open fails and says why. Operations that can fail return false and leave the reason in ErrorText().
class TMediaPlayer : public QObject
{
    Q_OBJECT

public:
    using TMode = TMediaEngine::TMode;

    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    // The file the next Open uses; Save writes to it as well.
    void SetFileName(const QString& fileName);
    const QString& FileName() const { return m_fileName; }

    // Opens the device for FileName (a sound file of TMediaFormats); fails for a missing file or one that cannot be
    // played. A device that was open is closed first.
    bool Open();
    // Plays the open file from its start; PlaybackFinished follows when it ends.
    bool Play();
    // Stops playing or recording; fails when no device is open.
    bool Stop();
    // Closes the device; a recording that was not saved is dropped.
    void Close();
    // Records from the default input in the WAV format of the open file; a take not yet saved is replaced.
    bool StartRecording();
    // Writes the recorded take to FileName as a complete WAV file (stops the recording first).
    bool Save();

    TMode Mode() const { return m_engine ? m_engine->Mode() : TMode::Closed; }
    const QString& ErrorText() const { return m_error; }
    // The media module could not be loaded (ErrorText says why): no file can be played or recorded.
    bool ModuleFailed() const { return m_moduleFailed; }
    // The last Open or Play failed for want of a sound output (no device, no sound server), not because of
    // the file.
    bool NoOutput() const { return m_engine && m_engine->NoOutput(); }

signals:
    // Playback has ended by itself (completed) or broke off with an error (ErrorText says why); Stop and
    // Close do not notify.
    void PlaybackFinished(bool completed);

private:
    // Loads the module and makes the device on first use; false (and ErrorText) when the module is missing.
    bool EnsureEngine();
    // Takes over the engine's outcome and reason.
    bool Took(bool done);

    QString m_fileName;
    QString m_error;
    bool m_moduleFailed = false;
    std::unique_ptr<TMediaEngine> m_engine;
};
