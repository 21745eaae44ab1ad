/*
 * Runs the start window, where a person picks a user from the list, types that user's password if
 * one is stored, and then enters one of five modes or adds, edits or deletes a user. The
 * constructor builds the widgets, and each showing reloads the users through Refresh, which calls
 * FillList, then SelectName, then ChoiceOfUser, then UpdateButtons. m_users is kept index for
 * index with the combo box items. Every action first passes CheckChosenUser where it needs a user,
 * then the gate in MayGoOn. The dialogs, the wait window and the end of the program are left to
 * whoever listens to the signals.
 */
#include "app/TfrmPrihlaseni.h"

#include "data/TDataMessages.h"
#include "data/TDataStore.h"
#include "data/TPasswords.h"
#include "data/TSession.h"
#include "platform/TIniFile.h"
#include "platform/TMessageService.h"
#include "platform/TOptionKeys.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TWidgets::NamedLabel;

// Builds a tool button whose icon comes from the parent's current style, so the icons follow the
// platform theme rather than bundled images.
QToolButton* SmallButton(const char* name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    return TWidgets::IconButton(name, hint, parent->style()->standardIcon(icon), parent);
}

} // namespace

TfrmPrihlaseni::TfrmPrihlaseni(TDataStore& store, TMessageService& messages, TSession& session, TIniFile& options,
                               QString section, QString programFolder, TNavigation& navigation)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_store(store), m_messages(messages), m_session(session), m_options(options), m_section(std::move(section)),
      m_programFolder(std::move(programFolder)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("frmPrihlaseni"));
    setWindowTitle(QStringLiteral("Memorin 1.0 CZ"));

    // The side panel takes its fixed width and the main column gets stretch 1, so all extra width
    // goes to the user rows and the modes.
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(BuildSidePanel());
    auto* main = new QVBoxLayout;
    main->setContentsMargins(16, 12, 16, 8);
    root->addLayout(main, 1);
    main->addLayout(BuildUserRows());
    main->addSpacing(8);
    main->addLayout(BuildModes());
    main->addStretch();
    main->addLayout(BuildBottomBar());

    // Tab follows what the eye reads: the user and the buttons beside it, the password, the modes, the bottom
    // bar.
    QList<QWidget*> order{m_cbUzivatele, m_bPridat, m_bUpravit, m_bVymazat, m_eHeslo};
    // The mode buttons exist only after BuildModes has run above, and they join the tab chain in
    // the order of its table.
    for (QPushButton* button : m_modeButtons)
        order << button;
    order << m_help << m_konec;
    SetTabOrder(order);

    // expandedTo takes the larger value in each dimension, so the window is never smaller than
    // 560x470 but grows when the layout needs more; a size hint of 600x400 gives 600x470.
    setFixedSize(sizeHint().expandedTo(QSize(560, 470)));
}

QWidget* TfrmPrihlaseni::BuildSidePanel()
{
    // Decoration on the left.
    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("Panel1"));
    // The selector names the frame's object name, so the background colours only the panel and is
    // not inherited by the label inside it.
    side->setStyleSheet(QStringLiteral("#Panel1 { background: #2f5f8f; }"));
    side->setFixedWidth(130);
    auto* sideLayout = new QVBoxLayout(side);
    auto* image = NamedLabel("Image1", QStringLiteral("M"), side);
    image->setAlignment(Qt::AlignCenter);
    image->setStyleSheet(QStringLiteral("color: white; font-size: 64px; font-weight: bold;"));
    sideLayout->addWidget(image);
    sideLayout->addStretch();
    return side;
}

