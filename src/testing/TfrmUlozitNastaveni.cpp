/*
 * Asks for the name and description of a new test profile. Ask clears both fields and runs the
 * dialog modally. While the dialog runs, it keeps a pointer to the profile list so that Accept can
 * reject a name that is already taken. Accept checks, in order, for an empty name, then forbidden
 * characters, then an existing profile. On the first failure it shows a message and keeps the
 * dialog open, so only a name that passes all three closes it as accepted. After acceptance Ask
 * hands back the trimmed name and the description split into lines.
 */
#include "testing/TfrmUlozitNastaveni.h"

#include "data/TProfileFiles.h"
#include "platform/TMessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUlozitNastaveni::TfrmUlozitNastaveni(TMessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_edit1(new QLineEdit(this)), m_memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmUlozitNastaveni"));
    setWindowTitle(QStringLiteral("Uložit nastavení do zkoušecího profilu"));
    setModal(true);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    auto* nameLabel = new QLabel(QStringLiteral("Název zkoušecího profilu"), this);
    nameLabel->setBuddy(m_edit1);
    auto* descriptionLabel = new QLabel(QStringLiteral("Popis"), this);
    descriptionLabel->setBuddy(m_memo1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    // Enter saves; Tab leaves the description (which keeps Enter for its lines).
    ok->setDefault(true);
    m_memo1->setTabChangesFocus(true);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(nameLabel);
    root->addWidget(m_edit1);
    root->addWidget(descriptionLabel);
    root->addWidget(m_memo1, 1);
    root->addLayout(buttons);
    resize(380, 260);

    connect(ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmUlozitNastaveni::Ask(const TProfileFiles& profiles, QString& name, QStringList& description)
{
    // The pointer is valid only during exec() and is cleared right after it. When Accept runs
    // outside Ask, it therefore skips the existing-name check.
    m_profiles = &profiles;
    m_edit1->clear();
    m_memo1->clear();
    m_edit1->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    m_profiles = nullptr;
    if (accepted) {
        // Trimmed the same way as in Accept, so the caller gets exactly the name that was checked.
        name = m_edit1->text().trimmed();
        // Splits on newlines and keeps empty parts. "a\nb" gives ["a", "b"], and an empty
        // description gives one empty line, not an empty list.
        description = m_memo1->toPlainText().split(QLatin1Char('\n'));
    }
    return accepted;
}

void TfrmUlozitNastaveni::Accept()
{
    const QString name = m_edit1->text().trimmed();
    if (name.isEmpty()) {
        m_messages.Information(
            QStringLiteral("Název zkoušecího profilu"),
            QStringLiteral("Nevyplnili jste název zkoušecího profilu.\nZadejte název; pokud "
                           "nechcete uložit nastavení do zkoušecího profilu, stiskněte na "
                           "formuláři tlačítko Storno."));
        return;
    }
    if (TProfileFiles::HasForbiddenCharacter(name)) {
        m_messages.Information(QStringLiteral("Chybný znak v názvu"),
                               QStringLiteral("Do názvu zkoušecího profilu nelze zadávat tyto znaky ") +
                                   TProfileFiles::ForbiddenCharacterList());
        return;
    }
    if (m_profiles && m_profiles->Exists(name)) {
        m_messages.Information(
            QStringLiteral("Profil již existuje"),
            QStringLiteral("Profil se zadaným názvem již existuje.\nZadejte, prosím, jiný název "
                           "profilu."));
        return;
    }
    // This is the only way the dialog ends as Accepted; Storno goes to reject().
    accept();
}
