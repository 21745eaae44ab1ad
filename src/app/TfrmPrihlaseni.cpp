#include "app/TfrmPrihlaseni.h"

#include "app/TMemorinApp.h"
#include "app/TfrmCekaci.h"
#include "app/TfrmPredaniKnih.h"
#include "app/TfrmPridatUzivatele.h"
#include "app/TUserDeletion.h"
#include "data/TDataMessages.h"
#include "data/TDataStore.h"
#include "data/TPasswords.h"
#include "library/TfrmHlavni.h"
#include "stats/TfrmStatistiky.h"
#include "platform/TIniFile.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"
#include "teaching/TfrmNastaveniVyuky.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TWidgets::NamedLabel;

const QString kUserKey = QStringLiteral("User");

QToolButton* SmallButton(const char* name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    return TWidgets::IconButton(name, hint, parent->style()->standardIcon(icon), parent);
}

} // namespace

TfrmPrihlaseni::TfrmPrihlaseni(TMemorinApp& app)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_app(app)
{
    setObjectName(QStringLiteral("frmPrihlaseni"));
    setWindowTitle(QString::fromLatin1(TMemorinApp::kTitle));

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Decoration on the left.
    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("Panel1"));
    side->setStyleSheet(QStringLiteral("#Panel1 { background: #2f5f8f; }"));
    side->setFixedWidth(130);
    auto* sideLayout = new QVBoxLayout(side);
    auto* image = NamedLabel("Image1", QStringLiteral("M"), side);
    image->setAlignment(Qt::AlignCenter);
    image->setStyleSheet(QStringLiteral("color: white; font-size: 64px; font-weight: bold;"));
    sideLayout->addWidget(image);
    sideLayout->addStretch();
    root->addWidget(side);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(16, 12, 16, 8);
    root->addLayout(main, 1);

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
    m_label1 = NamedLabel("Label1", QStringLiteral("Heslo"), this);
    m_eHeslo = new QLineEdit(this);
    m_eHeslo->setObjectName(QStringLiteral("eHeslo"));
    m_eHeslo->setEchoMode(QLineEdit::Password);
    m_eHeslo->setToolTip(QStringLiteral("Zadejte své heslo"));
    m_label1->setBuddy(m_eHeslo);
    m_label3 = NamedLabel("Label3", QStringLiteral("Ze seznamu vyberte své uživatelské jméno. "), this);
    userGrid->addWidget(label2, 0, 0);
    userGrid->addWidget(m_cbUzivatele, 0, 1);
    auto* userButtons = new QHBoxLayout;
    userButtons->addWidget(m_bPridat);
    userButtons->addWidget(m_bUpravit);
    userButtons->addWidget(m_bVymazat);
    userButtons->addStretch();
    userGrid->addLayout(userButtons, 0, 2);
    userGrid->addWidget(m_label1, 1, 0);
    userGrid->addWidget(m_eHeslo, 1, 1);
    userGrid->addWidget(m_label3, 2, 0, 1, 3);
    main->addLayout(userGrid);
    main->addSpacing(8);

    // The five modes.
    struct ModeEntry
    {
        const char* button;
        QString hint;
        const char* titleLabel;
        QString title;
        const char* textLabel;
        QString text;
        QStyle::StandardPixmap icon;
    };
    const ModeEntry modes[] = {
        {"sbZkouset", QStringLiteral("Často používaná kritéria si můžete uložit pro příští použití"), "Label4",
         QStringLiteral("Memorin"), "Label5", QStringLiteral("Nechte se vyzkoušet podle svých kritérií."),
         QStyle::SP_DialogApplyButton},
        {"sbChytreZkouseni",
         QStringLiteral("Program nastaví kritéria tak, aby úroveň vašich znalostí byla co nejvyšší "), "Label6",
         QStringLiteral("Chytré zkoušení"), "Label7",
         QStringLiteral("Nechte se vyzkoušet podle chytrých kritérií programu."), QStyle::SP_BrowserReload},
        {"sbVyuka", QStringLiteral("Program se učí s vámi nová slovíčka"), "Label8", QStringLiteral("Výuka"), "Label9",
         QStringLiteral("Naučte se s pomocí programu neznámé výrazy."), QStyle::SP_DialogHelpButton},
        {"sbEditace", QStringLiteral("Než začnete s výukou nebo zkoušením, musíte nejprve zadat výrazy"), "Label11",
         QStringLiteral("Editace výazů"), "Label10", QStringLiteral("Přidejte nebo upravte knihy, kapitoly, a výrazy."),
         QStyle::SP_FileDialogContentsView},
        {"sbStatistiky", QStringLiteral("Ve statistikách lze nahlížet na vaše úspěchy z různých úhlů pohledu"),
         "Label12", QStringLiteral("Statistiky"), "Label13",
         QStringLiteral("Podívejte se, jak jste byli doposavad úspěšní."), QStyle::SP_FileDialogInfoView},
    };
    const Mode modeOf[] = {Mode::Zkouset, Mode::ChytreZkouseni, Mode::Vyuka, Mode::Editace, Mode::Statistiky};
    auto* modeGrid = new QGridLayout;
    int row = 0;
    for (const ModeEntry& entry : modes) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(entry.button));
        button->setToolTip(entry.hint);
        button->setAccessibleName(entry.title);
        button->setIcon(style()->standardIcon(entry.icon));
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(48, 48);
        auto* title = NamedLabel(entry.titleLabel, entry.title, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* text = NamedLabel(entry.textLabel, entry.text, this);
        modeGrid->addWidget(button, row, 0, 2, 1);
        modeGrid->addWidget(title, row, 1, Qt::AlignBottom);
        modeGrid->addWidget(text, row + 1, 1, Qt::AlignTop);
        modeGrid->setRowMinimumHeight(row + 1, 30);
        const Mode mode = modeOf[m_modeButtons.size()];
        connect(button, &QPushButton::clicked, this, [this, mode] { EnterMode(mode); });
        m_modeButtons << button;
        row += 2;
    }
    modeGrid->setColumnStretch(1, 1);
    modeGrid->setHorizontalSpacing(12);
    modeGrid->setVerticalSpacing(2);
    main->addLayout(modeGrid);
    main->addStretch();

    // Bottom bar.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NamedLabel("Label14", QStringLiteral("Memorin, verze 1.0 CZ"), this));
    bottom->addStretch();
    auto* help = new QPushButton(QStringLiteral("Nápověda"), this);
    help->setObjectName(QStringLiteral("Button2"));
    auto* konec = new QPushButton(QStringLiteral("Ukončit"), this);
    konec->setObjectName(QStringLiteral("bKonec"));
    konec->setToolTip(QStringLiteral("Ukončit práci s programem Memorin"));
    bottom->addWidget(help);
    bottom->addWidget(konec);
    main->addLayout(bottom);

    // From the user straight to the password, then the modes; the small user buttons come last.
    setTabOrder(m_cbUzivatele, m_eHeslo);
    QWidget* previous = m_eHeslo;
    for (QPushButton* button : m_modeButtons) {
        setTabOrder(previous, button);
        previous = button;
    }
    for (QWidget* next : {static_cast<QWidget*>(help), static_cast<QWidget*>(konec), static_cast<QWidget*>(m_bPridat),
                          static_cast<QWidget*>(m_bUpravit), static_cast<QWidget*>(m_bVymazat)}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(m_cbUzivatele, &QComboBox::currentIndexChanged, this, [this] { ChoiceOfUser(); });
    connect(m_bPridat, &QToolButton::clicked, this, [this] { AddUser(); });
    connect(m_bUpravit, &QToolButton::clicked, this, [this] { EditUser(); });
    connect(m_bVymazat, &QToolButton::clicked, this, [this] { DeleteUser(); });
    connect(help, &QPushButton::clicked, this, [this] { m_app.OpenHelp(); });
    connect(konec, &QPushButton::clicked, this, [this] { m_app.Quit(); });

    setFixedSize(sizeHint().expandedTo(QSize(560, 470)));
}

