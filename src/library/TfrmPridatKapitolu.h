#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class TMemorinApp;

// Adds a chapter to the chosen book or renames the chosen chapter, in the chapter table of the book's creator.
class TfrmPridatKapitolu : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Edit };

    explicit TfrmPridatKapitolu(TMemorinApp& app);

    // Shows the dialog modally for a new chapter of the main window's chosen book.
    void OpenForAdd();
    // Shows the dialog modally for the main window's chosen chapter, with the caption "Upravit kapitolu".
    void OpenForEdit();
    Mode CurrentMode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Save();
    bool Checked(int creator, int book);

    TMemorinApp& m_app;
    Mode m_mode = Mode::Add;
    QString m_nameAtOpening;
    QLineEdit* m_eNazevKapitoly;
};
