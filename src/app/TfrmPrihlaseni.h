#pragma once

#include "data/TUserAccounts.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TMemorinApp;

// The start window: who is working, their password, and the way into the five modes.
class TfrmPrihlaseni : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { Zkouset, ChytreZkouseni, Vyuka, Editace, Statistiky };

    explicit TfrmPrihlaseni(TMemorinApp& app);

    // Reads the user list afresh (every showing does this). False when the program is to end.
    bool Refresh();
    // Rebuilds the list from the table, selects the name (nobody when it is not listed) and updates the
    // buttons; used after a user was added, edited or deleted.
    void ReloadUsers(const QString& selectName);
    void UpdateButtons();
    // The chosen user after the checks shared by the buttons; nothing when a check failed (its message shown).
    std::optional<TUserRow> CheckChosenUser();
    void EnterMode(Mode mode);

    QString ChosenName() const;
    QString TypedPassword() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ChoiceOfUser();
    void FillList(const QList<TUserRow>& users);
    void SelectName(const QString& name);
    // Prepares the mode's window and returns it; null when this build has no window for the mode.
    QWidget* OpenModeWindow(Mode mode);
    void AddUser();
    void EditUser();
    void DeleteUser();
    // Asks, lets the person decide about the books, and deletes; false when nothing was deleted.
    bool DeleteChecked(const TUserRow& user);
    void AfterUserDeleted();

    TMemorinApp& m_app;
    QList<TUserRow> m_users; // aligned with the items of cbUzivatele
    QComboBox* m_cbUzivatele;
    QLabel* m_label1;
    QLineEdit* m_eHeslo;
    QLabel* m_label3;
    QToolButton* m_bPridat;
    QToolButton* m_bUpravit;
    QToolButton* m_bVymazat;
    QList<QPushButton*> m_modeButtons;
};