void TfrmPrihlaseni::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        TWindowPlacement::CenterOnScreen(this);
    if (!Refresh()) {
        m_app.Quit();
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
    event->accept();
    m_app.Quit();
}

bool TfrmPrihlaseni::Refresh()
{
    QList<TUserRow> users;
    TUserAccounts accounts(m_app.Store());
    try {
        accounts.DeleteEmptyNames();
    } catch (const TDataError&) {
        // Tidying only: the next start tries again.
    }
    for (;;) {
        try {
            users = accounts.List();
            break;
        } catch (const TDataError& e) {
            // Only a damaged database may lead to the rebuild question: another copy writing, or a file that
            // cannot be read for another reason, is no reason to start again with empty tables.
            if (e.Fault() == TDataFault::Busy) {
                if (TDataMessages::AskToRetryWhenBusy(m_app.Messages()))
                    continue;
                return false;
            }
            if (e.Fault() == TDataFault::Damaged) {
                m_app.OfferRebuild(
                    QStringLiteral("Chybná databáze uživatelů"),
                    QStringLiteral("Nelze otevřít databázi uživatelů.\nProgram vytvoří novou prázdnou databázi "
                                   "uživatelů. Tím se zároveň vymažou všechny knihy a statistiky.\n\nChcete "
                                   "vytvořit novou prázdnou databázi uživatelů?"),
                    true);
                return false;
            }
            m_app.Messages().Error(QStringLiteral("Chybná databáze uživatelů"), e.Message());
            return false;
        }
    }

    m_label1->setEnabled(false);
    m_eHeslo->setEnabled(false);
    m_eHeslo->clear();
    FillList(users);
    SelectName(m_app.Options().ReadString(m_app.OptionsSection(), kUserKey));
    UpdateButtons();
    m_cbUzivatele->setFocus();
    return true;
}

