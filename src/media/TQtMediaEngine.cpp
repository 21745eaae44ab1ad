/*
 * A sound device over Qt Multimedia with four modes: Closed, Open, Playing and Recording. Open
 * checks the file and hands it to Load, which waits in a local event loop for the media
 * framework's asynchronous verdict. Status and error signals arrive in OnMediaStatus and
 * OnPlayerError, which either end that wait or, during playback, return the mode to Open and call
 * the finished handler. Recording captures the default input into an in-memory take in the sample
 * format of the opened WAV file, and Save writes that take out. Actions on an open device pass
 * through CanAct, and failures leave a Czech reason in m_error.
 */
#include "media/TQtMediaEngine.h"

#include "media/TMediaFormats.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {

// Loading a sound takes milliseconds; the bound only keeps a hung media framework from freezing the window.
constexpr int kLoadTimeoutMs = 15000;

QString NoDeviceText()
{
    return QStringLiteral("Zařízení není otevřeno.");
}

// The Qt sample format of a WAV format, or Unknown for one that cannot be recorded.
QAudioFormat::SampleFormat SampleFormatOf(const TWavFormat& format)
{
    // PCM maps by bit depth: 8 bits are unsigned, 16 and 32 bits are signed. Float maps only at 32
    // bits. For example, 24-bit PCM or 64-bit float gives Unknown, which StartRecording refuses.
    if (format.formatTag == TWavFormat::kPcm) {
        switch (format.bitsPerSample) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        case 32:
            return QAudioFormat::Int32;
        default:
            return QAudioFormat::Unknown;
        }
    }
    if (format.formatTag == TWavFormat::kFloat && format.bitsPerSample == 32)
        return QAudioFormat::Float;
    return QAudioFormat::Unknown;
}

} // namespace

TQtMediaEngine::TQtMediaEngine() = default;

TQtMediaEngine::~TQtMediaEngine()
{
    // Close stops any recording, releases the player and ends a waiting load, before the members
    // are destroyed.
    Close();
}

bool TQtMediaEngine::Fail(const QString& text)
{
    m_error = text;
    return false;
}

bool TQtMediaEngine::FailBusy()
{
    return Fail(QStringLiteral("Zařízení právě otevírá soubor %1.").arg(m_fileName));
}

bool TQtMediaEngine::CanAct()
{
    // A load in progress is refused before the error is cleared, so the error set while loading is
    // not wiped.
    if (m_loadLoop)
        return FailBusy();
    m_error.clear();
    if (m_mode == TMode::Closed)
        return Fail(NoDeviceText());
    return true;
}

bool TQtMediaEngine::Open()
{
    // A nested Open would re-enter Load and replace the player that the outer wait is watching, so
    // it is refused.
    if (m_loadLoop)
        return FailBusy();
    // The device is closed first, and every failure below returns before the mode is set. A failed
    // Open therefore always leaves the mode Closed.
    Close();
    m_error.clear();
    m_noOutput = false;
    if (m_fileName.isEmpty())
        return Fail(QStringLiteral("Není zadán žádný soubor."));
    const QFileInfo info(m_fileName);
    if (!info.isFile())
        return Fail(QStringLiteral("Soubor %1 nebyl nalezen.").arg(m_fileName));
    if (!TMediaFormats::IsSoundFile(m_fileName))
        return Fail(QStringLiteral("Soubor %1 není zvukový soubor MP3, WAV, OGG, FLAC ani M4A.").arg(m_fileName));
    if (!Load(info.absoluteFilePath())) {
        // A file the framework cannot even load for want of an output is no fault of the file.
        m_noOutput = QMediaDevices::audioOutputs().isEmpty();
        return false;
    }
    m_openedFile = info.absoluteFilePath();
    m_mode = TMode::Open;
    return true;
}

