#pragma once

#include "media/TMediaEngine.h"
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

// The sound device over Qt Multimedia: plays the sound files of TMediaFormats with an end notification and
// records from the default input into a WAV file in the format of the file it was opened on. Built into the module
// memorin_media.
class TQtMediaEngine : public QObject, public TMediaEngine
{
    Q_OBJECT

public:
    TQtMediaEngine();
    ~TQtMediaEngine() override;

    void SetFileName(const QString& fileName) override { m_fileName = fileName; }
    bool Open() override;
    bool Play() override;
    bool Stop() override;
    void Close() override;
    bool StartRecording() override;
    bool Save() override;
    TMode Mode() const override { return m_mode; }
    QString ErrorText() const override { return m_error; }
    bool NoOutput() const override { return m_noOutput; }
    void SetFinishedHandler(std::function<void(bool completed)> handler) override
    {
        m_finished = std::move(handler);
    }

private:
    bool Fail(const QString& text);
    bool FailBusy();
    // The start of every action on an open device: not while a file is loading, not without a device. Clears
    // the last error; false with the error set when the action cannot go on.
    bool CanAct();
    bool Load(const QString& path);
    void ReleasePlayer();
    void FinishRecording();
    void OnMediaStatus(int status);
    void OnPlayerError(const QString& text);
    void Finished(bool completed);

    QString m_fileName;
    std::function<void(bool)> m_finished;
    QString m_openedFile; // the file the open device serves
    QString m_error;
    bool m_noOutput = false;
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
