#pragma once

#include "teaching/TTeachingSchedule.h"
#include "teaching/TTeachingSettings.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TClock;
class TClockTimer;
class TMediaPlayer;
class TMessageService;
class TSpeakButton;
class TSpeaker;
class TfrmNahled;
struct TPreviewPlacement;

// The teaching window: each expression is first shown with its answer for the display time, then asked until
// the answer is typed exactly; the list is walked in groups and passes. Nothing is written to any table.
class TfrmVyuka : public QWidget
{
    Q_OBJECT

public:
    enum class TPhase
    {
        Idle,       // no run, or the window is closed
        Memorising, // the answer is shown, the countdown runs
        Answering,  // waiting for Enter
        Pause,      // the verdict is shown for a moment
    };

    // The clock runs the countdown and the pause; the preview shows the expressions' pictures.
    TfrmVyuka(TClock& clock, TMessageService& messages, TfrmNahled& preview, QWidget* parent = nullptr);

    // Takes the run over from the teaching settings, shows the window and the first expression.
    void StartRun(const TTeachingSettings& settings);
    // Pronunciation in the book's languages (button "Vyslovit"): the question and the answer while the
    // expression is shown, the question while it is asked.
    void SetSpeaker(TSpeaker* speaker);

    TPhase Phase() const { return m_phase; }
    const TTeachingSchedule& Schedule() const { return m_schedule; }
    TMediaPlayer& mpZvuk() { return *m_mpZvuk; }

signals:
    // The window has closed (finished, "Ukončit výuku" or the close box).
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildMemorisingPanel();
    QWidget* BuildAnsweringPanel();
    QWidget* BuildProgress();
    QWidget* BuildStatistics();

    const TTeachingItem& Current() const;
    void ShowExpression();
    void AskExpression();
    void Timer1Timer();
    void AnswerEntered();
    void Timer2Timer();
    void bDalsiClick();
    void bOpakovatClick();
    void ShowProgress();
    void SetVerdict(const QString& text, const QColor& colour);
    bool AnswerIsRight() const;

    // The row's sound at the start of the memorising or the answering step, each with its own warning for a
    // sound that cannot be opened or played. False when the run ended meanwhile.
    bool StartRowSound(bool answering);
    void ToggleSound();
    // The row's picture in the preview, or the preview hidden when the row has none.
    void ShowRowPicture();
    void ShowPicture();
    void FocusAnswer();
    TPreviewPlacement DefaultPreviewPlacement() const;
    void HidePreview();

    TMessageService& m_messages;
    TfrmNahled& m_preview;
    TMediaPlayer* m_mpZvuk;
    TClockTimer* m_timer1;
    TClockTimer* m_timer2;

    TTeachingSettings m_settings;
    TTeachingSchedule m_schedule;
    TPhase m_phase = TPhase::Idle;
    int m_row = 0;
    int m_secondsLeft = 0;
    quint64 m_run = 0; // counts runs, so that a step interrupted by closing does not carry on

    QStackedWidget* m_panels;
    QWidget* m_pZobrazeni;
    QWidget* m_pVyzkouseni;
    QLabel* m_lblShownQuestion;
    QLineEdit* m_eOtazka;
    QLabel* m_lblShownAnswer;
    QLineEdit* m_eOdpoved;
    QProgressBar* m_progressBar1;
    QLabel* m_lblAskedQuestion;
    QLineEdit* m_eOtazka2;
    QLabel* m_lblTypedAnswer;
    QLineEdit* m_eOdpoved2;
    QLabel* m_lblInstruction;
    QToolButton* m_sbZvuk2;
    QToolButton* m_sbObrazek2;
    QFrame* m_shape2;
    QFrame* m_shape1;
    QLabel* m_lProcenta;
    QToolButton* m_sbObrazek;
    QToolButton* m_sbZvuk;
    TSpeakButton* m_sbVyslovit;
    QLabel* m_lVyrazCelkem;
    QLabel* m_lBlok;
    QLabel* m_lCasomira;
    QPushButton* m_bOpakovat;
    QPushButton* m_bDalsi;
};
