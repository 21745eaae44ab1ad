#pragma once

#include "media/TSpeaker.h"
#include "media/TSpeechEngine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Speech for window tests: the voices offered and everything said are kept in a log the test reads back.
struct TFakeSpeechLog
{
    QStringList languages{QStringLiteral("en_GB"), QStringLiteral("cs_CZ"), QStringLiteral("de_DE")};
    QList<QList<TUtterance>> said;
    QString failure; // not empty: every Say fails with this reason
    int made = 0;    // engines made
};

class TFakeSpeechEngine : public TSpeechEngine
{
public:
    explicit TFakeSpeechEngine(TFakeSpeechLog& log) : m_log(log) {}
    QStringList Languages() override { return m_log.languages; }
    bool Say(const QList<TUtterance>& utterances) override
    {
        if (!m_log.failure.isEmpty())
            return false;
        m_log.said << utterances;
        return true;
    }
    void Stop() override {}
    bool Speaking() const override { return false; }
    QString ErrorText() const override { return m_log.failure; }

private:
    TFakeSpeechLog& m_log;
};

// A factory of engines writing to the log; with available false no engine can be made.
inline TSpeaker::TFactory FakeSpeech(TFakeSpeechLog& log, bool available = true)
{
    return [&log, available](QString* why) -> std::unique_ptr<TSpeechEngine> {
        if (!available) {
            if (why)
                *why = QStringLiteral("Modul výslovnosti chybí.");
            return nullptr;
        }
        ++log.made;
        return std::make_unique<TFakeSpeechEngine>(log);
    };
}
