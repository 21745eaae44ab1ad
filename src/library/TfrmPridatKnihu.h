#pragma once

#include "data/TBookLanguages.h"
#include "data/TBookTable.h"
#include "platform/TAddEditDialog.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class TDataStore;
class TMessageService;
class TSpeaker;
struct TSession;

// Creates a book or changes the chosen one: its name, description, designations, question types,
// tolerances, sharing and archive flag.
class TfrmPridatKnihu : public TAddEditDialog
{
    Q_OBJECT

public:
    TfrmPridatKnihu(TDataStore& store, TMessageService& messages, const TSession& session);

    // The voices whose languages the book's pronunciation can be chosen from; none: only the stored choice.
    void SetSpeaker(TSpeaker* speaker) { m_speaker = speaker; }

    // Shows the dialog modally for a new book.
    void OpenForAdd();
    // Shows the dialog modally for the book, with the caption "Upravit knihu".
    void OpenForEdit(const TBookRow& book);

Q_SIGNALS:
    // The book was saved: the number of the new or changed book.
    void BookSaved(int number);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLayout* BuildNames();
    QWidget* BuildQuestionTypes();
    QWidget* BuildDesignations();
    QWidget* BuildTolerances();
    QWidget* BuildSharing();
    QWidget* BuildLanguages();
    void LoadLanguages(const TBookLanguages& languages);
    TBookLanguages LanguagesFromControls() const;
    QLayout* BuildButtons();
    void LoadForAdd();
    void LoadForEdit(const TBookRow& book);
    void QuestionTypeToggled();
    void Save();
    bool Checked();
    TBookRow FromControls() const;

    TDataStore& m_store;
    TMessageService& m_messages;
    const TSession& m_session;
    TBookRow m_bookToEdit;
    int m_editedBook = 0;
    QString m_nameAtOpening;

    QLineEdit* m_eNazevKnihy;
    QLineEdit* m_ePredmet;
    QCheckBox* m_cbTextOtazka;
    QCheckBox* m_cbZvukOtazka;
    QCheckBox* m_cbObrazekOtazka;
    QLabel* m_lOtazka;
    QLineEdit* m_eOtazka;
    QLineEdit* m_eOdpoved;
    QCheckBox* m_cbProhodit;
    QCheckBox* m_cbDiakritika;
    QCheckBox* m_cbIy;
    QCheckBox* m_cbZnamenko;
    QCheckBox* m_cbPismena;
    QCheckBox* m_cbMezery;
    QComboBox* m_cbTyp;
    QCheckBox* m_cbArchiv;
    TSpeaker* m_speaker = nullptr;
    QComboBox* m_cbJazykOtazky;
    QComboBox* m_cbJazykOdpovedi;
    QLabel* m_lJazykyPoznamka;
};