QLayout* TfrmPrihlaseni::BuildUserRows()
{
    // User and password.
    auto* userGrid = new QGridLayout;
    auto* label2 = NamedLabel("Label2", QStringLiteral("Uživatel"), this);
    m_cbUzivatele = new QComboBox(this);
    m_cbUzivatele->setObjectName(QStringLiteral("cbUzivatele"));
    m_cbUzivatele->setToolTip(QStringLiteral("Nového uživatele lze přidat pomocí zeleného křížku"));
    m_cbUzivatele->setMinimumWidth(220);
    label2->setBuddy(m_cbUzivatele);
    m_bPridat = SmallButton("bPridat", QStringLiteral("Přidat uživatele"), QStyle::SP_FileDialogNewFolder, this);
    m_bUpravit = SmallButton("bUpravit", QStringLiteral("Upravit vybraného uživatele"),
                             QStyle::SP_FileDialogDetailedView, this);
    m_bVymazat = SmallButton("bVymazat", QStringLiteral("Vymazat vybraného uživatele"),
                             QStyle::SP_TrashIcon, this);
    m_lblPassword = NamedLabel("Label1", QStringLiteral("Heslo"), this);
    m_eHeslo = new QLineEdit(this);
    m_eHeslo->setObjectName(QStringLiteral("eHeslo"));
    m_eHeslo->setEchoMode(QLineEdit::Password);
    m_eHeslo->setToolTip(QStringLiteral("Zadejte své heslo"));
    m_lblPassword->setBuddy(m_eHeslo);
    // Enter in the password goes on to the modes, where the person chooses where to go.
    connect(m_eHeslo, &QLineEdit::returnPressed, this, [this] {
        // The first mode button is the Testing one; with no users UpdateButtons disables every
        // mode button, and then Enter in the password does nothing.
        if (!m_modeButtons.isEmpty() && m_modeButtons.first()->isEnabled())
            m_modeButtons.first()->setFocus(Qt::TabFocusReason);
    });
    m_lblUserNote = NamedLabel("Label3", QStringLiteral("Ze seznamu vyberte své uživatelské jméno. "), this);
    userGrid->addWidget(label2, 0, 0);
    userGrid->addWidget(m_cbUzivatele, 0, 1);
    auto* userButtons = new QHBoxLayout;
    userButtons->addWidget(m_bPridat);
    userButtons->addWidget(m_bUpravit);
    userButtons->addWidget(m_bVymazat);
    userButtons->addStretch();
    userGrid->addLayout(userButtons, 0, 2);
    userGrid->addWidget(m_lblPassword, 1, 0);
    userGrid->addWidget(m_eHeslo, 1, 1);
    userGrid->addWidget(m_lblUserNote, 2, 0, 1, 3);

    // FillList and SelectName block this signal while they change the combo box, and SelectName
    // calls ChoiceOfUser itself afterwards, so this connection only reacts to the person's own
    // choice.
    connect(m_cbUzivatele, &QComboBox::currentIndexChanged, this, [this] { ChoiceOfUser(); });
    connect(m_bPridat, &QToolButton::clicked, this, [this] { AddUser(); });
    connect(m_bUpravit, &QToolButton::clicked, this, [this] { EditUser(); });
    connect(m_bVymazat, &QToolButton::clicked, this, [this] { DeleteUser(); });
    return userGrid;
}

