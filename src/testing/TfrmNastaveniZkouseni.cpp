/*
 * Runs the dialog through which a user starts a test: a stack of four pages (the profile page and
 * three wizard steps) that all end in StartTest. The wizard builds the candidate set step by step:
 * Step1Next fixes the book and chapters and reads the bounds, Step2Next adds the ranges and the
 * date rule and counts, and the step-3 start buttons go through the hidden m_bOK. The profile page
 * builds the same kind of criteria from a saved profile in LoadProfile. StartTest checks the asked
 * number and fills temp, then hides the dialog and emits TestRequested. PrepareShow resets the
 * state before each showing.
 */
#include "testing/TfrmNastaveniZkouseni.h"

#include "data/TDataError.h"
#include "data/TDataMessages.h"
#include "data/TDateText.h"
#include "data/TSession.h"
#include "platform/TClock.h"
#include "platform/TMessageService.h"
#include "platform/TNavigation.h"
#include "platform/TWidgets.h"
#include "questions/TNumberField.h"
#include "testing/TChapterPicker.h"
#include "testing/TDateRuleGroup.h"
#include "testing/TPeriodBoundary.h"
#include "testing/TProfileControls.h"
#include "testing/TProfileTexts.h"
#include "testing/TRangeEdits.h"
#include "testing/TfrmPridatProfil.h"
#include "testing/TfrmUlozitNastaveni.h"
#include "widgets/TUpDown.h"

#include <QDir>
#include <QCheckBox>
#include <QKeyEvent>
#include <QCollator>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

using TWidgets::NamedLabel;

// The indexes of the pages in m_pages. They hold only because the constructor adds the pages in
// this order.
enum TPage
{
    ProfilePage = 0,
    Step1 = 1,
    Step2 = 2,
    Step3 = 3,
};

const QString kTitle = QStringLiteral("Nastavení zkoušení");
// kNoProfileShown fills the description and the note when the dialog is prepared; kNoProfile fills
// them when the list has no profiles at all.
const QString kNoProfileShown = QStringLiteral("( Není vybrán žádný profil )");
const QString kNoProfile = QStringLiteral("( není vybrán žádný profil )");

using TWidgets::Button;

// One width for every number edit of the dialog, including those of the two range pairs.
constexpr int kEditWidth = 64;

// A number edit of the common width, with the given object name.
QLineEdit* NumberEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(kEditWidth);
    return edit;
}

// Example: from 0 to 85 with the unit "%" gives "Hodnoty mohou být v rozmezí od 0% do 85%."; the
// count hint passes an empty unit.
QString RangeHint(int from, int to, const QString& unit)
{
    return QStringLiteral("Hodnoty mohou být v rozmezí od ") + QString::number(from) + unit +
           QStringLiteral(" do ") + QString::number(to) + unit + QLatin1Char('.');
}

} // namespace