bool TQtMediaEngine::Load(const QString& path)
{
    ReleasePlayer();
    // The player is parented to the engine and the output to the player, so both go with them. The
    // player == m_player checks ignore late signals from a player already replaced.
    auto* player = new QMediaPlayer(this);
    player->setAudioOutput(new QAudioOutput(player));
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, player](QMediaPlayer::MediaStatus status) {
                if (player == m_player)
                    OnMediaStatus(status);
            });
    connect(player, &QMediaPlayer::errorOccurred, this,
            [this, player](QMediaPlayer::Error, const QString& text) {
                if (player == m_player)
                    OnPlayerError(text);
            });
    m_player = player;

    // The media framework reports the outcome asynchronously; wait for it without taking user input, so that
    // a file it cannot play is refused here and not later.
    QEventLoop loop;
    m_loadLoop = &loop;
    m_loaded = false;
    m_loadError.clear();
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    player->setSource(QUrl::fromLocalFile(path));
    // setSource may report at once through the handlers. The loop therefore runs only when no
    // verdict has come yet; otherwise it would wait out the whole timeout.
    if (!m_loaded && m_loadError.isEmpty())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_loadLoop = nullptr;

    // The reasons are checked in this order: the player was released or replaced during the wait,
    // an error was reported, the timeout passed, or the media has no audio track.
    QString why;
    if (m_player != player)
        why = QStringLiteral("otevírání bylo přerušeno");
    else if (!m_loadError.isEmpty())
        why = m_loadError;
    else if (!m_loaded)
        why = QStringLiteral("soubor se nepodařilo načíst v časovém limitu");
    else if (!player->hasAudio())
        why = QStringLiteral("soubor neobsahuje zvuk");
    if (why.isEmpty()) {
        // The next Play can use this media as it is, without loading it again.
        m_freshlyLoaded = true;
        return true;
    }
    ReleasePlayer();
    return Fail(QStringLiteral("Soubor %1 nelze přehrát (%2).").arg(path, why));
}

void TQtMediaEngine::OnMediaStatus(int status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        if (m_loadLoop && !m_loaded) {
            m_loaded = true;
            m_loadLoop->quit();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        // EndOfMedia during a load also counts as loaded and ends the wait. Otherwise it ends a
        // playback and tells the handler that the sound completed.
        if (m_loadLoop) {
            m_loaded = true;
            m_loadLoop->quit();
        } else if (m_mode == TMode::Playing) {
            m_mode = TMode::Open;
            Finished(true);
        }
        break;
    case QMediaPlayer::InvalidMedia:
        // InvalidMedia takes the error path, with the player's own text when there is one.
        OnPlayerError(m_player && !m_player->errorString().isEmpty()
                          ? m_player->errorString()
                          : QStringLiteral("neplatný zvukový soubor"));
        break;
    default:
        break;
    }
}

void TQtMediaEngine::OnPlayerError(const QString& text)
{
    // During a load only the first error is kept and the wait ends. During playback the mode
    // returns to Open, and m_noOutput is rechecked so callers can tell a lost output from a bad
    // file.
    if (m_loadLoop) {
        if (m_loadError.isEmpty())
            m_loadError = text;
        m_loadLoop->quit();
    } else if (m_mode == TMode::Playing) {
        m_mode = TMode::Open;
        m_error = QStringLiteral("Přehrávání souboru %1 selhalo (%2).").arg(m_openedFile, text);
        m_noOutput = QMediaDevices::audioOutputs().isEmpty();
        Finished(false);
    }
}

bool TQtMediaEngine::Play()
{
    if (!CanAct())
        return false;
    if (!m_player)
        return Fail(NoDeviceText());
    // A running recording is finished first. The take stays in memory for Save.
    if (m_mode == TMode::Recording)
        FinishRecording();
    // The output is checked before any reload, so a missing device is reported as such and the
    // file is not blamed.
    m_noOutput = QMediaDevices::audioOutputs().isEmpty();
    if (m_noOutput)
        return Fail(QStringLiteral("Není k dispozici žádný zvukový výstup."));
    // Each playback starts from freshly loaded media: rewinding a finished stream is not reliable in every
    // media backend, and a take saved over the open file must be heard, not the file as it was when opened.
    if (!m_freshlyLoaded && !Load(m_openedFile)) {
        // After a failed reload the device is closed, so a new Open is needed before anything
        // else.
        Close();
        return false;
    }
    m_freshlyLoaded = false;
    m_player->play();
    m_mode = TMode::Playing;
    return true;
}

bool TQtMediaEngine::Stop()
{
    if (!CanAct())
        return false;
    // On an Open device, Stop succeeds without doing anything. Only the checks in CanAct make it
    // fail.
    if (m_mode == TMode::Playing) {
        m_player->stop();
        m_mode = TMode::Open;
    } else if (m_mode == TMode::Recording) {
        FinishRecording();
    }
    return true;
}

void TQtMediaEngine::Close()
{
    // Quitting a waiting loop lets Load return. There the released player makes it fail as
    // interrupted.
    if (m_loadLoop)
        m_loadLoop->quit();
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    // The take and its format are dropped here, so a later Save finds nothing recorded.
    m_takeBuffer.close();
    m_take.clear();
    m_takeFormat.reset();
    ReleasePlayer();
    m_openedFile.clear();
    m_freshlyLoaded = false;
    m_mode = TMode::Closed;
}

