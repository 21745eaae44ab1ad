/*
 * A modal dialog that adds or edits a test profile: its name, description, book and chapters, the
 * ranges of earlier test counts and success percentage joined by A or NEBO, a date rule, the
 * answer column and the notes flag. OpenForAdd and OpenForEdit first bring every control to its
 * defaults through Reset; editing then fills the controls from the stored profile. Both end in
 * Run, which points m_files at a TProfileFiles for the settings folder and user while exec runs.
 * Accept validates through Check, writes the description and the profile, and records the name
 * that Run returns. Choosing another book reloads its chapters and answer columns.
 */
#include "testing/TfrmPridatProfil.h"

#include "data/TDataError.h"
#include "data/TDateText.h"
#include "data/TProfileFiles.h"
#include "platform/TClock.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"
#include "testing/TChapterPicker.h"
#include "testing/TDateRuleGroup.h"
#include "testing/TProfileControls.h"
#include "testing/TRangeEdits.h"
#include "widgets/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Run sets the caption again on every opening.
const QString kCaption = QStringLiteral("Přidat profil");

// The width in pixels given to the boxes of both ranges.
constexpr int kEditWidth = 56;

// Makes the grey hint labels shown under the two ranges.
QLabel* Grey(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TWidgets::Grey(label);
    return label;
}

} // namespace

// The controls are laid out top to bottom, and the Tab order follows that layout order.
TfrmPridatProfil::TfrmPridatProfil(TDataStore& store, TMessageService& messages, const TClock& clock,
                                   const TRegionalSettings& regional, QWidget* parent)
    : QDialog(parent), m_store(store), m_messages(messages), m_clock(clock), m_regional(regional)
{
    setObjectName(QStringLiteral("frmPridatProfil"));
    setWindowTitle(kCaption);
    setModal(true);

    m_eNazev = new QLineEdit(this);
    m_eNazev->setObjectName(QStringLiteral("eNazev"));
    auto* nameLabel = new QLabel(QStringLiteral("Název profilu"), this);
    nameLabel->setBuddy(m_eNazev);
    m_mPopis = new QPlainTextEdit(this);
    m_mPopis->setObjectName(QStringLiteral("mPopis"));
    m_mPopis->setMaximumHeight(70);
    m_mPopis->setTabChangesFocus(true);
    auto* descriptionLabel = new QLabel(QStringLiteral("Popis"), this);
    descriptionLabel->setBuddy(m_mPopis);

    m_comboBox3 = new QComboBox(this);
    m_comboBox3->setObjectName(QStringLiteral("ComboBox3"));
    auto* answerLabel = new QLabel(QStringLiteral("Jako odpověď použít sloupec"), this);
    answerLabel->setBuddy(m_comboBox3);
    m_cbPoznamka = new QCheckBox(QStringLiteral("Zobrazovat poznámky u výrazů"), this);
    m_cbPoznamka->setObjectName(QStringLiteral("cbPoznamka"));

    m_bOK = new QPushButton(QStringLiteral("OK"), this);
    m_bOK->setObjectName(QStringLiteral("bOK"));
    // OK is the default button, so Enter presses it from any field. Auto-default is off on both
    // buttons, so focusing Storno does not take the default role away from OK.
    m_bOK->setAutoDefault(false);
    m_bOK->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("bStorno"));
    storno->setAutoDefault(false);

    auto* form = new QGridLayout;
    form->addWidget(nameLabel, 0, 0);
    form->addWidget(m_eNazev, 0, 1);
    form->addWidget(descriptionLabel, 1, 0, Qt::AlignTop);
    form->addWidget(m_mPopis, 1, 1);
    auto* answer = new QHBoxLayout;
    answer->addWidget(answerLabel);
    answer->addWidget(m_comboBox3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_bOK);
    buttons->addWidget(storno);

    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(BuildBookGroup());
    root->addWidget(BuildRanges());
    m_dates = new TDateRuleGroup(m_regional, this);
    root->addWidget(m_dates);
    root->addLayout(answer);
    root->addWidget(m_cbPoznamka);
    root->addLayout(buttons);
    resize(520, 640);
    // Tab from the name down to OK and Storno.
    TWidgets::TabInLayoutOrder(this);

    // OK goes through Accept rather than straight to accept, so the dialog closes only after the
    // checks pass and the files are written.
    connect(m_bOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPridatProfil::~TfrmPridatProfil() = default;

QWidget* TfrmPridatProfil::BuildBookGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kniha"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_cbKniha = new QComboBox(group);
    m_cbKniha->setObjectName(QStringLiteral("cbKniha"));
    m_cbKniha->setAccessibleName(group->title());
    // Extended selection lets several chapters be picked, and Check requires at least one.
    m_listBox1 = new QListWidget(group);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listBox1->setMaximumHeight(110);
    auto* chaptersLabel = new QLabel(QStringLiteral("Kapitoly"), group);
    chaptersLabel->setBuddy(m_listBox1);
    QVBoxLayout* selection = ChapterSelectionButtons(m_listBox1, "SpeedButton1", "SpeedButton2",
                                                     QStringLiteral("Zrušit výběr kapitol"), group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_cbKniha, 0, 0, 1, 3);
    layout->addWidget(chaptersLabel, 1, 0, Qt::AlignTop);
    layout->addWidget(m_listBox1, 1, 1);
    layout->addLayout(selection, 1, 2);

    // The picker must exist before the signal is connected, because BookChanged works through it.
    m_picker = std::make_unique<TChapterPicker>(m_cbKniha, m_listBox1);
    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    return group;
}