TfrmNastaveniZkouseni::TfrmNastaveniZkouseni(TDataStore& store, TMessageService& messages,
                                             const TClock& clock, const TRegionalSettings& regional,
                                             QString settingsFolder, const TSession& session,
                                             TNavigation& navigation, QWidget* parent)
    : TWizardDialog(parent), m_store(store), m_messages(messages), m_clock(clock), m_regional(regional),
      m_settingsFolder(std::move(settingsFolder)), m_session(session), m_navigation(navigation)
{
    setObjectName(QStringLiteral("frmNastaveniZkouseni"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    // Added in TPage order, so ShowPage(Step2) shows the second wizard step.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(BuildProfilePage());
    m_pages->addWidget(BuildStep1());
    m_pages->addWidget(BuildStep2());
    m_pages->addWidget(BuildStep3());

    // Set by a profile's start and read by the test; no page shows them.
    m_cbText_otazka = new QCheckBox(QStringLiteral("Zobrazit text. otázku"), this);
    m_cbText_otazka->setObjectName(QStringLiteral("cbText_otazka"));
    m_cbZvuk = new QCheckBox(QStringLiteral("Přehrát zvuk"), this);
    m_cbZvuk->setObjectName(QStringLiteral("cbZvuk"));
    m_cbObrazek = new QCheckBox(QStringLiteral("Zobrazit obrázek"), this);
    m_cbObrazek->setObjectName(QStringLiteral("cbObrazek"));
    // They start checked. StartFromProfile sets them from a profile and StartTest reads them;
    // nothing else in this dialog changes them.
    for (QCheckBox* box : {m_cbText_otazka, m_cbZvuk, m_cbObrazek}) {
        box->setChecked(true);
        box->hide();
    }
    // The start action; no page shows it, the start buttons trigger it.
    m_bOK = Button("bOK", QStringLiteral("Zkoušet"), this);
    m_bOK->hide();
    // The step-3 start buttons set m_counted just before they click m_bOK, so the lambda reads the
    // choice of the button that was pressed.
    connect(m_bOK, &QPushButton::clicked, this, [this] { StartFromWizard(m_counted); });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_pages);
    resize(560, 470);
}

TfrmNastaveniZkouseni::~TfrmNastaveniZkouseni() = default;

void TfrmNastaveniZkouseni::SetProfileDialogs(TfrmUlozitNastaveni* saveDialog,
                                              TfrmPridatProfil* profileEditor)
{
    m_saveDialog = saveDialog;
    m_profileEditor = profileEditor;
}

void TfrmNastaveniZkouseni::SetUserName(const QString& name)
{
    m_eUzivatel->setText(name);
}

QWidget* TfrmNastaveniZkouseni::BuildProfilePage()
{
    // Each page comes from WizardPage as the page itself, its root layout and its header.
    const auto [page, root, header] =
        TWidgets::WizardPage("pProfily", kTitle,
                             {QStringLiteral("Vyberte profil ke zkoušení,"),
                              QStringLiteral("nebo si nastavte parametry zkoušení individuálně")},
                             this);

    auto* group = new QGroupBox(QStringLiteral("Zkoušecí profily"), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_cbProfily = new QComboBox(group);
    m_cbProfily->setObjectName(QStringLiteral("cbProfily"));
    // The combo takes the group's title as its accessible name, since it has no label of its own.
    m_cbProfily->setAccessibleName(group->title());
    const QIcon addIcon = style()->standardIcon(QStyle::SP_FileDialogNewFolder);
    m_speedButton2 = TWidgets::IconButton("SpeedButton2", QStringLiteral("Přidat profil"), addIcon, group);
    m_speedButton3 = TWidgets::IconButton("SpeedButton3", QStringLiteral("Upravit vybraný profil"),
                                          style()->standardIcon(QStyle::SP_FileDialogDetailedView), group);
    m_speedButton4 = TWidgets::IconButton("SpeedButton4", QStringLiteral("Vymazat vybraný profil"),
                                          style()->standardIcon(QStyle::SP_TrashIcon), group);
    m_mPopis = new QPlainTextEdit(group);
    m_mPopis->setObjectName(QStringLiteral("mPopis"));
    m_mPopis->setReadOnly(true);
    m_mPopis->setTabChangesFocus(true);
    m_mPopis->setAccessibleName(QStringLiteral("Popis profilu"));
    m_lblProfileNote = NamedLabel("Label10", kNoProfileShown, group);
    m_lblProfileNote->setWordWrap(true);
    m_lblSelectCount = NamedLabel("Label11", QStringLiteral("Ke zkoušení vybrat"), group);
    m_edit2 = NumberEdit("Edit2", group);
    m_lblSelectCount->setBuddy(m_edit2);
    m_upDown1 = new TUpDown("UpDown1", group);
    // Until a profile is loaded the count can only be 1; LoadProfile sets the real range.
    m_upDown1->SetRange(1, 1);
    m_upDown1->BindNumberEdit(m_edit2);
    m_labelVyrazu = NamedLabel("Label12", QStringLiteral("výrazů"), group);
    m_bStartProfile = Button("Button1", QStringLiteral("Zahájit zkoušení"), group);
    m_bDryRunProfile = Button("Button15", QStringLiteral("Vyzkoušet nanečisto"), group);
    // Enter starts the chosen profile.
    TWidgets::MarkPageDefault(m_bStartProfile);

    auto* layout = new QGridLayout(group);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_cbProfily, 1);
    choice->addWidget(m_speedButton2);
    choice->addWidget(m_speedButton3);
    choice->addWidget(m_speedButton4);
    layout->addLayout(choice, 0, 0, 1, 2);
    layout->addWidget(m_mPopis, 1, 0, 1, 2);
    layout->addWidget(m_lblProfileNote, 2, 0, 1, 2);
    auto* count = new QHBoxLayout;
    count->addWidget(m_lblSelectCount);
    count->addWidget(TUpDown::Beside(m_edit2, m_upDown1, group));
    count->addWidget(m_labelVyrazu);
    count->addStretch();
    layout->addLayout(count, 3, 0, 1, 2);
    auto* starts = new QHBoxLayout;
    starts->addStretch();
    starts->addWidget(m_bStartProfile);
    starts->addWidget(m_bDryRunProfile);
    layout->addLayout(starts, 4, 0, 1, 2);

    auto* wizard = new QGroupBox(QStringLiteral("Individuální nastavení zkoušení"), page);
    wizard->setObjectName(QStringLiteral("GroupBox2"));
    auto* button5 = Button("Button5", QStringLiteral("Spustit průvodce nastavením zkoušení"), wizard);
    auto* wizardLayout = new QHBoxLayout(wizard);
    wizardLayout->addWidget(button5);
    wizardLayout->addStretch();

    auto* bottom = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Přihlášený uživatel"), page);
    m_eUzivatel = new QLineEdit(page);
    m_eUzivatel->setObjectName(QStringLiteral("eUzivatel"));
    m_eUzivatel->setReadOnly(true);
    label->setBuddy(m_eUzivatel);
    auto* change = Button("sbZmenitUzivatele", QStringLiteral("Změnit uživatele"), page);
    change->setFlat(true);
    auto* button3 = Button("Button3", QStringLiteral("Ukončit zkoušení"), page);
    bottom->addWidget(label);
    bottom->addWidget(m_eUzivatel);
    bottom->addWidget(change);
    bottom->addStretch();
    bottom->addWidget(button3);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(group, 1);
    body->addWidget(wizard);
    body->addLayout(bottom);
    root->addLayout(body, 1);

    // activated comes only from the user's choice, not from setCurrentIndex, so code that picks a
    // profile itself calls LoadProfile afterwards.
    connect(m_cbProfily, &QComboBox::activated, this, [this] { LoadProfile(); });
    connect(m_speedButton2, &QToolButton::clicked, this, [this] { AddProfile(); });
    connect(m_speedButton3, &QToolButton::clicked, this, [this] { EditProfile(); });
    connect(m_speedButton4, &QToolButton::clicked, this, [this] { DeleteProfile(); });
    connect(m_bStartProfile, &QPushButton::clicked, this, [this] { StartFromProfile(true); });
    connect(m_bDryRunProfile, &QPushButton::clicked, this, [this] { StartFromProfile(false); });
    connect(button5, &QPushButton::clicked, this, [this] { ShowPage(Step1); });
    // The dialog is hidden before the request goes out.
    connect(change, &QPushButton::clicked, this, [this] {
        hide();
        emit ChangeUserRequested();
    });
    connect(button3, &QPushButton::clicked, this, [this] { close(); });
    // Watched for FocusOut, so the count is checked when the edit is left.
    m_edit2->installEventFilter(this);
    return page;
}

QWidget* TfrmNastaveniZkouseni::BuildStep1()
{
    const auto [page, root, header] = TWidgets::WizardPage(
        "Panel3", kTitle, {QStringLiteral("Krok 1 - vyberte knihu a kapitolu ke zkoušení")}, this);

    auto* group = new QGroupBox(QStringLiteral("Knihy"), page);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto* labelKniha = new QLabel(QStringLiteral("Kniha"), group);
    m_cbKniha = new QComboBox(group);
    m_cbKniha->setObjectName(QStringLiteral("cbKniha"));
    labelKniha->setBuddy(m_cbKniha);
    auto* labelKapitoly = new QLabel(QStringLiteral("Kapitoly"), group);
    m_listBox1 = new QListWidget(group);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    // Extended selection lets several chapters be chosen with Shift and Ctrl.
    m_listBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    labelKapitoly->setBuddy(m_listBox1);
    QVBoxLayout* selection = ChapterSelectionButtons(m_listBox1, "SpeedButton5", "SpeedButton6",
                                                     QStringLiteral("Zrušit výběr kapitol"), group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(labelKniha, 0, 0);
    layout->addWidget(m_cbKniha, 0, 1);
    layout->addWidget(labelKapitoly, 1, 0, Qt::AlignTop);
    layout->addWidget(m_listBox1, 1, 1);
    layout->addLayout(selection, 1, 2);

    auto* next = Button("Button6", QStringLiteral("Další >"), page);
    auto* back = Button("Button7", QStringLiteral("< Předchozí"), page);
    auto* cancel = Button("Button4", QStringLiteral("Storno"), page);
    QHBoxLayout* buttons = TWidgets::RightRow({back, next, cancel});
    TWidgets::MarkPageDefault(next);
    // Tab runs back, next, cancel, in the order the row shows them.
    setTabOrder(back, next);
    setTabOrder(next, cancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(group, 1);
    body->addLayout(buttons);
    root->addLayout(body, 1);

    // The picker works on the book combo and the chapter list, so it is made once both exist.
    m_picker = std::make_unique<TChapterPicker>(m_cbKniha, m_listBox1);
    // Any change of book reloads the chapter list. Code that sets the index itself blocks this
    // signal and loads chapters only where it needs them.
    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    connect(next, &QPushButton::clicked, this, [this] { Step1Next(); });
    connect(back, &QPushButton::clicked, this, [this] { ShowPage(ProfilePage); });
    connect(cancel, &QPushButton::clicked, this, [this] { ShowPage(ProfilePage); });
    return page;
}

QWidget* TfrmNastaveniZkouseni::BuildStep2()
{
    const auto [page, root, header] = TWidgets::WizardPage(
        "Panel6", kTitle, {QStringLiteral("Krok 2 - vyberte nastavení pro výběr výrazů")}, this);
    auto* countLine = new QHBoxLayout;
    countLine->setContentsMargins(16, 0, 0, 0);
    countLine->addWidget(new QLabel(QStringLiteral("Aktuální počet výrazů ke zkoušení je"), header));
    m_lPocet = NamedLabel("lPocet", QStringLiteral("0"), header);
    QFont bold = m_lPocet->font();
    bold.setBold(true);
    m_lPocet->setFont(bold);
    countLine->addWidget(m_lPocet);
    countLine->addStretch();
    // The cast holds only while WizardPage gives the header a vertical box layout.
    static_cast<QVBoxLayout*>(header->layout())->addLayout(countLine);

    // Makes one range group and hands the new TRangeEdits and hint label back through the
    // reference parameters. names holds the from edit, from up-down, to edit and to up-down, in
    // that order.
    const auto rangeGroup = [&](const QString& title, const char* groupName, TRangeEdits*& range,
                                std::array<const char*, 4> names, QLabel*& hint, const char* hintName) {
        auto* group = new QGroupBox(title, page);
        group->setObjectName(QLatin1String(groupName));
        range = new TRangeEdits(names[0], names[1], names[2], names[3], kEditWidth, group);
        // The group title with "od" or "do" gives each edit its own accessible name.
        range->FromEdit()->setAccessibleName(title + QStringLiteral(" od"));
        range->ToEdit()->setAccessibleName(title + QStringLiteral(" do"));
        hint = NamedLabel(hintName, QString(), group);
        TWidgets::Grey(hint);
        QHBoxLayout* row = range->Row();
        row->addStretch();
        auto* layout = new QVBoxLayout(group);
        layout->addLayout(row);
        layout->addWidget(hint);
        return group;
    };
    auto* countGroup =
        rangeGroup(QStringLiteral("Počet předchozích zkoušení jednotlivých výrazů"), "GroupBox4",
                   m_countRange, {"ePOd", "udPOd", "ePDo", "udPDo"}, m_lRozmeziP, "lRozmeziP");
    auto* successGroup =
        rangeGroup(QStringLiteral("Procento úspěšnosti při zkoušení jednotlivých výrazů"), "GroupBox5",
                   m_successRange, {"eUOd", "udUOd", "eUDo", "udUDo"}, m_lRozmeziU, "lRozmeziU");

    m_rbA = new QRadioButton(QStringLiteral("A"), page);
    m_rbA->setObjectName(QStringLiteral("rbA"));
    m_rbNEBO = new QRadioButton(QStringLiteral("NEBO"), page);
    m_rbNEBO->setObjectName(QStringLiteral("rbNEBO"));
    // The ranges are joined with A (both must hold) until the user picks NEBO.
    m_rbA->setChecked(true);
    auto* join = new QHBoxLayout;
    join->addStretch();
    join->addWidget(m_rbA);
    join->addWidget(m_rbNEBO);
    join->addStretch();

    m_dates = new TDateRuleGroup(m_regional, page);

    auto* next = Button("Button8", QStringLiteral("Další >"), page);
    auto* back = Button("Button9", QStringLiteral("< Předchozí"), page);
    auto* cancel = Button("Button16", QStringLiteral("Storno"), page);
    QHBoxLayout* buttons = TWidgets::RightRow({back, next, cancel});
    TWidgets::MarkPageDefault(next);
    setTabOrder(back, next);
    setTabOrder(next, cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(countGroup);
    body->addLayout(join);
    body->addWidget(successGroup);
    body->addWidget(m_dates);
    body->addStretch();
    body->addLayout(buttons);
    root->addLayout(body, 1);

    connect(next, &QPushButton::clicked, this, [this] { Step2Next(); });
    connect(back, &QPushButton::clicked, this, [this] { ShowPage(Step1); });
    connect(cancel, &QPushButton::clicked, this, [this] { ShowPage(ProfilePage); });
    return page;
}

QWidget* TfrmNastaveniZkouseni::BuildStep3()
{
    const auto [page, root, header] = TWidgets::WizardPage(
        "Panel12", kTitle, {QStringLiteral("Krok 3 - zvolte počet výrazů ke zkoušení")}, this);

    auto* labelCount = new QLabel(QStringLiteral("Počet výrazů ke zkoušení"), page);
    m_ePocetVyrazu = NumberEdit("ePocetVyrazu", page);
    labelCount->setBuddy(m_ePocetVyrazu);
    m_upDown2 = new TUpDown("UpDown2", page);
    m_upDown2->SetRange(1, 1);
    m_upDown2->BindNumberEdit(m_ePocetVyrazu);
    m_lMaximum = NamedLabel("lMaximum", QStringLiteral("( maximálně 0 )"), page);
    m_lblAnswerField = NamedLabel("Label26", QStringLiteral("Jako odpověď použít políčko"), page);
    m_comboBox3 = new QComboBox(page);
    m_comboBox3->setObjectName(QStringLiteral("ComboBox3"));
    m_lblAnswerField->setBuddy(m_comboBox3);
    m_cbPoznamka = new QCheckBox(QStringLiteral("Zobrazovat poznámky u výrazů"), page);
    m_cbPoznamka->setObjectName(QStringLiteral("cbPoznamka"));
    m_cbPoznamka->setChecked(true);

    auto* form = new QGridLayout;
    form->addWidget(labelCount, 0, 0);
    form->addWidget(TUpDown::Beside(m_ePocetVyrazu, m_upDown2, page), 0, 1);
    form->addWidget(m_lMaximum, 0, 2);
    form->addWidget(m_lblAnswerField, 1, 0);
    form->addWidget(m_comboBox3, 1, 1, 1, 2);
    form->addWidget(m_cbPoznamka, 2, 0, 1, 3);
    form->setColumnStretch(2, 1);

    auto* start = Button("Button2", QStringLiteral("Zahájit zkoušení"), page);
    auto* dry = Button("Button14", QStringLiteral("Vyzkoušet nanečisto"), page);
    auto* note = NamedLabel("Label27",
                            QStringLiteral("Při zkoušení nanečisto se toto zkoušení nebude započítávat "
                                           "do statistik."),
                            page);
    TWidgets::Grey(note);
    note->setWordWrap(true);
    TWidgets::MarkPageDefault(start);
    auto* save = Button("Button13", QStringLiteral("Uložit nastavení"), page);
    auto* back = Button("Button12", QStringLiteral("< Předchozí"), page);
    auto* cancel = Button("bCancel", QStringLiteral("Storno"), page);

    auto* starts = new QGridLayout;
    starts->addWidget(start, 0, 0);
    starts->addWidget(dry, 1, 0);
    starts->addWidget(note, 1, 1);
    starts->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->addLayout(form);
    body->addSpacing(16);
    body->addLayout(starts);
    body->addStretch();
    body->addLayout(buttons);
    root->addLayout(body, 1);

    // m_bOK stays disabled until Step1Next accepts a book, so before that the start buttons only
    // record m_counted.
    const auto startWith = [this](bool counted) {
        m_counted = counted;
        if (m_bOK->isEnabled())
            m_bOK->click();
    };
    connect(start, &QPushButton::clicked, this, [startWith] { startWith(true); });
    connect(dry, &QPushButton::clicked, this, [startWith] { startWith(false); });
    connect(save, &QPushButton::clicked, this, [this] { SaveProfile(); });
    connect(back, &QPushButton::clicked, this, [this] { Step3Back(); });
    connect(cancel, &QPushButton::clicked, this, [this] { ShowPage(ProfilePage); });
    // Checked on leaving, like Edit2 on the profile page.
    m_ePocetVyrazu->installEventFilter(this);
    return page;
}

// Applies the page's default button, then puts focus on a fixed control of that page.
void TfrmNastaveniZkouseni::ShowPage(int page)
{
    m_pages->setCurrentIndex(page);
    TWidgets::ApplyPageDefault(m_pages->currentWidget());
    switch (page) {
    case ProfilePage:
        m_cbProfily->setFocus();
        break;
    case Step1:
        m_cbKniha->setFocus();
        break;
    case Step2:
        // The Next button is found by the object name given in BuildStep2, so both names must
        // match.
        m_pages->widget(Step2)->findChild<QPushButton*>(QStringLiteral("Button8"))->setFocus();
        break;
    case Step3:
        m_ePocetVyrazu->setFocus();
        break;
    }
}

// Escape with any modifier, and every other key, goes straight to TWizardDialog.
void TfrmNastaveniZkouseni::keyPressEvent(QKeyEvent* event)
{
    // Escape on a page of the wizard is its Storno (back to the profiles); on the profiles it closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && m_pages->currentIndex() != ProfilePage) {
        // Each wizard page holds one of these cancel buttons; the first one found and visible on
        // the current page is clicked.
        for (const char* name : {"Button4", "Button16", "bCancel"}) {
            auto* cancel = m_pages->currentWidget()->findChild<QPushButton*>(QLatin1String(name));
            if (cancel && cancel->isVisible()) {
                cancel->click();
                return;
            }
        }
    }
    TWizardDialog::keyPressEvent(event);
}

// Must run before each showing. It leaves no profile chosen, keeps the wizard's start off until
// Step1Next, sets the date text to today and returns to the profile page.
void TfrmNastaveniZkouseni::PrepareShow()
{
    // The profiles afresh, none chosen.
    m_profile.reset();
    m_profileBook.reset();
    // The names are read again from the profile file, with none chosen.
    ListProfiles({});
    const TProfileFiles files(m_settingsFolder, m_session.userNumber);
    // An unreadable profile file only brings a warning; the page still opens.
    if (!files.Readable())
        m_messages.Warning(QStringLiteral("Zkoušecí profily"),
                           QStringLiteral("Soubor zkoušecích profilů %1 nelze přečíst: není to textový soubor "
                                          "s profily.\nProgram jej ponechá beze změny; jeho profily nelze "
                                          "použít ani změnit.")
                               .arg(QDir::toNativeSeparators(files.IniPath())));
    m_mPopis->setPlainText(kNoProfileShown);
    m_lblProfileNote->setText(kNoProfileShown);
    SetProfileStartEnabled(false);
    m_speedButton3->setEnabled(false);

    // The wizard's start and its answer column stay off until Step1Next has checked a book.
    m_bOK->setEnabled(false);
    m_comboBox3->setEnabled(false);
    // The date of rule 2 starts as today, written in the regional form.
    m_dates->SetDateText(WriteDateText(m_clock.Today(), m_regional));
    m_lMaximum->setText(QStringLiteral("( maximálně 0 )"));
    m_picker->ClearChapters();
    // Books are read again only when the list has been marked as stale, as Step1Next does when a
    // book has gone.
    if (m_navigation.TakeMark(TReload::TestSettingsBooks))
        ReloadBooks();
    {
        // Choosing the first book with the signal blocked keeps BookChanged from loading chapters,
        // so the list cleared above stays empty until the user picks a book.
        const QSignalBlocker block(m_cbKniha);
        m_cbKniha->setCurrentIndex(0);
    }
    ShowPage(ProfilePage);
}

// On a data error the message is shown and the picker gets an empty list.
void TfrmNastaveniZkouseni::ReloadBooks()
{
    QList<TBookChoice> books;
    try {
        books = TTestSelection::VisibleBooks(m_store, m_session.userNumber);
    } catch (const TDataError&) {
        ShowDataError();
    }
    m_picker->SetBooks(books);
}

void TfrmNastaveniZkouseni::ShowDataError()
{
    m_messages.Error(kTitle,
                     QStringLiteral("Seznam knih a výrazů se nepodařilo načíst.\nUkončete všechny aplikace, "
                                    "které by mohly používat databázi, a zkuste to znovu."));
}

// On an error only the message is shown; the chapter list stays as the picker left it.
void TfrmNastaveniZkouseni::BookChanged()
{
    try {
        m_picker->LoadChapters(m_store);
    } catch (const TDataError&) {
        ShowDataError();
    }
}

// Step 1 passes only with a chapter chosen and its book still present. Each refusal keeps the
// wizard on step 1.
void TfrmNastaveniZkouseni::Step1Next()
{
    const QList<int> chosen = m_picker->ChosenChapters();
    if (chosen.isEmpty()) {
        m_messages.Information(
            QStringLiteral("Kapitoly ke zkoušení"),
            QStringLiteral("Nevybrali jste žádnou kapitolu ke zkoušení.\nVyberte alespoň jednu "
                           "kapitolu, nebo ukončete zkoušení stisknutím tlačítka Storno."));
        return;
    }
    // Dereferenced without a check: chosen chapters imply that the picker has a chosen book.
    const TBookChoice& choice = *m_picker->ChosenBook();
    TSelectionBounds bounds;
    try {
        // The book is read again because the list may be older than the book's row. Bounds then
        // runs on the table of the book's creator, idUser.
        m_book = TTestSelection::ActiveBook(m_store, choice.cislo);
        if (m_book)
            bounds = TTestSelection::Bounds(m_store, m_book->idUser, chosen);
    } catch (const TDataError&) {
        ShowDataError();
        return;
    }
    if (!m_book) {
        // Deleted or archived by another copy of the program since the list was read.
        TDataMessages::WarnBookGone(m_messages);
        // Marked so that the next PrepareShow reads the book list again.
        m_navigation.Mark(TReload::TestSettingsBooks);
        return;
    }

    // The choice of answer column is shown only for a book with prohodit set.
    m_lblAnswerField->setVisible(m_book->prohodit);
    m_comboBox3->setVisible(m_book->prohodit);
    FillAnswerColumns(m_comboBox3, *m_book);
    m_comboBox3->setEnabled(true);
    // From here on, the step-3 start buttons reach StartFromWizard.
    m_bOK->setEnabled(true);

    // The candidate set restarts from creator and chapters only; Step2Next adds the rest.
    m_candidates = {};
    m_candidates.creator = m_book->idUser;
    m_candidates.chapters = chosen;
    m_candidateCount = bounds.size;
    // When the chosen chapters hold no expression, the user stays on step 1 to choose others.
    if (bounds.size == 0) {
        m_messages.Information(
            QStringLiteral("Žádné výrazy ke zkoušení"),
            QStringLiteral("Ve vybraných kapitolách se nenacházejí žádné výrazy.\nVyberte jiné "
                           "kapitoly ke zkoušení, nebo ukončete zkoušením stisknutím tlačítka "
                           "Storno."));
        return;
    }

    // Each range is set before its values, and both pairs start at their full span, so step 2
    // first counts every expression. Example: success figures 20–90 give od 20 and do 90.
    m_countRange->SetRange(bounds.minCount, bounds.maxCount);
    m_countRange->SetValues(bounds.minCount, bounds.maxCount);
    m_successRange->SetRange(bounds.minSuccess, bounds.maxSuccess);
    m_successRange->SetValues(bounds.minSuccess, bounds.maxSuccess);
    m_lRozmeziU->setText(RangeHint(bounds.minSuccess, bounds.maxSuccess, QStringLiteral("%")));
    m_lRozmeziP->setText(RangeHint(bounds.minCount, bounds.maxCount, QString()));
    // Until step 2 narrows the set, the maximum and the shown count are the chapters' size.
    m_lMaximum->setText(QStringLiteral("( maximálně %1 )").arg(bounds.size));
    m_lPocet->setText(QString::number(bounds.size));
    ShowPage(Step2);
}

// Works on a copy, so m_candidates changes only when the count finds candidates.
void TfrmNastaveniZkouseni::Step2Next()
{
    TSelectionCriteria criteria = m_candidates;
    criteria.ranges = true;
    criteria.countFrom = m_countRange->From();
    criteria.countTo = m_countRange->To();
    // The wizard's count range always has an upper bound.
    criteria.countUnlimited = false;
    criteria.successFrom = m_successRange->From();
    criteria.successTo = m_successRange->To();
    criteria.both = m_rbA->isChecked();
    criteria.testedBy.reset();
    // Rule 0 leaves testedBy empty, so dates do not restrict. Rule 1 uses the chosen period
    // counted back from today; rule 2 uses the typed date.
    switch (m_dates->Rule()) {
    case 1:
        criteria.testedBy = PeriodBoundary(m_dates->Period(), m_clock.Today());
        break;
    case 2: {
        const QDate date = ReadDateText(m_dates->DateText(), m_regional);
        // An unreadable date keeps the user on step 2 with nothing changed.
        if (!date.isValid()) {
            m_messages.Information(
                QStringLiteral("Neplatné datum"),
                QStringLiteral("Nezadali jste platné datum.\nZkontrolujte, zda v datumu píšete "
                               "správné znaménko (tj. tečku nebo čárku)."));
            return;
        }
        criteria.testedBy = date;
        break;
    }
    default:
        break;
    }

    int size = 0;
    try {
        size = TTestSelection::Count(m_store, criteria);
    } catch (const TDataError&) {
        ShowDataError();
        return;
    }
    // No match also keeps step 2 open, with the previous set still in m_candidates.
    if (size == 0) {
        m_messages.Warning(
            QStringLiteral("Žádné výrazy"),
            QStringLiteral("Nastaveným parametrům neodpovídají žádné výrazy.\nNastavte jiné parametry "
                           "nebo ukončete zkoušení stisknutím tlačítka Storno."));
        return;
    }
    // The accepted set is kept twice: m_candidates for the start, and m_step2 for Step3Back.
    m_candidates = criteria;
    m_candidateCount = size;
    m_step2 = criteria;
    m_step2Count = size;
    m_lMaximum->setText(QStringLiteral("( maximálně %1 )").arg(size));
    // Step 3 offers 1 to size and starts at size, so by default every candidate is asked.
    m_upDown2->SetRange(1, size);
    m_upDown2->SetPosition(size);
    m_ePocetVyrazu->setText(QString::number(size));
    ShowPage(Step3);
}

// Restores the set and count of the last accepted step 2, then goes back to it.
void TfrmNastaveniZkouseni::Step3Back()
{
    m_candidates = m_step2;
    m_candidateCount = m_step2Count;
    ShowPage(Step2);
}

// With no book the number is 0, which ActiveBook refuses, so StartTest reports the book as gone.
void TfrmNastaveniZkouseni::StartFromWizard(bool counted)
{
    StartTest(m_candidates, m_book ? m_book->cislo : 0, m_candidateCount, m_ePocetVyrazu, counted);
}

// The common end of both starts: the count text is checked against size, the book is read again,
// temp is filled, and only then the settings go out. Each failure shows its message and leaves the
// dialog open.
void TfrmNastaveniZkouseni::StartTest(const TSelectionCriteria& criteria, int bookNumber, int size,
                                      QLineEdit* countEdit, bool counted)
{
    // CheckTestCount gives a count only for text that fits size; otherwise its title and text are
    // shown.
    const TTestCountCheck check = CheckTestCount(countEdit->text(), size);
    if (!check.Count) {
        m_messages.Information(check.Title, check.Text);
        return;
    }
    // The number actually asked, taken from the checked text.
    const int count = *check.Count;
    // The wizard's field holds what is asked, whichever page started the test.
    m_ePocetVyrazu->setText(QString::number(count));

    std::optional<TBookRow> book;
    try {
        book = TTestSelection::ActiveBook(m_store, bookNumber);
        // temp is filled only when the book still exists. Zero copied rows stop the start even if
        // the earlier count was higher, since the table may have changed in between.
        if (book && TTestSelection::FillTemp(m_store, criteria) == 0) {
            m_messages.Warning(
                QStringLiteral("Žádné výrazy"),
                QStringLiteral("Nastaveným parametrům neodpovídají žádné výrazy.\nNastavte jiné "
                               "parametry nebo ukončete zkoušení stisknutím tlačítka Storno."));
            return;
        }
    } catch (const TDataError&) {
        ShowDataError();
        return;
    }
    if (!book) {
        TDataMessages::WarnBookGone(m_messages);
        return;
    }

    // The book's own settings come first; the fields below come from this dialog.
    TTestSettings settings;
    settings.ApplyBook(*book);
    settings.user = m_session.userNumber;
    settings.chapters = criteria.chapters;
    // Answer column 0 for the first item or no choice, 1 for any later item.
    settings.direction = m_comboBox3->currentIndex() > 0 ? 1 : 0;
    settings.textOn = m_cbText_otazka->isChecked();
    settings.soundOn = m_cbZvuk->isChecked();
    settings.pictureOn = m_cbObrazek->isChecked();
    settings.notesOn = m_cbPoznamka->isChecked();
    settings.count = count;
    settings.counted = counted;
    // Hidden before the emit, so this dialog is out of sight when the test begins.
    hide();
    emit TestRequested(settings);
}

// Writes the value that ValidateNumberField settles on back into both the up-down and the edit. A
// disabled edit is skipped, and so is any FocusOut that arrives while its own message is open, so
// that message does not set off a second check.
void TfrmNastaveniZkouseni::ValidateOnLeave(QLineEdit* edit, TUpDown* upDown, const QString& label)
{
    if (m_validating || !edit->isEnabled())
        return;
    const TNumberFieldCheck check = ValidateNumberField(edit->text(), label, upDown->Position(),
                                                        upDown->Minimum(), upDown->Maximum(), kTitle);
    upDown->SetPosition(check.Value);
    edit->setText(QString::number(check.Value));
    if (check.HasMessage()) {
        m_validating = true;
        m_messages.Information(check.Title, check.Text);
        m_validating = false;
    }
}

// Only FocusOut of the two count edits is handled, and every event still goes on to TWizardDialog.
bool TfrmNastaveniZkouseni::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_ePocetVyrazu)
            ValidateOnLeave(m_ePocetVyrazu, m_upDown2, QStringLiteral("Počet výrazů ke zkoušení"));
        else if (watched == m_edit2)
            ValidateOnLeave(m_edit2, m_upDown1, QStringLiteral("Ke zkoušení vybrat"));
    }
    return TWizardDialog::eventFilter(watched, event);
}

