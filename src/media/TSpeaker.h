#pragma once

#include "media/TSpeechEngine.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TMessageService;

// Pronunciation of questions and answers by speech synthesis, one for the whole program. The engine is made
// when speech is first wanted (by default from the module memorin_speech beside the executable). When it
// cannot be made or fails, the person is told why once (each reason once) and nothing else is affected.
class TSpeaker
{
public:
    // Makes the engine, or returns none with the Czech reason. Tests hand in an engine of their own.
    using TFactory = std::function<std::unique_ptr<TSpeechEngine>(QString* why)>;

    explicit TSpeaker(TMessageService& messages, TFactory factory = {});
    ~TSpeaker();

    // Another engine for what follows (tests): the engine made so far is dropped and the next use makes one.
    void SetFactory(TFactory factory);

    // The languages of the voices (locale names), in the order of their Czech-sorted names; empty when there
    // is no speech (Unavailable says why; nobody is told here: the book editor shows it beside its lists).
    QStringList Languages();
    // Speaks the texts one after another; false when speech is unavailable or fails, after telling why once.
    bool Say(const QList<TUtterance>& utterances);
    void Stop();
    bool Speaking() const;
    // Why there is no speech, empty when there is.
    QString Unavailable() const { return m_unavailable; }

    // The name of a language as the lists show it: in the language itself ("čeština", "English (United
    // Kingdom)"), or the locale name when it is not known.
    static QString LanguageName(const QString& locale);
    // The module's engine: memorin_speech loaded from the modules' folder.
    static std::unique_ptr<TSpeechEngine> LoadModule(QString* why);

private:
    TSpeechEngine* Engine();
    void Tell(const QString& why);

    TMessageService& m_messages;
    TFactory m_factory;
    std::unique_ptr<TSpeechEngine> m_engine;
    bool m_tried = false;
    QString m_unavailable;
    std::optional<QStringList> m_languages;
    QSet<QString> m_told;
};
