#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TMemorinApp;
struct TBookRow;

// Creates a book or changes the chosen one: its name, description, designations, question types,
// tolerances, sharing and archive flag.
class TfrmPridatKnihu : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Edit };

    explicit TfrmPridatKnihu(TMemorinApp& app);

    // Shows the dialog modally for a new book.
    void OpenForAdd();
    // Shows the dialog modally for the main window's chosen book, with the caption "Upravit knihu".
    void OpenForEdit();
    Mode CurrentMode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void LoadForAdd();
    void LoadForEdit(const TBookRow& book);
    void QuestionTypeToggled();
    void Save();
    bool Checked();
    TBookRow FromControls() const;
    void RefreshMainWindow(const QString& savedName);

    TMemorinApp& m_app;
    Mode m_mode = Mode::Add;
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
};
