/*
 * A modal dialog that asks, for each of the three classes of a deleted user's books, whether the
 * books are deleted or handed over to another user. Ask records the user and runs the dialog.
 * showEvent fills the lists with every other user on each show and resets each group to deletion.
 * Choices turns the checked buttons and selected names into TUserDeletion::Choices. The groups are
 * indexed 0 to 2 in the order of TUserDeletion::BookClass, so group g answers for class g.
 */
#include "app/TfrmPredaniKnih.h"

#include "data/TUserAccounts.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmPredaniKnih::TfrmPredaniKnih(TDataStore& store) : QDialog(nullptr), m_store(store)
{
    setObjectName(QStringLiteral("frmPredaniKnih"));
    setWindowTitle(QStringLiteral("Vymazání uživatele"));
    setModal(true);

    auto* root = new QVBoxLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Vyberte, co se má stát s knihami po vymazání uživatele"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    auto* label2 = new QLabel(QStringLiteral("Vyberte, co se má stát s knihami uživatele, kterého chcete vymazat. Při "
                                             "převedení knihy na jiného uživatele, bude moci vybraný uživatel  s knihami "
                                             "provádět totéž, jako kdyby je vytvořil."),
                              this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    TWidgets::Grey(label2);
    root->addWidget(label1);
    root->addWidget(label2);

    const QString captions[3] = {QStringLiteral("Knihy neviditelné pro ostatní uživatele"),
                                 QStringLiteral("Knihy viditelné pro ostatní uživatele bez možnosti editace"),
                                 QStringLiteral("Knihy viditelné pro ostatní uživatele s možností editace")};
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(captions[g], this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(g + 1));
        Group& group = m_groups[g];
        group.smazat = new QRadioButton(QStringLiteral("Smazat"), box);
        group.smazat->setObjectName(QStringLiteral("RadioButton%1").arg(2 * g + 1));
        group.prevest = new QRadioButton(QStringLiteral("Převést na uživatele"), box);
        group.prevest->setObjectName(QStringLiteral("RadioButton%1").arg(2 * g + 2));
        group.users = new QComboBox(box);
        group.users->setObjectName(QStringLiteral("cbUser%1").arg(g + 1));
        group.users->setAccessibleName(captions[g]);
        group.users->setMinimumWidth(200);
        auto* buttons = new QButtonGroup(box);
        buttons->addButton(group.smazat);
        buttons->addButton(group.prevest);
        auto* layout = new QGridLayout(box);
        layout->addWidget(group.smazat, 0, 0);
        layout->addWidget(group.prevest, 1, 0);
        layout->addWidget(group.users, 1, 1);
        layout->setColumnStretch(1, 1);
        // The lambdas hold a reference into m_groups, a member array that lasts as long as the
        // dialog.
        connect(group.smazat, &QRadioButton::toggled, this, [&group](bool on) {
            if (on)
                group.users->setEnabled(false);
        });
        connect(group.prevest, &QRadioButton::toggled, this, [&group](bool on) {
            if (!on)
                return;
            group.users->setEnabled(true);
            // Choosing hand-over selects the first user, or no entry (-1) when the list is empty.
            group.users->setCurrentIndex(group.users->count() > 0 ? 0 : -1);
        });
        root->addWidget(box);
    }
    // The hidden combo holds the user numbers in the same rows as the names in each visible combo.
    // Choices maps a selected row to its number through it.
    m_cbCisloUser = new QComboBox(this);
    m_cbCisloUser->setObjectName(QStringLiteral("cbCisloUser"));
    m_cbCisloUser->hide();

    const TWidgets::TDialogButtons buttons = TWidgets::OkStornoRow(this, "Button2", "Button1");
    root->addLayout(buttons.row);
    setMinimumWidth(480);

    // Only OK sets m_proceed. Storno or closing the window leaves the false that showEvent set.
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        m_proceed = true;
        accept();
    });
}

bool TfrmPredaniKnih::Ask(int user)
{
    m_user = user;
    exec();
    return m_proceed;
}

void TfrmPredaniKnih::showEvent(QShowEvent* event)
{
    // Everything is rebuilt on each show, so users added or renamed since the last deletion appear
    // and no earlier choice carries over.
    m_proceed = false;
    m_cbCisloUser->clear();
    for (Group& group : m_groups)
        group.users->clear();
    // Every other user may receive the books, in the order of their names.
    for (const TUserRow& other : TUserAccounts(m_store).List()) {
        if (other.cislo == m_user)
            continue;
        // Take users 1, 2 and 3, with user 2 being deleted: the hidden combo gets 1 and 3, each
        // visible combo gets the two names, and row 1 means user 3.
        m_cbCisloUser->addItem(QString::number(other.cislo));
        for (Group& group : m_groups)
            group.users->addItem(other.jmeno);
    }
    const bool anyOther = m_cbCisloUser->count() > 0;
    for (Group& group : m_groups) {
        // With no other user, the hand-over button is disabled and only deletion can be chosen.
        group.prevest->setEnabled(anyOther);
        group.smazat->setChecked(true);
        group.users->setEnabled(false);
    }
    QDialog::showEvent(event);
    TWindowPlacement::CenterOnScreen(this);
    // Button2 is the object name given to the OK button in the constructor.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("Button2")))
        ok->setFocus();
}

TUserDeletion::Choices TfrmPredaniKnih::Choices() const
{
    TUserDeletion::Choices choices;
    for (int g = 0; g < 3; ++g) {
        const Group& group = m_groups[g];
        const int index = group.users->currentIndex();
        // A group left on deletion keeps the default Choice (no hand-over, receiver 0), which
        // Delete treats as deletion. The index check keeps a row without a number from being read.
        if (group.prevest->isChecked() && index >= 0 && index < m_cbCisloUser->count())
            choices[g] = {true, m_cbCisloUser->itemText(index).toInt()};
    }
    return choices;
}
