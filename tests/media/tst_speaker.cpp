/*
 * Drives TSpeaker through fake engine factories that count how many engines are made, record what
 * was said and choose which failure to report. It checks the language list, the naming of locales,
 * how often a reason reaches a message box, and the TSpeakButton that feeds the speaker. TSpeaker
 * builds its engine only on first need and keeps it; a failure to build is remembered with its
 * reason, and a failure to speak is told once per distinct reason. The button takes utterances
 * from a source callback and passes on only those with both text and a language.
 */
#include "TFakeSpeech.h"
#include "TScriptedMessages.h"
#include "media/TSpeaker.h"
#include "platform/TModules.h"
#include "widgets/TSpeakButton.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Lets TUtterance values, and the QList<TUtterance> columns, travel through QTest data rows and
// QFETCH.
Q_DECLARE_METATYPE(TUtterance)

// The program's face to speech: the voices' languages, the reasons told once, and the button "Vyslovit",
// over an engine of the test.
class tst_Speaker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languagesInCzechOrderOfTheirNames();
    void languageNames_data();
    void languageNames();
    void unavailableToldOnceAndTriedOnce();
    void failuresToldOncePerReason();
    void missingModuleSaysWhich();
    void buttonSpeaksOnlyWhatHasTextAndLanguage_data();
    void buttonSpeaksOnlyWhatHasTextAndLanguage();
};

void tst_Speaker::languagesInCzechOrderOfTheirNames()
{
    TScriptedMessages messages;
    TFakeSpeechLog log;
    log.languages = {QStringLiteral("en_GB"), QStringLiteral("de_DE"), QStringLiteral("cs_CZ"),
                     QStringLiteral("cy_GB")};
    // FakeSpeech(log) gives a factory; log.made counts the engines it has built.
    TSpeaker speaker(messages, FakeSpeech(log));
    QCOMPARE(log.made, 0); // nothing is loaded before speech is wanted
    // British English < Cymraeg < čeština < Deutsch: č after c, before d.
    const QStringList expected{QStringLiteral("en_GB"), QStringLiteral("cy_GB"), QStringLiteral("cs_CZ"),
                               QStringLiteral("de_DE")};
    QCOMPARE(speaker.Languages(), expected);
    // Asked twice but built once: the list is kept after the first call.
    QCOMPARE(speaker.Languages(), expected);
    QCOMPARE(log.made, 1);
    QVERIFY(speaker.Unavailable().isEmpty());
    QVERIFY(messages.Shown().isEmpty());
}

void tst_Speaker::languageNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("Czech") << QStringLiteral("cs_CZ") << QStringLiteral("čeština (Česko)");
    QTest::newRow("British English") << QStringLiteral("en_GB") << QStringLiteral("British English (United Kingdom)");
    QTest::newRow("language alone") << QStringLiteral("de") << QStringLiteral("Deutsch");
    // A code that names no known language is returned as given.
    QTest::newRow("unknown code kept") << QStringLiteral("xx_YY") << QStringLiteral("xx_YY");
}

void tst_Speaker::languageNames()
{
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QCOMPARE(TSpeaker::LanguageName(locale), name);
}

void tst_Speaker::unavailableToldOnceAndTriedOnce()
{
    TScriptedMessages messages;
    TFakeSpeechLog log;
    int tries = 0;
    // The factory reports failure by returning null and writing its reason through the pointer;
    // the count below shows it is never called again.
    TSpeaker speaker(messages, [&tries](QString* why) -> std::unique_ptr<TSpeechEngine> {
        ++tries;
        *why = QStringLiteral("Modul výslovnosti chybí.");
        return nullptr;
    });
    // The book editor asks for the languages: none, and the reason for its note, without a box.
    QVERIFY(speaker.Languages().isEmpty());
    QCOMPARE(speaker.Unavailable(), QStringLiteral("Modul výslovnosti chybí."));
    QVERIFY(messages.Shown().isEmpty());

    const QList<TUtterance> word{{QStringLiteral("pes"), QStringLiteral("cs_CZ")}};
    // Each Say fails at once; only the first shows a box, with the stored reason after a fixed
    // first line.
    QVERIFY(!speaker.Say(word));
    QVERIFY(!speaker.Say(word));
    QVERIFY(!speaker.Say(word));
    QCOMPARE(tries, 1);
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Shown()[0].title, QStringLiteral("Vyslovení"));
    QCOMPARE(messages.Shown()[0].text, QStringLiteral("Text nelze vyslovit.\nModul výslovnosti chybí."));
    QCOMPARE(messages.Shown()[0].icon, TMessageIcon::Warning);
    speaker.Stop(); // nothing to stop, nothing breaks
    QVERIFY(!speaker.Speaking());
}