QWidget* TfrmPridatProfil::BuildRanges()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    const QString countTitle = QStringLiteral("Počet předchozích zkoušení jednotlivých výrazů");
    layout->addWidget(new QLabel(countTitle, box));
    // The strings are the object names of the from and to boxes and their up-down buttons.
    m_countRange = new TRangeEdits("ePOd", "udPOd", "ePDo", "udPDo", kEditWidth, box);
    m_cbNeomezene = new QCheckBox(QStringLiteral("Neomezeně"), box);
    m_cbNeomezene->setObjectName(QStringLiteral("cbNeomezene"));
    QHBoxLayout* countRow = m_countRange->Row();
    countRow->addWidget(m_cbNeomezene);
    countRow->addStretch();
    layout->addLayout(countRow);
    layout->addWidget(Grey(QStringLiteral("Hodnoty mohou být v rozmezí od 0 do 1000"), box));

    m_rbA = new QRadioButton(QStringLiteral("A"), box);
    m_rbA->setObjectName(QStringLiteral("rbA"));
    m_rbNEBO = new QRadioButton(QStringLiteral("NEBO"), box);
    m_rbNEBO->setObjectName(QStringLiteral("rbNEBO"));
    auto* join = new QHBoxLayout;
    join->addStretch();
    join->addWidget(m_rbA);
    join->addWidget(m_rbNEBO);
    join->addStretch();
    layout->addLayout(join);

    const QString successTitle = QStringLiteral("Procento úspěšnosti při zkoušení jednotlivých výrazů");
    layout->addWidget(new QLabel(successTitle, box));
    m_successRange = new TRangeEdits("eUOd", "udUOd", "eUDo", "udUDo", kEditWidth, box);
    QHBoxLayout* successRow = m_successRange->Row();
    successRow->addStretch();
    layout->addLayout(successRow);
    layout->addWidget(Grey(QStringLiteral("Hodnoty mohou být v rozmezí od 0% do 100%."), box));

    // Each box of a range is named by its group and its own label ("od", "do").
    m_countRange->FromEdit()->setAccessibleName(countTitle + QStringLiteral(" od"));
    m_countRange->ToEdit()->setAccessibleName(countTitle + QStringLiteral(" do"));
    m_successRange->FromEdit()->setAccessibleName(successTitle + QStringLiteral(" od"));
    m_successRange->ToEdit()->setAccessibleName(successTitle + QStringLiteral(" do"));
    // Counts may run from 0 to 1000 and percentages from 0 to 100, as the grey hints say.
    m_countRange->SetRange(0, 1000);
    m_successRange->SetRange(0, 100);
    connect(m_cbNeomezene, &QCheckBox::toggled, this, [this] { UnlimitedChanged(); });
    return box;
}

