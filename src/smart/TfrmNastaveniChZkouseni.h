#pragma once

#include "data/TBookTable.h"
#include "platform/TWizardDialog.h"
#include "questions/TTestSettings.h"
#include "testing/TTestSelection.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class TChapterPicker;
class TClock;
class TDataStore;
class TMessageService;
class TUpDown;
struct TSession;

// The smart test settings: step 1 chooses a book and its chapters, step 2 shows how many of their expressions
// are due (and how many fall due on the coming days) and how many to ask. Starting fills the smart temp with
// every due expression and hands the smart test window a TTestSettings.
class TfrmNastaveniChZkouseni : public TWizardDialog
{
    Q_OBJECT

public:
    // The number of coming days whose due expressions step 2 shows.
    static constexpr int kDaysAhead = 7;

    TfrmNastaveniChZkouseni(TDataStore& store, TMessageService& messages, const TClock& clock,
                            const TSession& session, QWidget* parent = nullptr);
    ~TfrmNastaveniChZkouseni() override;

signals:
    // temp holds the due expressions and the dialog has hidden itself: the smart test window runs the test.
    void TestRequested(const TTestSettings& settings);

protected:
    void PrepareShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildDaysAhead(QWidget* parent);

    void ShowStep(int step);
    void BookChanged();
    void Next();
    // Step 2's figures for D due expressions and the days ahead.
    void ShowDue(int due, const QVector<int>& ahead);
    void Start();
    void ValidateOnLeave();
    void ShowDataError(const QString& text);
    void BookMissing();

    TDataStore& m_store;
    TMessageService& m_messages;
    const TClock& m_clock;
    const TSession& m_session;
    bool m_validating = false;

    std::optional<TBookRow> m_book; // the book remembered by "Další >"
    QList<int> m_chosen;            // its chapters chosen at "Další >"
    int m_due = 0;

    QStackedWidget* m_pages;
    QComboBox* m_cbKniha;
    QListWidget* m_listBox1;
    std::unique_ptr<TChapterPicker> m_picker; // the books of cbKniha and the chapters of ListBox1
    QLineEdit* m_ePocetVyrazu;
    TUpDown* m_upDown2;
    QLabel* m_lMaximum;
    QLabel* m_lblRecommended;
    QLabel* m_lblAnswerColumn;
    QComboBox* m_comboBox3;
    QCheckBox* m_cbPoznamka;
    QList<QLabel*> m_dayCaptions; // lDen1..
    QList<QLabel*> m_dayCounts;   // lPocetDen1..
};
