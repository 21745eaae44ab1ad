#pragma once

#include "media/TWavFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QAudioSource;
class QEventLoop;
class QMediaPlayer;

// The invisible media control of a window: plays MP3 and WAV files with an end notification and records from
// the default input into a WAV file in the format of the file it was opened on. Operations that can fail
// return false and leave the reason in ErrorText().
class TMediaPlayer : public QObject
{
    Q_OBJECT

public:
    enum class TMode
    {
        Closed,
        Open,
        Playing,
        Recording
    };

    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    // The file the next Open uses; Save writes to it as well.
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }

    // Opens the device for FileName (an MP3 or WAV file); fails for a missing file or one that cannot be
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

    TMode Mode() const { return m_mode; }
    const QString& ErrorText() const { return m_error; }

signals:
    // Playback has ended by itself (completed) or broke off with an error (ErrorText says why); Stop and
    // Close do not notify.
    void PlaybackFinished(bool completed);

private:
    bool Fail(const QString& text);
    bool FailBusy();
    bool Load(const QString& path);
    void ReleasePlayer();
    void FinishRecording();
    void OnMediaStatus(int status);
    void OnPlayerError(const QString& text);

    QString m_fileName;
    QString m_openedFile; // the file the open device serves
    QString m_error;
    TMode m_mode = TMode::Closed;

    QPointer<QMediaPlayer> m_player;
    bool m_freshlyLoaded = false; // loaded and neither played since nor saved over

    // Loading: Open waits in a local loop until the media is loaded or refused.
    QEventLoop* m_loadLoop = nullptr;
    bool m_loaded = false;
    QString m_loadError;

    std::unique_ptr<QAudioSource> m_source;
    QByteArray m_take;
    QBuffer m_takeBuffer;
    std::optional<TWavFormat> m_takeFormat;
};
