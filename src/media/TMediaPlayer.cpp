/*
 * Wraps a TMediaEngine made by a factory resolved from the memorin_media module on the first Open.
 * Until then only the file name is kept, and Play, Stop, StartRecording and Save fail with a
 * "device not open" text. After each engine operation, Took copies the engine's error text into
 * m_error, even on success.
 */
#include "media/TMediaPlayer.h"

#include "platform/TModules.h"

namespace {

QString NoDeviceText()
{
    return QStringLiteral("Zařízení není otevřeno.");
}

} // namespace

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer()
{
    // Closes the engine before the unique_ptr destroys it.
    Close();
}

void TMediaPlayer::SetFileName(const QString& fileName)
{
    m_fileName = fileName;
    // Before the engine exists, the name is only stored. EnsureEngine passes it on when it creates
    // the engine.
    if (m_engine)
        m_engine->SetFileName(fileName);
}

bool TMediaPlayer::EnsureEngine()
{
    if (m_engine)
        return true;
    QString why;
    const auto create = reinterpret_cast<TMediaEngineFactory>(
        TModules::Resolve(QStringLiteral("memorin_media"), MEMORIN_MEDIA_ENTRY, &why));
    TMediaEngine* engine = create ? create() : nullptr;
    if (!engine) {
        // m_engine stays null, so the next Open tries to load the module again.
        m_moduleFailed = true;
        m_error = QStringLiteral("Zvukový modul programu se nepodařilo načíst, zvuky nelze přehrávat ani "
                                 "nahrávat.\n%1")
                      .arg(why);
        return false;
    }
    m_moduleFailed = false;
    m_engine.reset(engine);
    m_engine->SetFileName(m_fileName);
    // The engine calls back from its own signal handlers; the signal leaves from here.
    m_engine->SetFinishedHandler([this](bool completed) {
        m_error = m_engine->ErrorText();
        emit PlaybackFinished(completed);
    });
    return true;
}

bool TMediaPlayer::Took(bool done)
{
    m_error = m_engine->ErrorText();
    return done;
}

bool TMediaPlayer::Open()
{
    if (!EnsureEngine())
        return false;
    return Took(m_engine->Open());
}

bool TMediaPlayer::Play()
{
    // Only Open creates the engine, so these calls fail until an Open has loaded the module.
    if (!m_engine) {
        m_error = NoDeviceText();
        return false;
    }
    return Took(m_engine->Play());
}

bool TMediaPlayer::Stop()
{
    if (!m_engine) {
        m_error = NoDeviceText();
        return false;
    }
    return Took(m_engine->Stop());
}

void TMediaPlayer::Close()
{
    if (m_engine)
        m_engine->Close();
}

bool TMediaPlayer::StartRecording()
{
    if (!m_engine) {
        m_error = NoDeviceText();
        return false;
    }
    return Took(m_engine->StartRecording());
}

bool TMediaPlayer::Save()
{
    if (!m_engine) {
        m_error = NoDeviceText();
        return false;
    }
    return Took(m_engine->Save());
}
