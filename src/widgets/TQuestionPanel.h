#pragma once

#include "media/TfrmNahled.h"
#include "questions/TTestItem.h"

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TMediaPlayer;
class TMessageService;
class TSpeakButton;
class TSpeaker;
struct TAnswerDifference;
struct TAnswerOutcome;

// The client area of a window that asks questions: the question, the answer box, the note, the outcome of the
// last answer, the running figures, the end button and the sound and picture buttons with their player
// (mpZvuk) and the picture window. Shared by the test and smart test windows; a window keeps the run and
// tells the panel what to show.
class TQuestionPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TQuestionPanel(TMessageService& messages, QWidget* parent = nullptr);

    // The picture window the panel shows pictures in (set 2 of its placements); none: no pictures.
    void SetPreview(TfrmNahled* preview) { m_preview = preview; }
    // Pronunciation of the questions by the button "Vyslovit"; none: the button stays disabled.
    void SetSpeaker(TSpeaker* speaker);
    // The language of the questions this run asks (the book's question or answer language by direction);
    // empty: the questions are not pronounced.
    void SetQuestionLanguage(const QString& language);
    TSpeakButton& SpeakButton() const { return *m_sbVyslovit; }

    // Stacks the rows from the top: the question row only when the book allows text questions, the note row
    // only when notes are on; resets every figure. The panel's height follows.
    void SetUpLayout(bool textAllowed, bool notesOn);
    // The client height the layout needs.
    int LayoutHeight() const { return m_layoutHeight; }

    // The start of a run: captions of the question and answer rows, the number to ask, the row "Vaše
    // odpověď" hidden, the counters black; with text questions off the question row says so.
    void StartRun(const QString& questionCaption, const QString& answerCaption, int count, bool textOn);
    // Puts a question: its text or the note that text questions are off, the note, the sound played and the
    // picture shown as the view decides; the answer box is emptied and focused.
    void ShowQuestion(const TQuestionView& view, bool textOn, bool notesOn);
    // The outcome of an answer: verdict, colours, both answers, the marked difference and the tolerance
    // that accepted it.
    void ShowOutcome(const TAnswerOutcome& outcome, const TAnswerDifference& difference);
    void ShowFigures(int asked, int count, int correct, int wrong, int success);
    // The end of a run: the sound stops, the picture window closes.
    void EndRun();

    QString AnswerText() const;
    QLineEdit* AnswerBox() const { return m_eOdpoved; }
    TMediaPlayer& Player() const { return *m_mpZvuk; }

signals:
    // Enter in a non-empty answer box; Enter never reaches a default button of the window.
    void AnswerSubmitted(const QString& text);
    void EndRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRows();
    void BuildOutcomeGroup();
    void BuildFiguresGroup();
    void PlaySound(const QString& path);
    void ShowPicture(const QString& path);
    void PlacePreview();
    void PictureButton();
    void FocusAnswer();

    TMessageService& m_messages;
    QPointer<TfrmNahled> m_preview;
    TMediaPlayer* m_mpZvuk;
    TQuestionView m_view;
    bool m_placementPending = false;
    int m_layoutHeight = 0;

    QLabel* m_lblQuestion;
    QLineEdit* m_eOtazka;
    QLabel* m_lblAnswer;
    QLineEdit* m_eOdpoved;
    QLabel* m_lblNote;
    QLineEdit* m_ePoznamka;
    QGroupBox* m_gbPosledniVyraz;
    QLabel* m_lVyhodnoceni;
    QLabel* m_lUznano;
    QLabel* m_lSpravnaOdpoved;
    QLabel* m_lblYourAnswer;
    QLabel* m_lVaseOdpoved;
    QLabel* m_lRozdilPopis;
    QLabel* m_lRozdil;
    QGroupBox* m_gbStatistika;
    QLabel* m_lVyzkouseno;
    QLabel* m_lSpravne;
    QLabel* m_lSpatne;
    QLabel* m_lUspesnost;
    QPushButton* m_bUkoncitZkouseni;
    QToolButton* m_sbZvuk;
    QToolButton* m_sbObrazek;
    TSpeakButton* m_sbVyslovit;
    QString m_questionLanguage;
};