void tst_Speaker::failuresToldOncePerReason()
{
    TScriptedMessages messages;
    TFakeSpeechLog log;
    TSpeaker speaker(messages, FakeSpeech(log));
    const QList<TUtterance> word{{QStringLiteral("dog"), QStringLiteral("en_GB")}};
    QVERIFY(speaker.Say(word));
    QCOMPARE(log.said, QList<QList<TUtterance>>{word});

    // Setting failure makes the fake engine's next Say fail with that text; the same text twice
    // gives one box, and a new text gives another.
    log.failure = QStringLiteral("speech-dispatcher neodpovídá");
    QVERIFY(!speaker.Say(word));
    QVERIFY(!speaker.Say(word));
    QCOMPARE(messages.Shown().size(), 1);
    log.failure = QStringLiteral("Hlasový výstup nemá hlas pro jazyk čeština.");
    QVERIFY(!speaker.Say(word));
    QCOMPARE(messages.Shown().size(), 2);
    QVERIFY(messages.Shown()[1].text.endsWith(log.failure));
    // Working again: speech goes on, no box.
    log.failure.clear();
    QVERIFY(speaker.Say(word));
    QCOMPARE(messages.Shown().size(), 2);
    // The engine built for the first Say served all the later calls, whether they failed or not.
    QCOMPARE(log.made, 1);
}

void tst_Speaker::missingModuleSaysWhich()
{
    QTemporaryDir empty;
    // An empty folder holds no speech module, so the real factory fails and its reason names the
    // library it looked for.
    TModules::SetFolder(empty.path());
    TScriptedMessages messages;
    TSpeaker speaker(messages);
    QVERIFY(speaker.Languages().isEmpty());
    QVERIFY2(speaker.Unavailable().contains(QStringLiteral("memorin_speech.so")), qPrintable(speaker.Unavailable()));
    QVERIFY(!speaker.Say({{QStringLiteral("pes"), QStringLiteral("cs_CZ")}}));
    QCOMPARE(messages.Shown().size(), 1);
    TModules::SetFolder({});
}

void tst_Speaker::buttonSpeaksOnlyWhatHasTextAndLanguage_data()
{
    QTest::addColumn<bool>("wired");
    QTest::addColumn<QList<TUtterance>>("given");
    QTest::addColumn<QList<TUtterance>>("said");
    const TUtterance dog{QStringLiteral("dog"), QStringLiteral("en_GB")};
    const TUtterance pes{QStringLiteral("pes"), QStringLiteral("cs_CZ")};
    QTest::newRow("question and answer") << true << QList<TUtterance>{dog, pes} << QList<TUtterance>{dog, pes};
    QTest::newRow("a side without a language is left out")
        << true << QList<TUtterance>{dog, {QStringLiteral("pes"), QString()}} << QList<TUtterance>{dog};
    QTest::newRow("blank text is left out")
        << true << QList<TUtterance>{{QStringLiteral("  "), QStringLiteral("en_GB")}, pes} << QList<TUtterance>{pes};
    QTest::newRow("nothing to say") << true << QList<TUtterance>{{QString(), QStringLiteral("cs_CZ")}}
                                    << QList<TUtterance>{};
    QTest::newRow("no speech wired") << false << QList<TUtterance>{dog} << QList<TUtterance>{};
}

void tst_Speaker::buttonSpeaksOnlyWhatHasTextAndLanguage()
{
    QFETCH(bool, wired);
    QFETCH(QList<TUtterance>, given);
    QFETCH(QList<TUtterance>, said);
    TScriptedMessages messages;
    TFakeSpeechLog log;
    TSpeaker speaker(messages, FakeSpeech(log));
    QWidget window;
    auto* button = new TSpeakButton(QStringLiteral("Vyslovit otázku"), &window);
    button->SetSource([&given] { return given; });
    if (wired)
        button->SetSpeaker(&speaker);
    // The object name and accessible name stay fixed whatever label the button was given; the
    // label becomes the accessible description.
    QCOMPARE(button->objectName(), QStringLiteral("sbVyslovit"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Vyslovit"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("Vyslovit otázku"));
    // The button is enabled only when a press would have something to say, which also covers the
    // unwired row.
    QCOMPARE(button->isEnabled(), !said.isEmpty());

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // F12 and the mnemonic Alt+V press it from anywhere in the window (a mnemonic clicks a moment later).
    QTest::keyClick(&window, Qt::Key_F12);
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    const QList<QList<TUtterance>> expected =
        said.isEmpty() ? QList<QList<TUtterance>>{} : QList<QList<TUtterance>>{said, said};
    QTRY_COMPARE(log.said, expected);
    QVERIFY(messages.Shown().isEmpty());
}

QTEST_MAIN(tst_Speaker)
#include "tst_speaker.moc"