// Puts the defaults in place. The count range becomes 0 to 20 and the success range 0 to 100. The
// count is unlimited, so its upper box is disabled. The join is A, the date rule and period are 0,
// the date is today in regional format and notes are shown.
void TfrmPridatProfil::Reset(const QList<TBookChoice>& books)
{
    m_eNazev->clear();
    m_mPopis->clear();
    m_picker->SetBooks(books);
    m_picker->ClearChapters();
    m_comboBox3->clear();
    {
        // The blocker keeps UnlimitedChanged from running before crossing is allowed and the
        // values are set. It is called once, explicitly, after them.
        const QSignalBlocker block(m_cbNeomezene);
        m_cbNeomezene->setChecked(true);
    }
    m_countRange->SetCrossingAllowed(true);
    m_countRange->SetValues(0, 20);
    m_successRange->SetValues(0, 100);
    UnlimitedChanged();
    m_rbA->setChecked(true);
    m_dates->SetRule(0);
    m_dates->SetPeriod(0);
    m_dates->SetDateText(WriteDateText(m_clock.Today(), m_regional));
    m_cbPoznamka->setChecked(true);
}

QString TfrmPridatProfil::OpenForAdd(const QString& settingsFolder, int user, const QList<TBookChoice>& books)
{
    // With m_edit false, Check treats any existing profile of the same name as a duplicate.
    m_edit = false;
    m_editedName.clear();
    Reset(books);
    m_eNazev->setFocus();
    return Run(settingsFolder, user);
}

QString TfrmPridatProfil::OpenForEdit(const QString& settingsFolder, int user,
                                      const QList<TBookChoice>& books, const QString& name)
{
    m_edit = true;
    // m_editedName lets Check accept the profile's own name and lets Accept erase the old section
    // after a rename.
    m_editedName = name;
    Reset(books);
    TProfileFiles files(settingsFolder, user);
    const TTestProfile p = files.Read(name, WriteDateText(m_clock.Today(), m_regional));
    m_eNazev->setText(name);
    if (files.HasDescription(name))
        m_mPopis->setPlainText(files.ReadDescription(name).join(QLatin1Char('\n')));
    // Row 0 is the entry that is not a book. Setting the row fires BookChanged, which loads the
    // chapters and answer columns. That must happen before SelectChapters and the choice of answer
    // column below.
    if (const int row = m_picker->RowOf(p.kniha); row > 0)
        m_cbKniha->setCurrentIndex(row);
    m_picker->SelectChapters(p.kapitoly);
    {
        const QSignalBlocker block(m_cbNeomezene);
        m_cbNeomezene->setChecked(p.zkouseniNeomezene);
    }
    m_countRange->SetCrossingAllowed(p.zkouseniNeomezene);
    m_countRange->SetValues(p.zkouseniMin, p.zkouseniMax);
    m_successRange->SetValues(p.uspesnostMin, p.uspesnostMax);
    UnlimitedChanged();
    (p.podminka ? m_rbA : m_rbNEBO)->setChecked(true);
    m_dates->SetRule(p.vynechat);
    m_dates->SetPeriod(p.kdy);
    m_dates->SetDateText(p.dnu);
    m_cbPoznamka->setChecked(p.poznamka);
    if (m_comboBox3->count() > 0)
        m_comboBox3->setCurrentIndex(p.odpoved > 0 && m_comboBox3->count() > 1 ? 1 : 0);
    m_bOK->setFocus();
    return Run(settingsFolder, user);
}

// The TProfileFiles lives only on this stack frame, so m_files is valid only while exec runs;
// Check and Accept use it then. The result is empty when the dialog was cancelled.
QString TfrmPridatProfil::Run(const QString& settingsFolder, int user)
{
    TProfileFiles files(settingsFolder, user);
    m_files = &files;
    m_savedName.clear();
    setWindowTitle(kCaption);
    exec();
    m_files = nullptr;
    return m_savedName;
}

// Chapters and answer columns are cleared first, so nothing from the previous book remains. With
// no book chosen, both stay empty.
void TfrmPridatProfil::BookChanged()
{
    m_picker->ClearChapters();
    m_comboBox3->clear();
    const TBookChoice* choice = m_picker->ChosenBook();
    if (!choice)
        return;
    std::optional<TBookRow> book;
    try {
        m_picker->LoadChapters(m_store);
        book = TTestSelection::ActiveBook(m_store, choice->cislo);
    } catch (const TDataError&) {
        m_picker->ClearChapters();
    }
    if (book)
        FillAnswerColumns(m_comboBox3, *book);
}

// When the count is unlimited, the upper bound's label, box and up-down are disabled and crossing
// is allowed. LowerFromToTo runs before the crossing rule changes.
void TfrmPridatProfil::UnlimitedChanged()
{
    const bool unlimited = m_cbNeomezene->isChecked();
    m_countRange->LowerFromToTo();
    m_countRange->SetCrossingAllowed(unlimited);
    for (QWidget* w : std::initializer_list<QWidget*>{m_countRange->ToLabel(), m_countRange->ToEdit(),
                                                      m_countRange->ToUpDown()})
        w->setEnabled(!unlimited);
}