// ----- The profile page -----

void TfrmNastaveniZkouseni::ListProfiles(const QString& choose)
{
    // The names come from the file each time and are sorted by Czech rules, ignoring case.
    m_profileNames = TProfileFiles(m_settingsFolder, m_session.userNumber).Names();
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(m_profileNames.begin(), m_profileNames.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // With signals blocked, refilling the combo fires nothing.
    const QSignalBlocker block(m_cbProfily);
    m_cbProfily->clear();
    m_cbProfily->addItems(m_profileNames);
    // An empty choose, or a name not in the list, gives index -1: no profile chosen.
    m_cbProfily->setCurrentIndex(choose.isEmpty() ? -1 : m_profileNames.indexOf(choose));
}

// The start buttons and the count controls of the profile page go on and off together.
void TfrmNastaveniZkouseni::SetProfileStartEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_bStartProfile, m_bDryRunProfile, m_lblSelectCount, m_edit2, m_upDown1})
        w->setEnabled(on);
}

// invalid must point to a flag; it is set only for rule 2 with an unreadable date. Any rule other
// than 1 or 2 gives no date.
std::optional<QDate> TfrmNastaveniZkouseni::ProfileDate(const TTestProfile& profile, bool* invalid) const
{
    *invalid = false;
    // A period out of range is clamped: 20 becomes 12, the end of last year, and -3 becomes 0,
    // yesterday.
    if (profile.vynechat == 1)
        return PeriodBoundary(std::clamp(profile.kdy, 0, PeriodCount - 1), m_clock.Today());
    if (profile.vynechat == 2) {
        const QDate date = ReadDateText(profile.dnu, m_regional);
        if (!date.isValid()) {
            *invalid = true;
            return std::nullopt;
        }
        return date;
    }
    return std::nullopt;
}