QLayout* TfrmPrihlaseni::BuildModes()
{
    // The five modes; each button has a key of its own.
    struct ModeEntry
    {
        const char* button;
        QString hint;
        const char* titleLabel;
        QString title;
        const char* textLabel;
        QString text;
        QStyle::StandardPixmap icon;
        TMode mode;
        QKeySequence key;
    };
    // The order of this table decides the grid rows, the tab order after the password and which
    // button Enter in the password reaches.
    const ModeEntry modes[] = {
        {"sbZkouset", QStringLiteral("Často používaná kritéria si můžete uložit pro příští použití"), "Label4",
         QStringLiteral("Memorin"), "Label5", QStringLiteral("Nechte se vyzkoušet podle svých kritérií."),
         QStyle::SP_DialogApplyButton, TMode::Testing, QKeySequence(Qt::ALT | Qt::Key_Z)},
        {"sbChytreZkouseni",
         QStringLiteral("Program nastaví kritéria tak, aby úroveň vašich znalostí byla co nejvyšší "), "Label6",
         QStringLiteral("Chytré zkoušení"), "Label7",
         QStringLiteral("Nechte se vyzkoušet podle chytrých kritérií programu."), QStyle::SP_BrowserReload,
         TMode::SmartTesting, QKeySequence(Qt::ALT | Qt::Key_C)},
        {"sbVyuka", QStringLiteral("Program se učí s vámi nová slovíčka"), "Label8", QStringLiteral("Výuka"), "Label9",
         QStringLiteral("Naučte se s pomocí programu neznámé výrazy."), QStyle::SP_DialogHelpButton, TMode::Teaching,
         QKeySequence(Qt::ALT | Qt::Key_V)},
        {"sbEditace", QStringLiteral("Než začnete s výukou nebo zkoušením, musíte nejprve zadat výrazy"), "Label11",
         QStringLiteral("Editace výazů"), "Label10", QStringLiteral("Přidejte nebo upravte knihy, kapitoly, a výrazy."),
         QStyle::SP_FileDialogContentsView, TMode::Editing, QKeySequence(Qt::ALT | Qt::Key_E)},
        {"sbStatistiky", QStringLiteral("Ve statistikách lze nahlížet na vaše úspěchy z různých úhlů pohledu"),
         "Label12", QStringLiteral("Statistiky"), "Label13",
         QStringLiteral("Podívejte se, jak jste byli doposavad úspěšní."), QStyle::SP_FileDialogInfoView,
         TMode::Statistics, QKeySequence(Qt::ALT | Qt::Key_S)},
    };
    auto* modeGrid = new QGridLayout;
    int row = 0;
    for (const ModeEntry& entry : modes) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(entry.button));
        button->setToolTip(entry.hint);
        // The button shows a picture only: it is named by the title beside it, described by the line below
        // the title and its hint.
        button->setAccessibleName(entry.title);
        // The accessible description joins the line shown under the title with the tooltip,
        // separated by one space.
        button->setAccessibleDescription(entry.text + QLatin1Char(' ') + entry.hint);
        button->setShortcut(entry.key);
        button->setIcon(style()->standardIcon(entry.icon));
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(48, 48);
        auto* title = NamedLabel(entry.titleLabel, entry.title, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* text = NamedLabel(entry.textLabel, entry.text, this);
        // Each entry fills two grid rows, with the button spanning both, so entry k sits in rows
        // 2k and 2k+1; Statistiky, the fifth, takes rows 8 and 9.
        modeGrid->addWidget(button, row, 0, 2, 1);
        modeGrid->addWidget(title, row, 1, Qt::AlignBottom);
        modeGrid->addWidget(text, row + 1, 1, Qt::AlignTop);
        modeGrid->setRowMinimumHeight(row + 1, 30);
        // The mode is copied into the lambda because entry refers to the local array, which is
        // gone once this function returns.
        connect(button, &QPushButton::clicked, this, [this, mode = entry.mode] { EnterMode(mode); });
        m_modeButtons << button;
        row += 2;
    }
    modeGrid->setColumnStretch(1, 1);
    modeGrid->setHorizontalSpacing(12);
    modeGrid->setVerticalSpacing(2);
    return modeGrid;
}

QLayout* TfrmPrihlaseni::BuildBottomBar()
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NamedLabel("Label14", QStringLiteral("Memorin, verze 1.0 CZ"), this));
    bottom->addStretch();
    m_help = new QPushButton(QStringLiteral("Nápověda"), this);
    m_help->setObjectName(QStringLiteral("Button2"));
    m_konec = new QPushButton(QStringLiteral("Ukončit"), this);
    m_konec->setObjectName(QStringLiteral("bKonec"));
    m_konec->setToolTip(QStringLiteral("Ukončit práci s programem Memorin"));
    bottom->addWidget(m_help);
    bottom->addWidget(m_konec);
    // Help and end are only announced by signals; this window does neither itself.
    connect(m_help, &QPushButton::clicked, this, &TfrmPrihlaseni::HelpRequested);
    connect(m_konec, &QPushButton::clicked, this, &TfrmPrihlaseni::EndRequested);
    return bottom;
}

