#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataStore;
class TIniFile;
class TMessageService;

// Adds a user, or changes the name and password of the chosen one.
class TfrmPridatUzivatele : public QDialog
{
    Q_OBJECT

public:
    TfrmPridatUzivatele(TDataStore& store, TMessageService& messages, TIniFile& options, QString section);

    // Shows the dialog modally for a new user.
    void OpenForNew();
    // Shows the dialog modally for the chosen user, with the password just typed on the start window.
    void OpenForEdit(const QString& name, const QString& typedPassword);
    bool Editing() const { return m_editing; }

Q_SIGNALS:
    // The user was saved under this name.
    void UserSaved(const QString& name);
    // The wait window with its code and name, and its hiding.
    void WaitShown(int code, const QString& name);
    void WaitHidden();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ApplyShowPassword();
    void PasswordChanged();
    // Checks the input and saves the user; false when a check failed or the table refused.
    bool Save();

    TDataStore& m_store;
    TMessageService& m_messages;
    TIniFile& m_options;
    QString m_section;
    bool m_editing = false;
    QString m_previousName;
    QString m_previousPassword;
    QString m_typedPassword;
    QLineEdit* m_eJmenoUzivatele;
    QLineEdit* m_eHeslo;
    QCheckBox* m_cbHeslo;
    QLabel* m_lblConfirm;
    QLineEdit* m_eHesloZnovu;
    QPushButton* m_bOK;
};