// Clears the loaded profile first, so every early return leaves StartFromProfile nothing to start.
void TfrmNastaveniZkouseni::LoadProfile()
{
    m_profile.reset();
    m_profileBook.reset();
    m_profileCount = 0;
    // An empty list turns off both starting and editing.
    if (m_cbProfily->count() == 0) {
        SetProfileStartEnabled(false);
        m_speedButton3->setEnabled(false);
        m_mPopis->setPlainText(kNoProfile);
        m_lblProfileNote->setText(kNoProfile);
        return;
    }
    const QString name = m_cbProfily->currentText();
    const TProfileFiles files(m_settingsFolder, m_session.userNumber);
    m_speedButton3->setEnabled(true);
    SetProfileStartEnabled(true);
    // A profile without a description shows a fixed note instead.
    m_mPopis->setPlainText(files.HasDescription(name)
                               ? files.ReadDescription(name).join(QLatin1Char('\n'))
                               : QStringLiteral("( nebyl nalezen žádný popis tohoto profilu )"));

    // The profile is read with today's date text passed along with its name.
    const TTestProfile profile = files.Read(name, WriteDateText(m_clock.Today(), m_regional));
    // Shows why the profile cannot start, turns off starting, and lets editable decide whether
    // editing stays on.
    const auto refuse = [this](const QString& text, bool editable) {
        m_lblProfileNote->setText(text);
        SetProfileStartEnabled(false);
        m_speedButton3->setEnabled(editable);
    };
    std::optional<TBookRow> book;
    try {
        book = TTestSelection::ActiveBook(m_store, profile.kniha);
    } catch (const TDataError&) {
        ShowDataError();
        refuse(QString(), false);
        return;
    }
    // A missing or archived book also turns off editing.
    if (!book) {
        refuse(QStringLiteral("Kniha tohoto profilu neexistuje, nebo je v archivu"), false);
        return;
    }
    FillAnswerColumns(m_comboBox3, *book);
    // The answer columns of the profile's book, with none chosen until StartFromProfile picks one.
    m_comboBox3->setCurrentIndex(-1);

    if (m_picker->RowOf(book->cislo) == 0) {
        // The book exists but this user no longer sees it (its owner stopped sharing it).
        refuse(QStringLiteral(
                   "Kniha tohoto profilu již není ve vašem seznamu knih, proto podle něj nelze zkoušet"),
               false);
        return;
    }
    bool invalidDate = false;
    // The criteria are built before the date is judged. An invalid date refuses the profile but
    // keeps editing on, so the date can be corrected.
    TSelectionCriteria c;
    c.creator = book->idUser;
    c.chapters = profile.kapitoly;
    c.ranges = true;
    c.successFrom = profile.uspesnostMin;
    c.successTo = profile.uspesnostMax;
    c.countFrom = profile.zkouseniMin;
    c.countTo = profile.zkouseniMax;
    c.countUnlimited = profile.zkouseniNeomezene;
    c.both = profile.podminka;
    c.testedBy = ProfileDate(profile, &invalidDate);
    c.text = profile.text;
    c.sound = profile.zvuk;
    c.picture = profile.obrazek;
    if (invalidDate) {
        refuse(QStringLiteral("Datum ") + profile.dnu +
                   QStringLiteral(" v tomto profilu není platné; opravte ho "
                                  "úpravou profilu"),
               true);
        return;
    }
    int count = 0;
    try {
        count = TTestSelection::Count(m_store, c);
    } catch (const TDataError&) {
        ShowDataError();
        refuse(QString(), true);
        return;
    }
    // Only a profile whose count succeeded is stored for starting.
    m_profile = profile;
    m_profileBook = book;
    m_profileCandidates = c;
    m_profileCount = count;
    m_lblProfileNote->setText(ProfileCountText(count));
    // A profile with no candidates is shown but cannot start.
    if (count == 0)
        SetProfileStartEnabled(false);
    // The minimum of 1 keeps the range valid even for 0 candidates. By default every candidate is
    // asked.
    m_upDown1->SetRange(1, std::max(1, count));
    m_upDown1->SetPosition(count);
    m_edit2->setText(QString::number(count));
}