void TfrmPrihlaseni::FillList(const QList<TUserRow>& users)
{
    const QSignalBlocker block(m_cbUzivatele);
    m_users.clear();
    m_cbUzivatele->clear();
    for (const TUserRow& user : users) {
        if (user.jmeno.isEmpty())
            continue;
        m_users << user;
        m_cbUzivatele->addItem(user.jmeno);
    }
    m_cbUzivatele->setCurrentIndex(-1);
}

void TfrmPrihlaseni::SelectName(const QString& name)
{
    int index = -1;
    for (int i = 0; i < m_users.size(); ++i)
        if (m_users[i].jmeno == name)
            index = i;
    {
        const QSignalBlocker block(m_cbUzivatele);
        m_cbUzivatele->setCurrentIndex(index);
    }
    ChoiceOfUser();
}

void TfrmPrihlaseni::ReloadUsers(const QString& selectName)
{
    QList<TUserRow> users;
    try {
        users = TUserAccounts(m_app.Store()).List();
    } catch (const TDataError& e) {
        m_app.Messages().Error(QStringLiteral("Chybná databáze uživatelů"), e.Message());
    }
    FillList(users);
    SelectName(selectName);
    UpdateButtons();
}

void TfrmPrihlaseni::UpdateButtons()
{
    const bool any = !m_users.isEmpty();
    m_bUpravit->setEnabled(any);
    m_bVymazat->setEnabled(any);
    for (QPushButton* button : m_modeButtons)
        button->setEnabled(any);
    if (any) {
        m_label3->setText(QStringLiteral("Ze seznamu vyberte své uživatelské jméno."));
        m_label3->setStyleSheet(QStringLiteral("color: gray;"));
    } else {
        m_label3->setText(QStringLiteral("Je třeba zadat alespoň jednoho uživatele."));
        m_label3->setStyleSheet(QStringLiteral("color: red;"));
    }
}

void TfrmPrihlaseni::ChoiceOfUser()
{
    const int index = m_cbUzivatele->currentIndex();
    const bool hasPassword = index >= 0 && index < m_users.size() && !m_users[index].heslo.isEmpty();
    m_label1->setEnabled(hasPassword);
    m_eHeslo->setEnabled(hasPassword);
}

QString TfrmPrihlaseni::ChosenName() const
{
    const int index = m_cbUzivatele->currentIndex();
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
        m_app.Messages().Warning(QStringLiteral("Chybějící uživatel"),
                                 QStringLiteral("Není vybrán žádný uživatel.\nVyberte uživatele ze seznamu nebo zadejte "
                                                "nového."));
        return std::nullopt;
    }
    const TUserRow& user = m_users[index];
    if (!user.heslo.isEmpty() && !TPasswords::Matches(user.heslo, m_eHeslo->text())) {
        m_app.Messages().Warning(QStringLiteral("Chybné heslo"),
                                 QStringLiteral("Zadali jste chybné heslo.\nZkontrolujte, zda chyba není například v "
                                                "aktivní klávese CAPSLOCK.\nZadejte heslo znovu."));
        return std::nullopt;
    }
    return user;
}

void TfrmPrihlaseni::AddUser()
{
    if (TfrmPridatUzivatele* dialog = m_app.frmPridatUzivatele())
        dialog->OpenForNew();
    UpdateButtons();
}

void TfrmPrihlaseni::EditUser()
{
    const std::optional<TUserRow> user = CheckChosenUser();
    if (!user)
        return;
    if (TfrmPridatUzivatele* dialog = m_app.frmPridatUzivatele())
        dialog->OpenForEdit(user->jmeno, user->heslo.isEmpty() ? QString() : m_eHeslo->text());
    UpdateButtons();
}

void TfrmPrihlaseni::DeleteUser()
{
    const std::optional<TUserRow> user = CheckChosenUser();
    if (user && DeleteChecked(*user))
        AfterUserDeleted();
    UpdateButtons();
}