void TfrmPrihlaseni::SetTabOrder(const QList<QWidget*>& order)
{
    // Chains each widget to the next one; a list with fewer than two widgets sets nothing.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfrmPrihlaseni::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show made by the program centres the window; a spontaneous one from the window system
    // leaves it where it was.
    if (!event->spontaneous())
        TWindowPlacement::CenterOnScreen(this);
    // When Refresh fails, the program is asked to end, and the automatic user dialog below is
    // skipped.
    if (!Refresh()) {
        Q_EMIT EndRequested();
        return;
    }
    // With nobody to choose, the user dialog comes up by itself once the window is on screen.
    if (m_users.isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && m_users.isEmpty())
                AddUser();
        });
}

void TfrmPrihlaseni::closeEvent(QCloseEvent* event)
{
    // Closing the window is accepted and turned into a request to end the program, the same as the
    // end button.
    event->accept();
    Q_EMIT EndRequested();
}

bool TfrmPrihlaseni::Refresh()
{
    QList<TUserRow> users;
    TUserAccounts accounts(m_store);
    try {
        // Empty names are also dropped by FillList, so a failure here only leaves rows that are
        // never listed.
        accounts.DeleteEmptyNames();
    } catch (const TDataError&) {
        // Tidying only: the next start tries again.
    }
    // Only Busy and Disconnected loop, and only while the person agrees to retry; every other
    // outcome leaves the loop with a return or a break.
    for (;;) {
        try {
            users = accounts.List();
            break;
        } catch (const TDataError& e) {
            // Only a damaged database may lead to the rebuild question: another copy writing, or a file that
            // cannot be read for another reason, is no reason to start again with empty tables.
            if (e.Fault() == TDataFault::Busy) {
                if (TDataMessages::AskToRetryWhenBusy(m_messages))
                    continue;
                return false;
            }
            // A server that does not answer is not a damaged database: it is asked again when the person wants.
            if (e.Fault() == TDataFault::Disconnected) {
                if (TDataMessages::AskToRetryWhenDisconnected(m_messages))
                    continue;
                return false;
            }
            if (e.Fault() == TDataFault::Damaged) {
                Q_EMIT RebuildNeeded(
                    QStringLiteral("Chybná databáze uživatelů"),
                    QStringLiteral("Nelze otevřít databázi uživatelů.\nProgram vytvoří novou prázdnou databázi "
                                   "uživatelů. Tím se zároveň vymažou všechny knihy a statistiky.\n\nChcete "
                                   "vytvořit novou prázdnou databázi uživatelů?"),
                    true);
                return false;
            }
            m_messages.Error(QStringLiteral("Chybná databáze uživatelů"), e.Message());
            return false;
        }
    }

    // The password row is disabled and cleared first; the ChoiceOfUser call inside SelectName
    // enables it again only for a chosen user with a stored password.
    m_lblPassword->setEnabled(false);
    m_eHeslo->setEnabled(false);
    m_eHeslo->clear();
    FillList(users);
    // The name stored by EnterMode on the last sign-in is preselected; when it is not in the list,
    // nothing is selected.
    SelectName(m_options.ReadString(m_section, TOptionKeys::User()));
    UpdateButtons();
    m_cbUzivatele->setFocus();
    return true;
}

void TfrmPrihlaseni::FillList(const QList<TUserRow>& users)
{
    // Rows with an empty name are skipped in both lists together, keeping indexes aligned; rows
    // "", "Eva", "Jan" give m_users Eva, Jan, and combo index 0 is Eva.
    const QSignalBlocker block(m_cbUzivatele);
    m_users.clear();
    m_cbUzivatele->clear();
    for (const TUserRow& user : users) {
        if (user.jmeno.isEmpty())
            continue;
        m_users << user;
        m_cbUzivatele->addItem(user.jmeno);
    }
    // The list ends with nothing chosen; choosing is left to SelectName.
    m_cbUzivatele->setCurrentIndex(-1);
}

void TfrmPrihlaseni::SelectName(const QString& name)
{
    // The loop keeps the last match, so among duplicate names the later row wins, and an unknown
    // or empty name leaves index -1.
    int index = -1;
    for (int i = 0; i < m_users.size(); ++i)
        if (m_users[i].jmeno == name)
            index = i;
    {
        const QSignalBlocker block(m_cbUzivatele);
        m_cbUzivatele->setCurrentIndex(index);
    }
    // Called directly because the blocked setCurrentIndex emits nothing, and so that it also runs
    // when the index did not change.
    ChoiceOfUser();
}

