#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMemorinApp;

// Adds a user, or changes the name and password of the chosen one.
class TfrmPridatUzivatele : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPridatUzivatele(TMemorinApp& app);

    // Shows the dialog modally for a new user.
    void OpenForNew();
    // Shows the dialog modally for the chosen user, with the password just typed on the start window.
    void OpenForEdit(const QString& name, const QString& typedPassword);
    bool Editing() const { return m_editing; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ApplyShowPassword();
    void PasswordChanged();
    void Save();
    bool SaveChecked();

    TMemorinApp& m_app;
    bool m_editing = false;
    QString m_previousName;
    QString m_previousPassword;
    QString m_typedPassword;
    QLineEdit* m_eJmenoUzivatele;
    QLineEdit* m_eHeslo;
    QCheckBox* m_cbHeslo;
    QLabel* m_label3;
    QLineEdit* m_eHesloZnovu;
    QPushButton* m_bOK;
};
