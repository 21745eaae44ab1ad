#include "TScriptedMessages.h"
#include "media/TSpeaker.h"
#include "media/TWavFile.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kSpeechTimeoutMs = 30000;

bool HasLanguage(const QStringList& languages, const QString& prefix)
{
    for (const QString& language : languages)
        if (language.startsWith(prefix))
            return true;
    return false;
}

// The loudest sample of a 16-bit WAV file, 0 for silence or a file that is not one.
int Loudest(const QString& path)
{
    const std::optional<TWavInfo> info = TWavFile::Read(path);
    if (!info || info->format.bitsPerSample != 16)
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(info->dataOffset))
        return 0;
    QDataStream in(file.read(info->dataBytes));
    in.setByteOrder(QDataStream::LittleEndian);
    int loudest = 0;
    while (!in.atEnd()) {
        qint16 sample = 0;
        in >> sample;
        loudest = std::max(loudest, std::abs(int(sample)));
    }
    return loudest;
}

} // namespace

// Real speech: the module memorin_speech beside the test speaks a Czech and an English word to
// speech-dispatcher (which the test command's sound server plays into its null sink), and the espeak-ng voices
// behind it give sound, not silence.
class tst_Speech : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void speaksCzechAndEnglish();
    void voicesGiveSound_data();
    void voicesGiveSound();
};

void tst_Speech::speaksCzechAndEnglish()
{
    TScriptedMessages messages;
    TSpeaker speaker(messages);
    const QStringList languages = speaker.Languages();
    QVERIFY2(!languages.isEmpty(), qPrintable(speaker.Unavailable()));
    QVERIFY2(HasLanguage(languages, QStringLiteral("cs")), qPrintable(languages.join(QLatin1Char(' '))));
    QVERIFY2(HasLanguage(languages, QStringLiteral("en")), qPrintable(languages.join(QLatin1Char(' '))));

    // The English word follows only when speech-dispatcher has reported the Czech one spoken, so the end
    // of the speech shows that both went through.
    QVERIFY(speaker.Say({{QStringLiteral("dobrý den"), QStringLiteral("cs_CZ")},
                         {QStringLiteral("good morning"), QStringLiteral("en_GB")}}));
    QVERIFY(speaker.Speaking());
    QTRY_VERIFY_WITH_TIMEOUT(!speaker.Speaking(), kSpeechTimeoutMs);
    QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Shown().value(0).text));

    // A language without a voice is told, not spoken.
    QVERIFY(!speaker.Say({{QStringLiteral("kia ora"), QStringLiteral("xx_YY")}}));
    QCOMPARE(messages.Shown().size(), 1);
}

void tst_Speech::voicesGiveSound_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("text");
    QTest::newRow("Czech") << QStringLiteral("cs") << QStringLiteral("dobrý den");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("good morning");
}

void tst_Speech::voicesGiveSound()
{
    QFETCH(QString, voice);
    QFETCH(QString, text);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty(), "espeak-ng is missing");
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("word.wav"));
    QCOMPARE(QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voice, QStringLiteral("-w"), wav, text}),
             0);
    QVERIFY2(Loudest(wav) > 1000, qPrintable(QString::number(Loudest(wav))));
}

QTEST_MAIN(tst_Speech)
#include "tst_speech.moc"