void TfrmPrihlaseni::ReloadUsers(const QString& selectName)
{
    QList<TUserRow> users;
    try {
        // On an error the list stays empty, so FillList empties the combo box and UpdateButtons
        // disables editing, deleting and the modes.
        users = TUserAccounts(m_store).List();
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Chybná databáze uživatelů"), e.Message());
    }
    FillList(users);
    SelectName(selectName);
    UpdateButtons();
}

void TfrmPrihlaseni::UpdateButtons()
{
    // Adding is never disabled here, so with an empty list it is the only way on.
    const bool any = !m_users.isEmpty();
    m_bUpravit->setEnabled(any);
    m_bVymazat->setEnabled(any);
    for (QPushButton* button : m_modeButtons)
        button->setEnabled(any);
    if (any) {
        m_lblUserNote->setText(QStringLiteral("Ze seznamu vyberte své uživatelské jméno."));
        TWidgets::Grey(m_lblUserNote);
    } else {
        m_lblUserNote->setText(QStringLiteral("Je třeba zadat alespoň jednoho uživatele."));
        TWidgets::Tint(m_lblUserNote, Qt::red);
    }
}

void TfrmPrihlaseni::ChoiceOfUser()
{
    const int index = m_cbUzivatele->currentIndex();
    // A user without a stored password gets a disabled, empty password field, and CheckChosenUser
    // lets them in without one.
    const bool hasPassword = index >= 0 && index < m_users.size() && !m_users[index].heslo.isEmpty();
    m_lblPassword->setEnabled(hasPassword);
    m_eHeslo->setEnabled(hasPassword);
}

QString TfrmPrihlaseni::ChosenName() const
{
    const int index = m_cbUzivatele->currentIndex();
    // An empty QString means no user is chosen, including while the list is empty.
    return index >= 0 && index < m_users.size() ? m_users[index].jmeno : QString();
}

QString TfrmPrihlaseni::TypedPassword() const
{
    return m_eHeslo->text();
}

std::optional<TUserRow> TfrmPrihlaseni::CheckChosenUser()
{
    const int index = m_cbUzivatele->currentIndex();
    if (index < 0 || index >= m_users.size()) {
        m_messages.Warning(QStringLiteral("Chybějící uživatel"),
                                 QStringLiteral("Není vybrán žádný uživatel.\nVyberte uživatele ze seznamu nebo zadejte "
                                                "nového."));
        return std::nullopt;
    }
    const TUserRow& user = m_users[index];
    bool matches = true;
    try {
        // An empty stored password accepts whatever was typed; otherwise the typed text is
        // compared by TPasswords::Matches against the stored value.
        matches = user.heslo.isEmpty() || TPasswords::Matches(user.heslo, m_eHeslo->text());
    } catch (const TDataError& e) {
        // The password cannot be checked: nobody gets in under it.
        m_messages.Error(QStringLiteral("Ověření hesla"), e.Message());
        return std::nullopt;
    }
    if (!matches) {
        m_messages.Warning(QStringLiteral("Chybné heslo"),
                                 QStringLiteral("Zadali jste chybné heslo.\nZkontrolujte, zda chyba není například v "
                                                "aktivní klávese CAPSLOCK.\nZadejte heslo znovu."));
        return std::nullopt;
    }
    return user;
}

void TfrmPrihlaseni::AddUser()
{
    if (!MayGoOn())
        return;
    Q_EMIT AddUserRequested();
    UpdateButtons();
}

void TfrmPrihlaseni::EditUser()
{
    const std::optional<TUserRow> user = CheckChosenUser();
    if (!user || !MayGoOn())
        return;
    // The typed password goes with the name only when the user has a stored one, because it was
    // checked against it by CheckChosenUser; otherwise an empty QString is sent.
    Q_EMIT EditUserRequested(user->jmeno, user->heslo.isEmpty() ? QString() : m_eHeslo->text());
    UpdateButtons();
}

