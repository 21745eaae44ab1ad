#pragma once

#include "data/TBookTable.h"
#include "data/TProfileFiles.h"
#include "platform/TRegionalSettings.h"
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
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TChapterPicker;
class TClock;
class TDataStore;
class TDateRuleGroup;
class TMessageService;
class TNavigation;
class TRangeEdits;
class TUpDown;
class TfrmPridatProfil;
class TfrmUlozitNastaveni;
struct TSession;

// The test settings: the profile page, from which a saved profile starts at once, and the three-step
// wizard (book and chapters, the test history of the expressions, how many and how). Its result is the
// candidate set; starting a test fills temp with it and hands the run window a TTestSettings.
class TfrmNastaveniZkouseni : public TWizardDialog
{
    Q_OBJECT

public:
    TfrmNastaveniZkouseni(TDataStore& store, TMessageService& messages, const TClock& clock,
                          const TRegionalSettings& regional, QString settingsFolder, const TSession& session,
                          TNavigation& navigation, QWidget* parent = nullptr);
    ~TfrmNastaveniZkouseni() override;

    // The dialogs of the profile page, created after this window.
    void SetProfileDialogs(TfrmUlozitNastaveni* saveDialog, TfrmPridatProfil* profileEditor);

    // eUzivatel, written at sign-in.
    void SetUserName(const QString& name);

    // LoadProfile: shows the chosen profile's description and the number of expressions it offers.
    void LoadProfile();
    // SaveProfileFromWizard: writes the wizard's criteria as a new profile; false when it could not be
    // written.
    bool SaveProfileFromWizard(const QString& name, const QStringList& description);

signals:
    // temp holds the candidates and the dialog has hidden itself: the test window runs the test.
    void TestRequested(const TTestSettings& settings);
    void ChangeUserRequested();

protected:
    void PrepareShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildProfilePage();
    QWidget* BuildStep1();
    QWidget* BuildStep2();
    QWidget* BuildStep3();

    void ShowPage(int page);
    void ReloadBooks();
    void BookChanged();
    void Step1Next();
    void Step2Next();
    void Step3Back();
    void StartFromWizard(bool counted);
    void StartTest(const TSelectionCriteria& criteria, int bookNumber, int size, QLineEdit* countEdit,
                   bool counted);
    void ValidateOnLeave(QLineEdit* edit, TUpDown* upDown, const QString& label);
    void ShowDataError();

    void ListProfiles(const QString& choose);
    void SetProfileStartEnabled(bool on);
    void StartFromProfile(bool counted);
    void DeleteProfile();
    void AddProfile();
    void EditProfile();
    void SaveProfile();
    std::optional<QDate> ProfileDate(const TTestProfile& profile, bool* invalid) const;

    TDataStore& m_store;
    TMessageService& m_messages;
    const TClock& m_clock;
    TRegionalSettings m_regional;
    QString m_settingsFolder;
    const TSession& m_session;
    TNavigation& m_navigation; // its book list is read afresh when TReload::TestSettingsBooks is marked
    TfrmUlozitNastaveni* m_saveDialog = nullptr;
    TfrmPridatProfil* m_profileEditor = nullptr;
    bool m_validating = false;

    std::optional<TBookRow> m_book;  // the chosen book of the wizard
    TSelectionCriteria m_candidates; // the candidate set
    int m_candidateCount = 0;
    TSelectionCriteria m_step2; // the candidate set as step 2 left it
    int m_step2Count = 0;

    QStringList m_profileNames; // cbProfily, sorted
    std::optional<TTestProfile> m_profile;
    std::optional<TBookRow> m_profileBook;
    TSelectionCriteria m_profileCandidates;
    int m_profileCount = 0;

    QStackedWidget* m_pages;
    // Profile page.
    QComboBox* m_cbProfily;
    QPlainTextEdit* m_mPopis;
    QLabel* m_lblProfileNote;
    QLabel* m_lblSelectCount;
    QLineEdit* m_edit2;
    TUpDown* m_upDown1;
    QLabel* m_labelVyrazu;
    QPushButton* m_bStartProfile;
    QPushButton* m_bDryRunProfile;
    QToolButton* m_speedButton2;
    QToolButton* m_speedButton3;
    QToolButton* m_speedButton4;
    QLineEdit* m_eUzivatel;
    // Step 1.
    QComboBox* m_cbKniha;
    QListWidget* m_listBox1;
    std::unique_ptr<TChapterPicker> m_picker; // the books of cbKniha and the chapters of ListBox1
    // Step 2.
    QLabel* m_lPocet;
    QLabel* m_lRozmeziP;
    QRadioButton* m_rbA;
    QRadioButton* m_rbNEBO;
    QLabel* m_lRozmeziU;
    TDateRuleGroup* m_dates;
    TRangeEdits* m_countRange;
    TRangeEdits* m_successRange;
    // Step 3.
    QLineEdit* m_ePocetVyrazu;
    TUpDown* m_upDown2;
    QLabel* m_lMaximum;
    QLabel* m_lblAnswerField;
    QComboBox* m_comboBox3;
    QCheckBox* m_cbPoznamka;
    QPushButton* m_bOK;
    // Not on any page: set by a profile's start, read by the test.
    QCheckBox* m_cbText_otazka;
    QCheckBox* m_cbZvuk;
    QCheckBox* m_cbObrazek;
    bool m_counted = true;
};
