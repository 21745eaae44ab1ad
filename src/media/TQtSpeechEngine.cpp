/*
 * Speaks a list of texts one after another over Qt TextToSpeech with the speechd engine. Ready
 * creates the QTextToSpeech on first use and drops it again when it reports an error, so a later
 * call tries anew. Say keeps the non-blank texts in a queue and starts the first through SayNext.
 * Each return of the engine to Ready lets OnState start the next. A missing voice, a failure and
 * Stop all clear the queue.
 */
#include "media/TQtSpeechEngine.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

namespace {

// speech-dispatcher speaks through the voices of espeak-ng; the engine is named so that another installed
// engine is not taken by chance.
const QString kEngine = QStringLiteral("speechd");

} // namespace

TQtSpeechEngine::TQtSpeechEngine() = default;

TQtSpeechEngine::~TQtSpeechEngine()
{
    // Disconnecting first keeps the state change caused by stop from reaching OnState while the
    // object is being destroyed.
    if (m_speech) {
        m_speech->disconnect(this);
        m_speech->stop();
    }
}

bool TQtSpeechEngine::Ready()
{
    if (!m_speech) {
        // The engine list is checked before creating, so a missing plugin gets the install hint
        // rather than a generic error.
        if (!QTextToSpeech::availableEngines().contains(kEngine)) {
            m_error = QStringLiteral("Není nainstalován hlasový výstup speech-dispatcher pro Qt "
                                     "(balíček qt6-speech-speechd-plugin).");
            return false;
        }
        m_speech = std::make_unique<QTextToSpeech>(kEngine);
        connect(m_speech.get(), &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State state) { OnState(int(state)); });
    }
    // An engine in error is dropped, so the next call creates it again, for example after
    // speech-dispatcher has started.
    if (m_speech->state() == QTextToSpeech::Error) {
        const QString why = m_speech->errorString();
        m_error = QStringLiteral("Hlasový výstup nefunguje (%1).")
                      .arg(why.isEmpty() ? QStringLiteral("speech-dispatcher neodpovídá") : why);
        m_speech.reset();
        return false;
    }
    return true;
}

QStringList TQtSpeechEngine::Languages()
{
    m_error.clear();
    if (!Ready())
        return {};
    QStringList names;
    for (const QLocale& locale : m_speech->availableLocales()) {
        const QString name = locale.name();
        // Locales are listed once per name, and the C locale is left out.
        if (!names.contains(name) && locale.language() != QLocale::C)
            names << name;
    }
    if (names.isEmpty())
        m_error = QStringLiteral("Hlasový výstup nemá žádné hlasy (balíček speech-dispatcher-espeak-ng).");
    return names;
}

bool TQtSpeechEngine::Say(const QList<TUtterance>& utterances)
{
    m_error.clear();
    if (!Ready())
        return false;
    m_queue.clear();
    // The queue is cleared first, so the Ready state that follows the stop does not start an old
    // text.
    if (m_speech->state() == QTextToSpeech::Speaking)
        m_speech->stop();
    // Blank texts are skipped, so an all-blank list speaks nothing and returns true.
    for (const TUtterance& u : utterances)
        if (!u.text.trimmed().isEmpty())
            m_queue << u;
    return SayNext();
}

bool TQtSpeechEngine::SayNext()
{
    if (m_queue.isEmpty())
        return true;
    const TUtterance next = m_queue.takeFirst();
    const QLocale wanted(next.language);
    // A voice of the very locale, else one of the same language in another country.
    QLocale chosen = QLocale::c();
    for (const QLocale& locale : m_speech->availableLocales()) {
        if (locale == wanted) {
            chosen = locale;
            break;
        }
        // Only the first locale of the same language is kept as a fallback, and an exact match
        // replaces it. For example, wanting en_GB picks en_GB when it exists, or else the first en
        // voice such as en_US.
        if (locale.language() == wanted.language() && chosen == QLocale::c())
            chosen = locale;
    }
    // A text without a voice drops the rest of the queue as well.
    if (chosen == QLocale::c()) {
        m_queue.clear();
        m_error = QStringLiteral("Hlasový výstup nemá hlas pro jazyk %1.").arg(wanted.nativeLanguageName());
        return false;
    }
    m_speech->setLocale(chosen);
    m_speech->say(next.text);
    // say can fail at once, and that is caught here rather than left to a later state change.
    if (m_speech->state() == QTextToSpeech::Error) {
        m_queue.clear();
        m_error = QStringLiteral("Hlasový výstup nefunguje (%1).").arg(m_speech->errorString());
        return false;
    }
    return true;
}

void TQtSpeechEngine::OnState(int state)
{
    // The next text follows when the one before has been spoken.
    if (state == QTextToSpeech::Ready && !m_queue.isEmpty())
        SayNext();
}

void TQtSpeechEngine::Stop()
{
    m_queue.clear();
    if (m_speech)
        m_speech->stop();
}

bool TQtSpeechEngine::Speaking() const
{
    // A queued text counts as speaking, so this stays true in the gaps between texts.
    return !m_queue.isEmpty() || (m_speech && m_speech->state() == QTextToSpeech::Speaking);
}

extern "C" Q_DECL_EXPORT TSpeechEngine* memorin_speech_create_v1()
{
    return new TQtSpeechEngine;
}
