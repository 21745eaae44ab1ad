#pragma once

#include "app/TUserDeletion.h"
#include "data/TUserAccounts.h"
#include "platform/TNavigation.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataStore;
class TIniFile;
class TMessageService;
struct TSession;

// The start window: who is working, their password, and the way into the five modes. It signs the user in
// and opens the modes through the navigation; the user dialog, the hand-over of books, the wait window, the
// help and the end of the program are asked for by signals.
class TfrmPrihlaseni : public QWidget
{
    Q_OBJECT

public:
    // Asks what happens to the books of the user about to be deleted; nothing when the person cancelled.
    using THandOverQuestion = std::function<std::optional<TUserDeletion::Choices>(int user)>;

    TfrmPrihlaseni(TDataStore& store, TMessageService& messages, TSession& session, TIniFile& options,
                   QString section, QString programFolder, TNavigation& navigation);
    void SetHandOverQuestion(THandOverQuestion question) { m_askHandOver = std::move(question); }
    // Asked before anything leaves this window or writes (a user added, edited or deleted, a mode entered):
    // false stops the action, and whoever answered has told the person why.
    using TActionGate = std::function<bool()>;
    void SetActionGate(TActionGate gate) { m_gate = std::move(gate); }

    // Reads the user list afresh (every showing does this). False when the program is to end.
    bool Refresh();
    // Rebuilds the list from the table, selects the name (nobody when it is not listed) and updates the
    // buttons; used after a user was added, edited or deleted.
    void ReloadUsers(const QString& selectName);
    void UpdateButtons();
    // The chosen user after the checks shared by the buttons; nothing when a check failed (its message shown).
    std::optional<TUserRow> CheckChosenUser();
    void EnterMode(TMode mode);

    QString ChosenName() const;
    QString TypedPassword() const;

Q_SIGNALS:
    void AddUserRequested();
    // The chosen user is to be edited; the password just typed goes with the name.
    void EditUserRequested(const QString& name, const QString& typedPassword);
    // The wait window with its code and name, and its hiding.
    void WaitShown(int code, const QString& name);
    void WaitHidden();
    // A user was signed in (the session holds them now), or the signed-in user is about to be deleted.
    void SignedIn();
    void SignedOut();
    // A user was deleted: lists built for the previous user are out of date.
    void UserDeleted(int number);
    void HelpRequested();
    void EndRequested();
    // The users table cannot be read: the rebuild is to be offered with this question, and the program ends.
    void RebuildNeeded(const QString& title, const QString& question, bool users);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ChoiceOfUser();
    void FillList(const QList<TUserRow>& users);
    void SelectName(const QString& name);
    QWidget* BuildSidePanel();
    QLayout* BuildUserRows();
    QLayout* BuildModes();
    QLayout* BuildBottomBar();
    void SetTabOrder(const QList<QWidget*>& order);
    void AddUser();
    void EditUser();
    void DeleteUser();
    // Asks, lets the person decide about the books, and deletes; false when nothing was deleted.
    bool DeleteChecked(const TUserRow& user);
    void AfterUserDeleted(int user);
    bool MayGoOn() const { return !m_gate || m_gate(); }

    TDataStore& m_store;
    TMessageService& m_messages;
    TSession& m_session;
    TIniFile& m_options;
    QString m_section;
    QString m_programFolder;
    TNavigation& m_navigation;
    THandOverQuestion m_askHandOver;
    TActionGate m_gate;
    QList<TUserRow> m_users; // aligned with the items of cbUzivatele
    QComboBox* m_cbUzivatele;
    QLabel* m_lblPassword;
    QLineEdit* m_eHeslo;
    QLabel* m_lblUserNote;
    QToolButton* m_bPridat;
    QToolButton* m_bUpravit;
    QToolButton* m_bVymazat;
    QList<QPushButton*> m_modeButtons;
    QPushButton* m_help;
    QPushButton* m_konec;
};