bool TfrmPrihlaseni::DeleteChecked(const TUserRow& user)
{
    TMessageService& messages = m_app.Messages();
    if (!messages.AskYesNo(QStringLiteral("Vymazání uživatele"),
                           QStringLiteral("Opravdu si přejete vymazat uživatele ") + user.jmeno +
                               QStringLiteral("?\nSmazáním uživatele zároveň vymažete jeho zkoušecí profily a "
                                              "statistiky.")))
        return false;

    TfrmCekaci* wait = m_app.frmCekaci();
    wait->ShowWait(1, user.jmeno);
    TUserDeletion deletion(m_app.Store(), m_app.Env().programFolder);
    TUserDeletion::Choices choices;
    try {
        // Books that others can only see or not at all need a decision; those shared for editing are deleted.
        if (deletion.OwnsBooksToDecide(user.cislo)) {
            TfrmPredaniKnih* handOver = m_app.frmPredaniKnih();
            if (!handOver->Ask(user.cislo)) {
                wait->hide();
                return false;
            }
            choices = handOver->Choices();
        }
        if (m_app.Session().userNumber == user.cislo) {
            if (TfrmHlavni* main = m_app.frmHlavni())
                main->ClearBookList();
            m_app.Session() = TSession();
        }
        deletion.Delete(user.cislo, choices);
    } catch (const TDataError& e) {
        wait->hide();
        messages.Error(QStringLiteral("Vymazání uživatele"),
                       QStringLiteral("Uživatele se nepodařilo vymazat, nic nebylo změněno.\nUkončete všechny "
                                      "aplikace, které by mohly používat databázi, a zkuste to znovu.\n\n") +
                           e.Message());
        return false;
    }
    return true;
}

void TfrmPrihlaseni::AfterUserDeleted()
{
    if (TfrmHlavni* main = m_app.frmHlavni())
        main->ClearBookList();
    QList<TUserRow> users;
    try {
        TUserAccounts accounts(m_app.Store());
        accounts.DeleteEmptyNames();
        users = accounts.List();
    } catch (const TDataError& e) {
        m_app.Messages().Error(QStringLiteral("Chybná databáze uživatelů"), e.Message());
    }
    FillList(users);
    m_eHeslo->clear();
    SelectName(m_users.isEmpty() ? QString() : m_users.first().jmeno);
    if (TfrmCekaci* wait = m_app.frmCekaci())
        wait->hide();
}

void TfrmPrihlaseni::EnterMode(Mode mode)
{
    const std::optional<TUserRow> user = CheckChosenUser();
    if (!user)
        return;

    TReloadMarks& marks = m_app.Marks();
    if (mode == Mode::Zkouset || mode == Mode::Editace)
        marks.testSettingsBooks = true;
    if (mode == Mode::ChytreZkouseni)
        marks.smartSettingsBooks = true;

    TfrmCekaci* wait = m_app.frmCekaci();
    wait->ShowWait(0, user->jmeno);

    // A password kept in clear by older data is stored hashed from its first correct use on.
    try {
        TUserAccounts(m_app.Store()).UpgradeClearPassword(*user, m_eHeslo->text());
    } catch (const TDataError&) {
        // The sign-in does not depend on it; the next sign-in tries again.
    }

    TSession& session = m_app.Session();
    session.userName = user->jmeno;
    session.userNumber = user->cislo;
    m_app.Options().WriteString(m_app.OptionsSection(), kUserKey, user->jmeno);
    if (TfrmHlavni* main = m_app.frmHlavni())
        main->PrepareForUser();

    QWidget* target = OpenModeWindow(mode);
    wait->hide();
    if (target) {
        hide();
        target->show();
    } else {
        // The mode's window is not part of this build: back to the start window as after a mode.
        Refresh();
    }
}

QWidget* TfrmPrihlaseni::OpenModeWindow(Mode mode)
{
    TfrmHlavni* main = m_app.frmHlavni();
    if (mode == Mode::Editace && main) {
        main->LoadBookList();
        return main;
    }
    if (mode == Mode::Statistiky && m_app.frmStatistiky()) {
        m_app.frmCekaci()->ShowWait(14);
        m_app.frmStatistiky()->Prepare(m_app.Session(), true);
        return m_app.frmStatistiky();
    }
    TfrmNastaveniVyuky* teaching = m_app.frmNastaveniVyuky();
    if (mode == Mode::Vyuka && main && teaching) {
        main->LoadBookList();
        m_app.frmCekaci()->ShowWait(14);
        teaching->SetStartFlag(true);
        teaching->Prepare(m_app.Session().userNumber);
        return teaching;
    }
    if (mode == Mode::Zkouset)
        return m_app.PrepareTestSettings(true);
    if (mode == Mode::ChytreZkouseni)
        return m_app.PrepareSmartSettings(true);
    return nullptr;
}