void TfrmPrihlaseni::DeleteUser()
{
    const std::optional<TUserRow> user = CheckChosenUser();
    // Short-circuit order: the gate is asked only after the user check passed, and the deletion
    // only after the gate agreed; the buttons are updated in every case.
    if (user && MayGoOn() && DeleteChecked(*user))
        AfterUserDeleted(user->cislo);
    UpdateButtons();
}

bool TfrmPrihlaseni::DeleteChecked(const TUserRow& user)
{
    if (!m_messages.AskYesNo(QStringLiteral("Vymazání uživatele"),
                             QStringLiteral("Opravdu si přejete vymazat uživatele ") + user.jmeno +
                                 QStringLiteral("?\nSmazáním uživatele zároveň vymažete jeho zkoušecí profily a "
                                                "statistiky.")))
        return false;

    // Code 1 marks the wait for a deletion, 0 a sign-in (in EnterMode); each failing return below
    // hides the wait, while a success leaves that to AfterUserDeleted.
    Q_EMIT WaitShown(1, user.jmeno);
    TUserDeletion deletion(m_store, m_programFolder);
    TUserDeletion::Choices choices;
    try {
        // Books that others can only see or not at all need a decision; those shared for editing are deleted.
        if (deletion.OwnsBooksToDecide(user.cislo)) {
            const std::optional<TUserDeletion::Choices> answer =
                m_askHandOver ? m_askHandOver(user.cislo) : std::optional<TUserDeletion::Choices>();
            if (!answer) {
                Q_EMIT WaitHidden();
                return false;
            }
            choices = *answer;
        }
        // A signed-in user being deleted is signed out and the session reset to a default TSession
        // before the deletion runs.
        if (m_session.userNumber == user.cislo) {
            Q_EMIT SignedOut();
            m_session = TSession();
        }
        deletion.Delete(user.cislo, choices);
    } catch (const TDataError& e) {
        Q_EMIT WaitHidden();
        m_messages.Error(QStringLiteral("Vymazání uživatele"),
                         QStringLiteral("Uživatele se nepodařilo vymazat, nic nebylo změněno.\nUkončete všechny "
                                        "aplikace, které by mohly používat databázi, a zkuste to znovu.\n\n") +
                             e.Message());
        return false;
    }
    return true;
}

void TfrmPrihlaseni::AfterUserDeleted(int user)
{
    // Listeners learn of the deletion before the list is read again.
    Q_EMIT UserDeleted(user);
    QList<TUserRow> users;
    try {
        TUserAccounts accounts(m_store);
        accounts.DeleteEmptyNames();
        users = accounts.List();
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Chybná databáze uživatelů"), e.Message());
    }
    FillList(users);
    m_eHeslo->clear();
    // After a deletion the first remaining user is chosen; with none left, the empty name selects
    // nothing.
    SelectName(m_users.isEmpty() ? QString() : m_users.first().jmeno);
    // Closes the wait window that DeleteChecked opened.
    Q_EMIT WaitHidden();
}

void TfrmPrihlaseni::EnterMode(TMode mode)
{
    const std::optional<TUserRow> user = CheckChosenUser();
    if (!user || !MayGoOn())
        return;

    Q_EMIT WaitShown(0, user->jmeno);

    // A password kept in clear by older data is stored hashed from its first correct use on.
    try {
        // Errors are ignored because the password was already accepted by CheckChosenUser.
        TUserAccounts(m_store).UpgradeClearPassword(*user, m_eHeslo->text());
    } catch (const TDataError&) {
        // The sign-in does not depend on it; the next sign-in tries again.
    }

    m_session.userName = user->jmeno;
    m_session.userNumber = user->cislo;
    // Stored so that the next Refresh preselects this user.
    m_options.WriteString(m_section, TOptionKeys::User(), user->jmeno);
    Q_EMIT SignedIn();

    // When the mode window opened, the wait window is hidden after it; when it did not, Refresh
    // reloads the list and clears the password.
    const bool opened = m_navigation.Open(mode, TOrigin::StartWindow);
    Q_EMIT WaitHidden();
    // Without a window for the mode in this build, the start window stays, as after a mode.
    if (!opened)
        Refresh();
}
