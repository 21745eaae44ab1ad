#pragma once

#include "questions/TAnswerRecorder.h"
#include "questions/TTestRun.h"

#include <QDialog>
#include <memory>

class TClock;
class TDataStore;
class TMessageService;
class TQuestionPanel;
class TRandom;
class TSpeaker;
class TfrmNahled;

// The test window: asks the expressions of temp in random order, judges and records every answer, and ends
// with the success rate and the grade.
class TfrmZkouseni : public QDialog
{
    Q_OBJECT

public:
    TfrmZkouseni(TDataStore& store, TMessageService& messages, const TClock& clock, TRandom& random,
                 QWidget* parent = nullptr);
    ~TfrmZkouseni() override;

    // The picture window the questions' pictures are shown in.
    void SetPreview(TfrmNahled* preview);
    // Pronunciation of the questions in the book's languages (button "Vyslovit").
    void SetSpeaker(TSpeaker* speaker);

    // Runs one test over temp as the settings say; returnToSettings tells where the window goes at the end.
    void Run(const TTestSettings& settings, bool returnToSettings);
    bool Running() const { return m_run != nullptr; }
    const TTestRun* CurrentRun() const { return m_run.get(); }

    void done(int result) override;

signals:
    // The run has ended and the window is hidden: back to the settings dialog, or to the window that
    // opened testing.
    void Finished(bool returnToSettings);

protected:
    // What a mode changes in this window: the rows of temp in the order the run walks them, the recorder of
    // the answers and how the run draws. A test draws at random and logs each answer.
    virtual QVector<TTestItem> ReadItems();
    virtual std::unique_ptr<TAnswerRecorder> MakeRecorder(const TTestSettings& settings);
    virtual TTestRun::TDraw Draw() const { return TTestRun::TDraw::Random; }

private:
    void AskNextQuestion();
    void RecordAnswer(const QString& typed);
    void EndRun();
    void ShowEvaluation();

    TDataStore& m_store;
    TMessageService& m_messages;
    const TClock& m_clock;
    TRandom& m_random;
    TQuestionPanel* m_panel;
    std::unique_ptr<TAnswerRecorder> m_recorder;
    std::unique_ptr<TTestRun> m_run;
    bool m_returnToSettings = false;
};