void TfrmNastaveniZkouseni::StartFromProfile(bool counted)
{
    // Nothing happens unless LoadProfile stored a profile and its book.
    if (!m_profile || !m_profileBook)
        return;
    // The wizard shows the profile's book, chapters and question forms.
    {
        // The signal is blocked and BookChanged is called once by hand, so the chapters are loaded
        // before the profile's chapters are selected.
        const QSignalBlocker block(m_cbKniha);
        m_cbKniha->setCurrentIndex(m_picker->RowOf(m_profileBook->cislo));
    }
    BookChanged();
    m_picker->SelectChapters(m_profile->kapitoly);
    m_cbText_otazka->setChecked(m_profile->text);
    m_cbZvuk->setChecked(m_profile->zvuk);
    m_cbObrazek->setChecked(m_profile->obrazek);
    m_cbPoznamka->setChecked(m_profile->poznamka);
    // The second answer column is chosen only when the profile asks for it and the combo offers
    // it.
    m_comboBox3->setCurrentIndex(m_profile->odpoved > 0 && m_comboBox3->count() > 1 ? 1 : 0);
    // The wizard's count field shows the profile's number; StartTest still checks the text of
    // Edit2.
    m_ePocetVyrazu->setText(m_edit2->text());
    m_counted = counted;
    // The profile's stored criteria and count are used, not the wizard's.
    StartTest(m_profileCandidates, m_profileBook->cislo, m_profileCount, m_edit2, counted);
}

