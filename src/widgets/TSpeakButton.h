#pragma once

#include "media/TSpeechEngine.h"

#include <QToolButton>
#include <functional>

class TSpeaker;

// The button "Vyslovit" (Alt+V, F12) beside a window's sound button: pronounces what its window gives it, each
// text in the voice of its language. Enabled exactly when there is something to say: speech is wired, and a
// text that is not empty has a language (a book without languages is not pronounced). When speech cannot
// work, the first press says why (TSpeaker) and the rest of the window goes on.
class TSpeakButton : public QToolButton
{
    Q_OBJECT

public:
    using TSource = std::function<QList<TUtterance>()>;

    TSpeakButton(const QString& hint, QWidget* parent);

    // The program's speaker; none (the default, in tests of other things): the button stays disabled.
    void SetSpeaker(TSpeaker* speaker);
    TSpeaker* Speaker() const { return m_speaker; }
    // What a press says, asked for again at every press and every Update.
    void SetSource(TSource source);
    // Enables or disables the button by what the source gives now.
    void Update();
    // What a press would say now: the source's texts that have a text and a language.
    QList<TUtterance> Utterances() const;

    // Speaks what the source gives; false when there was nothing to say or speech failed.
    bool Speak();
    // Stops a speech still running (a new question, the window closes).
    void StopSpeaking();

private:
    TSpeaker* m_speaker = nullptr;
    TSource m_source;
};