void TQtMediaEngine::ReleasePlayer()
{
    if (!m_player)
        return;
    // Close may run inside a handler of the player's own signals, so the player is deleted later.
    m_player->disconnect(this);
    m_player->stop();
    m_player->deleteLater();
    m_player = nullptr;
}

bool TQtMediaEngine::StartRecording()
{
    if (!CanAct())
        return false;
    // Playback is stopped, and the previous take and format are cleared, so Save cannot write an
    // older take in the new format.
    if (m_mode == TMode::Playing) {
        m_player->stop();
        m_mode = TMode::Open;
    }
    FinishRecording();
    m_takeFormat.reset();
    m_take.clear();

    // The format comes from the opened file, so recording needs an Open on an existing WAV file.
    // For example, a 16-bit PCM stereo file at 44100 Hz records as Int16, 2 channels, 44100 Hz.
    const std::optional<TWavInfo> info = TWavFile::Read(m_openedFile);
    if (!info)
        return Fail(
            QStringLiteral("Do souboru %1 nelze nahrávat, není to platný soubor WAV.").arg(m_openedFile));
    QAudioFormat format;
    format.setSampleRate(int(info->format.sampleRate));
    format.setChannelCount(info->format.channels);
    format.setSampleFormat(SampleFormatOf(info->format));
    if (format.sampleFormat() == QAudioFormat::Unknown)
        return Fail(QStringLiteral("Formát souboru %1 (%2 bitů, kód %3) nelze nahrávat.")
                        .arg(m_openedFile, QString::number(info->format.bitsPerSample),
                             QString::number(info->format.formatTag)));
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull())
        return Fail(QStringLiteral("Není k dispozici žádný zvukový vstup."));
    if (!input.isFormatSupported(format))
        return Fail(QStringLiteral("Zvukový vstup %1 nepodporuje formát souboru %2.")
                        .arg(input.description(), m_openedFile));

    m_takeBuffer.setBuffer(&m_take);
    m_takeBuffer.open(QIODevice::WriteOnly);
    m_source = std::make_unique<QAudioSource>(input, format);
    QAudioSource* source = m_source.get();
    connect(source, &QAudioSource::stateChanged, this, [this, source](QAudio::State state) {
        // The input broke off: keep what was recorded, and let Stop and Save finish the take.
        if (state == QAudio::StoppedState && source->error() != QAudio::NoError &&
            m_mode == TMode::Recording) {
            m_mode = TMode::Open;
            m_error = QStringLiteral("Nahrávání bylo přerušeno chybou zvukového vstupu.");
        }
    });
    source->start(&m_takeBuffer);
    // A source that fails at once is torn down again. The mode has not yet become Recording, so it
    // stays Open.
    if (source->error() != QAudio::NoError) {
        FinishRecording();
        return Fail(QStringLiteral("Nahrávání ze vstupu %1 se nepodařilo spustit.").arg(input.description()));
    }
    // The take's format is set only after the source has started. Save uses it as the sign that
    // something was recorded.
    m_takeFormat = info->format;
    m_mode = TMode::Recording;
    return true;
}

void TQtMediaEngine::FinishRecording()
{
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    m_takeBuffer.close();
    if (m_mode == TMode::Recording)
        m_mode = TMode::Open;
}

bool TQtMediaEngine::Save()
{
    if (!CanAct())
        return false;
    // A recording still running is ended first, so the whole take is written. The target is
    // m_fileName, which may differ from the opened file.
    FinishRecording();
    if (!m_takeFormat)
        return Fail(QStringLiteral("Nic nebylo nahráno."));
    if (m_fileName.isEmpty())
        return Fail(QStringLiteral("Není zadán žádný soubor."));
    QString why;
    if (!TWavFile::Write(m_fileName, *m_takeFormat, m_take, &why))
        return Fail(QStringLiteral("Soubor %1 nelze uložit (%2).").arg(m_fileName, why));
    // Saving over the opened file makes the next Play reload it and hear the new take. Saving to
    // another file leaves the loaded media as it is.
    if (QFileInfo(m_fileName).absoluteFilePath() == m_openedFile)
        m_freshlyLoaded = false;
    return true;
}

void TQtMediaEngine::Finished(bool completed)
{
    // No handler may have been set; the end is then dropped.
    if (m_finished)
        m_finished(completed);
}

// The exported entry point, looked up by this name. Each call makes a new engine.
extern "C" Q_DECL_EXPORT TMediaEngine* memorin_media_create_v2()
{
    return new TQtMediaEngine;
}
