/*
 * Owns the program's speech engine and tells the person about its problems through
 * TMessageService. Engine calls the factory only on first use, and a failure is remembered in
 * m_unavailable without a retry until SetFactory resets the state. Languages caches a non-empty
 * list sorted by the Czech collation of the display names. Say passes the texts on and reports
 * failures through Tell, which warns once for each distinct reason.
 */
#include "media/TSpeaker.h"

#include "platform/TMessageService.h"
#include "platform/TModules.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

QString Title()
{
    return QStringLiteral("Vyslovení");
}

} // namespace

TSpeaker::TSpeaker(TMessageService& messages, TFactory factory)
    : m_messages(messages), m_factory(factory ? std::move(factory) : TFactory(&TSpeaker::LoadModule))
{
}

TSpeaker::~TSpeaker() = default;

void TSpeaker::SetFactory(TFactory factory)
{
    m_factory = factory ? std::move(factory) : TFactory(&TSpeaker::LoadModule);
    // All cached state is reset, so the next call makes a new engine and asks for its languages
    // again.
    m_engine.reset();
    m_tried = false;
    m_unavailable.clear();
    m_languages.reset();
}

std::unique_ptr<TSpeechEngine> TSpeaker::LoadModule(QString* why)
{
    QString reason;
    // A symbol that cannot be resolved leaves create null. The engine then stays empty, and the
    // reason from TModules explains why.
    const auto create = reinterpret_cast<TSpeechEngineFactory>(
        TModules::Resolve(QStringLiteral("memorin_speech"), MEMORIN_SPEECH_ENTRY, &reason));
    std::unique_ptr<TSpeechEngine> engine(create ? create() : nullptr);
    if (!engine && why)
        *why = QStringLiteral("Modul výslovnosti programu se nepodařilo načíst.\n%1").arg(reason);
    return engine;
}

TSpeechEngine* TSpeaker::Engine()
{
    // The factory is called at most once; a failed attempt is not repeated.
    if (!m_tried) {
        m_tried = true;
        QString why;
        m_engine = m_factory(&why);
        if (!m_engine)
            m_unavailable = why.isEmpty() ? QStringLiteral("Výslovnost není k dispozici.") : why;
    }
    return m_engine.get();
}

QStringList TSpeaker::Languages()
{
    if (m_languages)
        return *m_languages;
    TSpeechEngine* engine = Engine();
    if (!engine)
        return {};
    QStringList languages = engine->Languages();
    if (languages.isEmpty()) {
        // Asked again next time: speech-dispatcher may have been started meanwhile.
        m_unavailable = engine->ErrorText();
        return {};
    }
    m_unavailable.clear();
    // The sort compares display names, not locale codes. stable_sort keeps the engine's order for
    // names that compare equal.
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::stable_sort(languages.begin(), languages.end(), [&czech](const QString& a, const QString& b) {
        return czech.compare(LanguageName(a), LanguageName(b)) < 0;
    });
    m_languages = languages;
    return languages;
}

bool TSpeaker::Say(const QList<TUtterance>& utterances)
{
    TSpeechEngine* engine = Engine();
    if (!engine) {
        Tell(m_unavailable);
        return false;
    }
    if (!engine->Say(utterances)) {
        Tell(engine->ErrorText());
        return false;
    }
    return true;
}

void TSpeaker::Stop()
{
    if (m_engine)
        m_engine->Stop();
}

bool TSpeaker::Speaking() const
{
    return m_engine && m_engine->Speaking();
}

void TSpeaker::Tell(const QString& why)
{
    // Each reason is told once; pressing the button again says nothing more until something else goes wrong.
    if (m_told.contains(why))
        return;
    // Reasons are remembered for the speaker's whole life; SetFactory does not clear them.
    m_told.insert(why);
    m_messages.Warning(Title(), QStringLiteral("Text nelze vyslovit.\n%1").arg(why));
}

QString TSpeaker::LanguageName(const QString& locale)
{
    const QLocale l(locale);
    // An unknown code is returned unchanged. For "en_GB" the native name gets the territory in
    // brackets, and a code without an underscore such as "cs" gives the name alone.
    if (l.language() == QLocale::C || l.nativeLanguageName().isEmpty())
        return locale;
    QString name = l.nativeLanguageName();
    if (locale.contains(QLatin1Char('_')) && !l.nativeTerritoryName().isEmpty())
        name += QStringLiteral(" (%1)").arg(l.nativeTerritoryName());
    return name;
}