// The checks run in a fixed order: name, book, chapters, forbidden characters, duplicate name,
// then date. The first one that fails shows a single message and returns false.
bool TfrmPridatProfil::Check()
{
    const QString name = m_eNazev->text().trimmed();
    if (name.isEmpty()) {
        m_messages.Information(
            QStringLiteral("Název profilu"),
            m_edit ? QStringLiteral("Nevyplnili jste název profilu.\nZadejte název; pokud nechcete "
                                    "nic měnit, stiskněte na formuláři tlačítko Storno.")
                   : QStringLiteral("Nevyplnili jste název profilu.\nZadejte název; pokud nechcete "
                                    "přidat profil, stiskněte na formuláři tlačítko Storno."));
        return false;
    }
    if (m_cbKniha->currentIndex() < 1) {
        m_messages.Information(
            QStringLiteral("Kniha pro profil"),
            QStringLiteral("Neurčili jste knihu pro tento profil.\nVyberte knihu ze seznamu."));
        return false;
    }
    if (m_listBox1->selectedItems().isEmpty()) {
        m_messages.Information(
            QStringLiteral("Kapitoly pro profil"),
            QStringLiteral("Neurčili jste kapitoly pro tento profil.\nVyberte ze seznamu jednu nebo "
                           "více kapitol."));
        return false;
    }
    if (TProfileFiles::HasForbiddenCharacter(name)) {
        m_messages.Information(QStringLiteral("Chybné znaky"),
                               QStringLiteral("V názvu profilu nelze použít tyto znaky ") +
                                   TProfileFiles::ForbiddenCharacterList());
        return false;
    }
    // While editing, a name that differs only in case counts as the profile itself. For example,
    // renaming "Slovíčka" to "slovíčka" is not reported as a duplicate.
    const bool itself = m_edit && name.compare(m_editedName, Qt::CaseInsensitive) == 0;
    if (!itself && m_files->Exists(name)) {
        m_messages.Information(
            QStringLiteral("Duplicitní profil"),
            QStringLiteral("Profil s tímto názvem již existuje.\nZadejte jiný název profilu."));
        return false;
    }
    // The date text is checked only under rule 2.
    if (m_dates->Rule() == 2 && !ReadDateText(m_dates->DateText(), m_regional).isValid()) {
        m_messages.Information(
            QStringLiteral("Neplatné datum"),
            QStringLiteral("Nezadali jste platné datum.\nZkontrolujte, zda v datumu píšete správné "
                           "znaménko (tj. tečku nebo čárku)."));
        return false;
    }
    return true;
}

void TfrmPridatProfil::Accept()
{
    if (!Check())
        return;
    const QString name = m_eNazev->text().trimmed();
    const TProfileControls controls{m_picker.get(), m_countRange, m_successRange, m_rbA,
                                    m_dates,        m_comboBox3,  m_cbPoznamka};
    // ChosenBook is dereferenced directly because Check has already required a book row.
    const TTestProfile p = controls.Profile(m_picker->ChosenBook()->cislo, m_cbNeomezene->isChecked());

    // On a failed write, the error is shown and the dialog stays open with its contents.
    const auto failed = [this] {
        m_messages.Error(
            QStringLiteral("Uložení profilu"),
            QStringLiteral("Zkoušecí profil se nepodařilo uložit, soubor s profily nelze zapsat.\n"
                           "Zkontrolujte, zda je adresář settings přístupný, a zkuste to znovu."));
    };
    // The description is written first, so a failure here leaves the profile section untouched.
    if (!m_files->WriteDescription(name, m_mPopis->toPlainText().split(QLatin1Char('\n'))))
        return failed();
    const bool renamed = m_edit && name != m_editedName;
    // A new spelling of the same name replaces the section; a new name is written before the old one goes.
    if (renamed && name.compare(m_editedName, Qt::CaseInsensitive) == 0 && !m_files->Erase(m_editedName))
        return failed();
    if (!m_files->Write(name, p))
        return failed();
    if (renamed && name.compare(m_editedName, Qt::CaseInsensitive) != 0)
        m_files->Erase(m_editedName);
    // The name is recorded only after a successful write, so Run returns it only in that case.
    m_savedName = name;
    accept();
}