void TfrmNastaveniZkouseni::DeleteProfile()
{
    // Without a chosen profile there is nothing to erase.
    if (m_cbProfily->currentIndex() < 0)
        return;
    const QString name = m_cbProfily->currentText();
    // A failed erase leaves the list and the choice unchanged.
    if (!TProfileFiles(m_settingsFolder, m_session.userNumber).Erase(name)) {
        m_messages.Error(
            QStringLiteral("Vymazání profilu"),
            QStringLiteral("Profil se nepodařilo vymazat, soubor s profily nelze zapsat.\nZkontrolujte, "
                           "zda je adresář settings přístupný, a zkuste to znovu."));
        return;
    }
    m_profileNames.removeOne(name);
    ListProfiles({});
    // After an erase the first remaining profile is chosen; setCurrentIndex fires no activated, so
    // LoadProfile is called here.
    m_cbProfily->setCurrentIndex(m_cbProfily->count() > 0 ? 0 : -1);
    LoadProfile();
}

// The editor returns the saved name, or an empty one when nothing was saved. The new profile is
// then chosen and loaded.
void TfrmNastaveniZkouseni::AddProfile()
{
    if (!m_profileEditor)
        return;
    const QString name =
        m_profileEditor->OpenForAdd(m_settingsFolder, m_session.userNumber, m_picker->Books());
    if (name.isEmpty())
        return;
    ListProfiles(name);
    LoadProfile();
}

