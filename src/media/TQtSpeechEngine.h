#pragma once

#include "media/TSpeechEngine.h"

#include <QObject>
#include <memory>

class QTextToSpeech;

// Speech over Qt TextToSpeech and speech-dispatcher (with the espeak-ng voices), offline. Built into the
// module memorin_speech.
class TQtSpeechEngine : public QObject, public TSpeechEngine
{
    Q_OBJECT

public:
    TQtSpeechEngine();
    ~TQtSpeechEngine() override;

    QStringList Languages() override;
    bool Say(const QList<TUtterance>& utterances) override;
    void Stop() override;
    bool Speaking() const override;
    QString ErrorText() const override { return m_error; }

private:
    bool Ready();
    bool SayNext();
    void OnState(int state);

    std::unique_ptr<QTextToSpeech> m_speech;
    QList<TUtterance> m_queue;
    QString m_error;
};
