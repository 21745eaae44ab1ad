/*
 * Declares the dialog that adds a new test profile or edits an existing one. OpenForAdd and
 * OpenForEdit both take the settings folder, the user and the book choices, and return the saved
 * name. The private builders, Reset, Run, the change handlers, Check and Accept share the dialog's
 * state: the edit flag, the edited name and the saved name. The widget pointers reach the controls
 * that these helpers fill and read.
 */
#pragma once

#include "platform/TRegionalSettings.h"
#include "testing/TTestSelection.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class TClock;
class TDataStore;
class TMessageService;
class TProfileFiles;
class TChapterPicker;
class TDateRuleGroup;
class TRangeEdits;

// The profile editor: adds a test profile, or changes one, without going through the wizard.
class TfrmPridatProfil : public QDialog
{
    Q_OBJECT

public:
    TfrmPridatProfil(TDataStore& store, TMessageService& messages, const TClock& clock,
                     const TRegionalSettings& regional, QWidget* parent = nullptr);
    // Declared here and not inline so that the unique_ptr to TChapterPicker can be destroyed where
    // that type is complete; a defaulted inline destructor would need its full definition in this
    // header.
    ~TfrmPridatProfil() override;

    // Each returns the name the profile was saved under, or an empty text when the editor was cancelled.
    QString OpenForAdd(const QString& settingsFolder, int user, const QList<TBookChoice>& books);
    QString OpenForEdit(const QString& settingsFolder, int user, const QList<TBookChoice>& books,
                        const QString& name);

private:
    QWidget* BuildBookGroup();
    QWidget* BuildRanges();
    void Reset(const QList<TBookChoice>& books);
    QString Run(const QString& settingsFolder, int user);
    void BookChanged();
    void UnlimitedChanged();
    void Accept();
    bool Check();

    // Store, messages and clock are held by reference, so they must outlive the dialog. The
    // regional settings are copied into a value member instead.
    TDataStore& m_store;
    TMessageService& m_messages;
    const TClock& m_clock;
    TRegionalSettings m_regional;
    TProfileFiles* m_files = nullptr;
    bool m_edit = false;
    QString m_editedName;
    QString m_savedName;
    std::unique_ptr<TChapterPicker> m_picker;

    QLineEdit* m_eNazev;
    QPlainTextEdit* m_mPopis;
    QComboBox* m_cbKniha;
    QListWidget* m_listBox1;
    QCheckBox* m_cbNeomezene;
    QRadioButton* m_rbA;
    QRadioButton* m_rbNEBO;
    TDateRuleGroup* m_dates;
    QComboBox* m_comboBox3;
    QCheckBox* m_cbPoznamka;
    QPushButton* m_bOK;
    TRangeEdits* m_countRange;
    TRangeEdits* m_successRange;
};