// Works on the chosen profile, then chooses and loads the profile under the name the editor
// returns.
void TfrmNastaveniZkouseni::EditProfile()
{
    if (!m_profileEditor || m_cbProfily->currentIndex() < 0)
        return;
    const QString name = m_profileEditor->OpenForEdit(m_settingsFolder, m_session.userNumber,
                                                      m_picker->Books(), m_cbProfily->currentText());
    if (name.isEmpty())
        return;
    ListProfiles(name);
    LoadProfile();
}

void TfrmNastaveniZkouseni::SaveProfile()
{
    if (!m_saveDialog)
        return;
    const TProfileFiles files(m_settingsFolder, m_session.userNumber);
    QString name;
    QStringList description;
    // Ask fills in the name and description; false ends without saving.
    if (!m_saveDialog->Ask(files, name, description))
        return;
    if (!SaveProfileFromWizard(name, description))
        m_messages.Error(
            QStringLiteral("Uložení profilu"),
            QStringLiteral("Zkoušecí profil se nepodařilo uložit, soubor s profily nelze zapsat.\n"
                           "Zkontrolujte, zda je adresář settings přístupný, a zkuste to znovu."));
}

// Writes the description first, then the profile; if either write fails the result is false.
bool TfrmNastaveniZkouseni::SaveProfileFromWizard(const QString& name, const QStringList& description)
{
    TProfileFiles files(m_settingsFolder, m_session.userNumber);
    // The wizard's own controls: its chapters, both ranges, the join, the date rule, the answer
    // column and the notes box.
    const TProfileControls controls{m_picker.get(), m_countRange, m_successRange, m_rbA,
                                    m_dates,        m_comboBox3,  m_cbPoznamka};
    // The wizard's count range always has its upper bound.
    const TTestProfile p = controls.Profile(m_book ? m_book->cislo : 0, false);
    if (!files.WriteDescription(name, description) || !files.Write(name, p))
        return false;
    // Listed, not chosen; the wizard stays on its page.
    const QString chosen = m_cbProfily->currentIndex() >= 0 ? m_cbProfily->currentText() : QString();
    ListProfiles(chosen);
    return true;
}
