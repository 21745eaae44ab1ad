#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One text to be spoken, in the voice of a language (a locale name such as "cs_CZ" or "en_GB").
struct TUtterance
{
    QString text;
    QString language;

    bool operator==(const TUtterance&) const = default;
};

// The speech synthesis behind TSpeaker. Its implementation over Qt TextToSpeech lives in the module
// memorin_speech, loaded when speech is first wanted, so that the program starts without the speech libraries.
class TSpeechEngine
{
public:
    virtual ~TSpeechEngine() = default;

    // The languages of the installed voices, as locale names; empty (and ErrorText) when no voice can speak.
    virtual QStringList Languages() = 0;
    // Speaks the texts one after another, each in a voice of its language, without waiting for the end; a
    // speech still running is stopped first. False (and ErrorText) when it cannot start.
    virtual bool Say(const QList<TUtterance>& utterances) = 0;
    virtual void Stop() = 0;
    virtual bool Speaking() const = 0;
    virtual QString ErrorText() const = 0;
};

// The module's one entry point; the version in the name keeps a module of another build from being used.
#define MEMORIN_SPEECH_ENTRY "memorin_speech_create_v1"
extern "C" {
using TSpeechEngineFactory = TSpeechEngine* (*)();
}
