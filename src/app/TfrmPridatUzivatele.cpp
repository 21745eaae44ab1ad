/*
 * A modal dialog that adds a user or edits one, with fields for name, password and confirmation
 * and a hide-password check box. OpenForNew or OpenForEdit sets the mode and runs the dialog, and
 * showEvent fills or clears the fields for that mode. PasswordChanged enables the confirmation
 * only when a new password was typed. OK runs Save, which checks the input, writes through
 * TUserAccounts and signals WaitShown (code 2 adding, 3 editing), UserSaved and WaitHidden. done
 * stores the check box under the options section and resets the dialog to adding mode.
 */
#include "app/TfrmPridatUzivatele.h"

#include "data/TDataStore.h"
#include "data/TUserAccounts.h"
#include "platform/TIniFile.h"
#include "platform/TMessageService.h"
#include "platform/TOptionKeys.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaptionAdd = QStringLiteral("Přidat uživatele");

// A grey, right-aligned, wrapping note, placed below its field across both grid columns.
QLabel* Hint(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    TWidgets::Grey(label);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmPridatUzivatele::TfrmPridatUzivatele(TDataStore& store, TMessageService& messages, TIniFile& options,
                                         QString section)
    : QDialog(nullptr), m_store(store), m_messages(messages), m_options(options), m_section(std::move(section))
{
    setObjectName(QStringLiteral("frmPridatUzivatele"));
    setWindowTitle(kCaptionAdd);
    setModal(true);

    auto* label1 = new QLabel(QStringLiteral("Jméno"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_eJmenoUzivatele = new QLineEdit(this);
    m_eJmenoUzivatele->setObjectName(QStringLiteral("eJmenoUzivatele"));
    label1->setBuddy(m_eJmenoUzivatele);
    auto* label2 = new QLabel(QStringLiteral("Heslo"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_eHeslo = new QLineEdit(this);
    m_eHeslo->setObjectName(QStringLiteral("eHeslo"));
    label2->setBuddy(m_eHeslo);
    m_cbHeslo = new QCheckBox(QStringLiteral("Skrýt heslo při zadávání"), this);
    m_cbHeslo->setObjectName(QStringLiteral("cbHeslo"));
    // Checked means the password is hidden. This is only the start value until an open reads the
    // stored option.
    m_cbHeslo->setChecked(true);
    m_lblConfirm = new QLabel(QStringLiteral("Potvrzení hesla"), this);
    m_lblConfirm->setObjectName(QStringLiteral("Label3"));
    m_eHesloZnovu = new QLineEdit(this);
    m_eHesloZnovu->setObjectName(QStringLiteral("eHesloZnovu"));
    m_lblConfirm->setBuddy(m_eHesloZnovu);
    const TWidgets::TDialogButtons buttons = TWidgets::OkStornoRow(this);
    m_bOK = buttons.ok;

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(m_eJmenoUzivatele, 0, 1);
    grid->addWidget(Hint(QStringLiteral("Label4"),
                         QStringLiteral("Zadejte jméno, pod kterým se budete přihlašovat do programu."), this),
                    1, 0, 1, 2);
    grid->addWidget(label2, 2, 0);
    grid->addWidget(m_eHeslo, 2, 1);
    grid->addWidget(Hint(QStringLiteral("Label5"),
                         QStringLiteral("Zadejte heslo, které bude nutné pro přihlášení do programu. Pokud nechcete "
                                        "heslo používat, nechte políčko prázdné."),
                         this),
                    3, 0, 1, 2);
    grid->addWidget(m_cbHeslo, 4, 1);
    grid->addWidget(m_lblConfirm, 5, 0);
    grid->addWidget(m_eHesloZnovu, 5, 1);
    grid->addWidget(
        Hint(QStringLiteral("Label6"), QStringLiteral("Pro kontrolu zadejte heslo ještě jednou."), this), 6,
        0, 1, 2);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.row);
    setMinimumWidth(420);

    connect(m_cbHeslo, &QCheckBox::toggled, this, [this] { ApplyShowPassword(); });
    connect(m_eHeslo, &QLineEdit::textChanged, this, [this] { PasswordChanged(); });
    connect(m_bOK, &QPushButton::clicked, this, [this] { Save(); });
    ApplyShowPassword();
}

void TfrmPridatUzivatele::OpenForNew()
{
    m_editing = false;
    setWindowTitle(kCaptionAdd);
    // The stored check-box state defaults to checked (hidden) when the section has no value yet.
    m_cbHeslo->setChecked(m_options.ReadBool(m_section, TOptionKeys::ShowPassword(), true));
    ApplyShowPassword();
    // A new user starts with an empty password, so there is nothing to confirm until one is typed.
    m_lblConfirm->setEnabled(false);
    m_eHesloZnovu->setEnabled(false);
    exec();
}

void TfrmPridatUzivatele::OpenForEdit(const QString& name, const QString& typedPassword)
{
    m_editing = true;
    m_previousName = name;
    // The typed password is kept for showEvent, which puts it into the field and uses it as the
    // password to compare against.
    m_typedPassword = typedPassword;
    setWindowTitle(QStringLiteral("Upravit uživatele"));
    m_cbHeslo->setChecked(m_options.ReadBool(m_section, TOptionKeys::ShowPassword(), true));
    ApplyShowPassword();
    exec();
}

void TfrmPridatUzivatele::showEvent(QShowEvent* event)
{
    if (m_editing) {
        m_eJmenoUzivatele->setText(m_previousName);
        // m_previousPassword is set before the field is filled. setText raises textChanged, and
        // PasswordChanged then sees the unchanged password and keeps the confirmation disabled.
        m_previousPassword = m_typedPassword;
        m_eHeslo->setText(m_previousPassword);
        m_eHesloZnovu->clear();
        m_eHesloZnovu->setEnabled(false);
        m_lblConfirm->setEnabled(false);
        m_bOK->setFocus();
    } else {
        m_eJmenoUzivatele->clear();
        m_eHeslo->clear();
        m_eHesloZnovu->clear();
        m_eHesloZnovu->setEnabled(false);
        m_lblConfirm->setEnabled(false);
        m_eJmenoUzivatele->setFocus();
    }
    m_cbHeslo->setChecked(m_options.ReadBool(m_section, TOptionKeys::ShowPassword(), true));
    QDialog::showEvent(event);
    TWindowPlacement::CenterOnScreen(this);
}

void TfrmPridatUzivatele::done(int result)
{
    // done runs for OK, Storno and closing alike, so the check-box state is stored whichever way
    // the dialog ends. The title and mode go back to adding.
    m_options.WriteBool(m_section, TOptionKeys::ShowPassword(), m_cbHeslo->isChecked());
    setWindowTitle(kCaptionAdd);
    m_editing = false;
    QDialog::done(result);
}

void TfrmPridatUzivatele::ApplyShowPassword()
{
    const QLineEdit::EchoMode mode = m_cbHeslo->isChecked() ? QLineEdit::Password : QLineEdit::Normal;
    m_eHeslo->setEchoMode(mode);
    m_eHesloZnovu->setEchoMode(mode);
}

void TfrmPridatUzivatele::PasswordChanged()
{
    // An empty password never needs confirmation, and in editing neither does the unchanged one.
    // Editing with previous "abc": typing "abcd" enables the field, and going back to "abc"
    // disables it again.
    bool enable = !m_eHeslo->text().isEmpty();
    if (m_editing && m_eHeslo->text() == m_previousPassword)
        enable = false;
    m_lblConfirm->setEnabled(enable);
    m_eHesloZnovu->setEnabled(enable);
}

bool TfrmPridatUzivatele::Save()
{
    TMessageService& messages = m_messages;
    const QString name = m_eJmenoUzivatele->text();
    if (name.isEmpty()) {
        messages.Information(QStringLiteral("Jméno uživatele"),
                             m_editing ? QStringLiteral("Nevyplnili jste jméno uživatele.\nZadejte jméno; pokud nechcete "
                                                        "nic měnit, stiskněte na formuláři tlačítko Storno.")
                                       : QStringLiteral("Nevyplnili jste jméno uživatele.\nZadejte jméno; pokud nechcete "
                                                        "přidat uživatele, stiskněte na formuláři tlačítko Storno."));
        return false;
    }
    // An apostrophe in the name is refused, with a note that a double quote can be used instead.
    if (name.contains(QLatin1Char('\''))) {
        messages.Information(QStringLiteral("Chybný znak"),
                             QStringLiteral("Ve jménu uživatele nelze použít znak '.\nMísto tohoto znaku můžete použít "
                                            "následující znak \"."));
        return false;
    }
    // The two passwords must match only while the confirmation field is enabled, so an empty or
    // unchanged password saves without it.
    if (m_eHesloZnovu->isEnabled() && m_eHeslo->text() != m_eHesloZnovu->text()) {
        messages.Information(QStringLiteral("Kontrola hesla"),
                             QStringLiteral("Heslo pro potvrzení se neshoduje se zadaným heslem.\nZadejte heslo znovu."));
        return false;
    }

    TUserAccounts accounts(m_store);
    try {
        const bool taken = accounts.FindByName(name).has_value();
        // A taken name is refused unless it is the edited user's own name. Renaming to another
        // user's name is refused.
        if (taken && (!m_editing || name != m_previousName)) {
            messages.Information(QStringLiteral("Duplicitní uživatel"),
                                 QStringLiteral("Uživatel s tímto jménem již existuje.\nZadejte jiné jméno uživatele."));
            return false;
        }
        if (m_editing) {
            Q_EMIT WaitShown(3, name);
            accounts.Update(m_previousName, name, m_eHeslo->text());
            // When the options hold the old name under the User key, it is rewritten to the new
            // one, so the stored name keeps naming the same user.
            if (m_options.ReadString(m_section, TOptionKeys::User()) == m_previousName)
                m_options.WriteString(m_section, TOptionKeys::User(), name);
        } else {
            Q_EMIT WaitShown(2, name);
            accounts.Add(name, m_eHeslo->text());
        }
    } catch (const TDataError& e) {
        Q_EMIT WaitHidden();
        messages.Error(QStringLiteral("Chyba databáze"),
                       QStringLiteral("Uživatele se nepodařilo uložit.\n") + e.Message());
        return false;
    }

    // UserSaved is sent before the wait note is hidden and the dialog closed. After every refusal
    // above, the dialog stays open and Save returns false.
    Q_EMIT UserSaved(name);
    Q_EMIT WaitHidden();
    accept();
    return true;
}
