/*
 * Runs one test in a fixed-size window around a question panel. Run reads the items, builds the
 * answer recorder and a TTestRun that uses it, shows the window and asks the first question. Each
 * answer the panel submits goes through RecordAnswer, which judges and records it, shows the
 * outcome and the figures, then asks the next question or closes. Every close passes through done,
 * which calls EndRun. EndRun drops the temp table, shows the evaluation, frees the run and the
 * recorder, and emits Finished. ReadItems, MakeRecorder and Draw are virtual, so a derived mode
 * can change the items, the recording and the draw order.
 */
#include "testing/TfrmZkouseni.h"

#include "data/TBookLanguages.h"
#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "platform/TClock.h"
#include "platform/TMessageService.h"
#include "platform/TWindowPlacement.h"
#include "questions/TAnswerDifference.h"
#include "questions/TAnswerLog.h"
#include "testing/TTestSelection.h"
#include "widgets/TQuestionPanel.h"

#include <QLineEdit>
#include <QVBoxLayout>

TfrmZkouseni::TfrmZkouseni(TDataStore& store, TMessageService& messages, const TClock& clock, TRandom& random,
                           QWidget* parent)
    : QDialog(parent), m_store(store), m_messages(messages), m_clock(clock), m_random(random),
      m_panel(new TQuestionPanel(messages, this))
{
    setObjectName(QStringLiteral("frmZkouseni"));
    setWindowTitle(QStringLiteral("Memorin"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    // The window follows the panel's size hint; adjustSize after StartRun resizes it to the rows
    // the settings switch on.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(m_panel);

    connect(m_panel, &TQuestionPanel::AnswerSubmitted, this,
            [this](const QString& typed) { RecordAnswer(typed); });
    // Closing ends up in done(), which ends the run.
    connect(m_panel, &TQuestionPanel::EndRequested, this, [this] { close(); });
}

TfrmZkouseni::~TfrmZkouseni() = default;

void TfrmZkouseni::SetPreview(TfrmNahled* preview)
{
    m_panel->SetPreview(preview);
}

void TfrmZkouseni::SetSpeaker(TSpeaker* speaker)
{
    m_panel->SetSpeaker(speaker);
}

void TfrmZkouseni::Run(const TTestSettings& settings, bool returnToSettings)
{
    // Stored first, so the failure path below emits the same flag.
    m_returnToSettings = returnToSettings;
    m_panel->SetUpLayout(settings.bookHasText, settings.notesOn);
    m_panel->SetQuestionLanguage(TBookLanguages::Read(m_store, settings.book).Asked(settings.Swapped()));

    QVector<TTestItem> items;
    try {
        items = ReadItems();
    } catch (const TDataError&) {
        m_messages.Error(
            QStringLiteral("Zkoušení"),
            QStringLiteral("Výrazy ke zkoušení se nepodařilo načíst.\nZkuste zkoušení zahájit znovu."));
        // No run exists yet, so done() would end nothing; Finished is emitted here instead, and
        // the window is never shown.
        emit Finished(m_returnToSettings);
        return;
    }
    m_recorder = MakeRecorder(settings);
    // The run keeps a reference to the recorder, so the recorder has to be created first.
    m_run = std::make_unique<TTestRun>(settings, m_random, *m_recorder, Draw());
    m_run->SetItems(std::move(items));

    m_panel->StartRun(settings.QuestionRowCaption(), settings.AnswerRowCaption(), settings.count,
                      settings.textOn);
    adjustSize();
    TWindowPlacement::CenterOnScreen(this);
    show();
    activateWindow();
    AskNextQuestion();
}

QVector<TTestItem> TfrmZkouseni::ReadItems()
{
    return TTestSelection::ReadTemp(m_store);
}

std::unique_ptr<TAnswerRecorder> TfrmZkouseni::MakeRecorder(const TTestSettings& settings)
{
    if (settings.counted)
        return std::make_unique<TAnswerLog>(m_store, settings.user, settings.creator, settings.book);
    return std::make_unique<TNoRecorder>();
}

void TfrmZkouseni::AskNextQuestion()
{
    // When no question is left, closing goes through done() and EndRun.
    if (!m_run->Next()) {
        close();
        return;
    }
    const TTestSettings& s = m_run->Settings();
    m_panel->ShowQuestion(m_run->Question(), s.textOn, s.notesOn);
}

void TfrmZkouseni::RecordAnswer(const QString& typed)
{
    // Ignores an answer that arrives when no run exists or when no question is current.
    if (!m_run || !m_run->Current())
        return;
    TAnswerOutcome outcome;
    try {
        outcome = m_run->Answer(typed, m_clock.Today());
    } catch (const TDataError& e) {
        // Nothing of the answer is stored and the run has not moved: the same Enter can try again.
        const QString kept =
            QStringLiteral("Vaše odpověď zůstala v poli Odpověď; za chvíli ji odešlete znovu "
                           "klávesou Enter.");
        // After a lost connection only a warning is shown, and the focus goes back to the answer
        // box so that the same text can be sent again.
        if (e.Fault() == TDataFault::Disconnected) {
            m_messages.Warning(QStringLiteral("Uložení odpovědi"),
                               TDataError::DisconnectedText(
                                   QStringLiteral("Odpověď zatím nebyla uložena a zůstala v poli Odpověď. Jakmile "
                                                  "server opět odpoví, odešlete ji znovu klávesou Enter a uloží se.")));
            m_panel->AnswerBox()->setFocus();
            return;
        }
        m_messages.Warning(
            QStringLiteral("Uložení odpovědi"),
            e.Fault() == TDataFault::Busy
                ? QStringLiteral("Odpověď se nepodařilo uložit, protože data programu právě používá "
                                 "jiná spuštěná kopie programu Memorin (nebo jiný program).\n") +
                      kept
                : e.Message() + QLatin1Char('\n') + kept);
        m_panel->AnswerBox()->setFocus();
        return;
    }
    const TTestSettings& s = m_run->Settings();
    m_panel->ShowOutcome(outcome, TAnswerDifference::Compare(outcome.typed, outcome.expected, s.tolerances,
                                                             outcome.verdict.Correct));
    m_panel->ShowFigures(m_run->Asked(), m_run->Count(), m_run->CorrectCount(), m_run->WrongCount(),
                         m_run->Success());
    // A run that finishes on this answer closes at once instead of asking another question.
    if (m_run->Finished())
        close();
    else
        AskNextQuestion();
}

void TfrmZkouseni::done(int result)
{
    // The base class hides the window first. A second close finds m_run already reset and does not
    // end the run twice.
    QDialog::done(result);
    if (m_run)
        EndRun();
}

void TfrmZkouseni::EndRun()
{
    m_panel->EndRun();
    try {
        TTestSelection::DropTemp(m_store);
    } catch (const TDataError&) {
        // The table is private to this connection and is replaced by the next test anyway.
    }
    ShowEvaluation();
    // The run is freed before the recorder because it refers to the recorder.
    m_run.reset();
    m_recorder.reset();
    // The flag is copied and reset before the emit. A handler that starts a new Run sets its own
    // flag, and that flag is not overwritten afterwards.
    const bool returnToSettings = m_returnToSettings;
    m_returnToSettings = false;
    emit Finished(returnToSettings);
}

void TfrmZkouseni::ShowEvaluation()
{
    // A test closed before its first answer shows no evaluation.
    if (m_run->Asked() == 0)
        return;
    m_messages.Information(QStringLiteral("Vyhodnocení zkoušení"),
                           QStringLiteral("Memorin bylo dokončeno.\nVaše úspěšnost: ") +
                               QString::number(m_run->Success()) + QStringLiteral("%\n\nZnámka: ") +
                               m_run->Grade());
}
