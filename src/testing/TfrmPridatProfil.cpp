#include "testing/TfrmPridatProfil.h"

#include "data/TDataError.h"
#include "data/TDateText.h"
#include "data/TProfileFiles.h"
#include "platform/TClock.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"
#include "testing/TPeriodBoundary.h"
#include "testing/TRangeEdits.h"
#include "widgets/TUpDown.h"

#include <QButtonGroup>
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

const QString kCaption = QStringLiteral("Přidat profil");

QLineEdit* NumberEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(56);
    return edit;
}

QWidget* WithUpDown(QLineEdit* edit, TUpDown* upDown, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit);
    row->addWidget(upDown);
    return box;
}

QLabel* Grey(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: gray"));
    return label;
}

} // namespace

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
    m_bOK->setAutoDefault(false);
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
    root->addWidget(BuildDates());
    root->addLayout(answer);
    root->addWidget(m_cbPoznamka);
    root->addLayout(buttons);
    resize(520, 640);

    connect(m_bOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmPridatProfil::BuildBookGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kniha"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_cbKniha = new QComboBox(group);
    m_cbKniha->setObjectName(QStringLiteral("cbKniha"));
    m_cbKniha->setAccessibleName(group->title());
    m_listBox1 = new QListWidget(group);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listBox1->setMaximumHeight(110);
    auto* chaptersLabel = new QLabel(QStringLiteral("Kapitoly"), group);
    chaptersLabel->setBuddy(m_listBox1);
    auto* all = TWidgets::IconButton("SpeedButton1", QStringLiteral("Vybrat všechny kapitoly"),
                                     style()->standardIcon(QStyle::SP_DialogYesButton), group);
    auto* none = TWidgets::IconButton("SpeedButton2", QStringLiteral("Zrušit výběr kapitol"),
                                      style()->standardIcon(QStyle::SP_DialogNoButton), group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_cbKniha, 0, 0, 1, 3);
    layout->addWidget(chaptersLabel, 1, 0, Qt::AlignTop);
    layout->addWidget(m_listBox1, 1, 1);
    auto* selection = new QVBoxLayout;
    selection->addWidget(all);
    selection->addWidget(none);
    selection->addStretch();
    layout->addLayout(selection, 1, 2);

    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    connect(all, &QToolButton::clicked, m_listBox1, &QListWidget::selectAll);
    connect(none, &QToolButton::clicked, m_listBox1, &QListWidget::clearSelection);
    return group;
}

QWidget* TfrmPridatProfil::BuildRanges()
{
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    const QString countTitle = QStringLiteral("Počet předchozích zkoušení jednotlivých výrazů");
    layout->addWidget(new QLabel(countTitle, box), 0, 0, 1, 6);
    m_ePOd = NumberEdit("ePOd", box);
    m_udPOd = new TUpDown("udPOd", box);
    m_ePDo = NumberEdit("ePDo", box);
    m_udPDo = new TUpDown("udPDo", box);
    auto* od = new QLabel(QStringLiteral("od"), box);
    od->setBuddy(m_ePOd);
    m_labelPDo = new QLabel(QStringLiteral("do"), box);
    m_labelPDo->setBuddy(m_ePDo);
    m_cbNeomezene = new QCheckBox(QStringLiteral("Neomezeně"), box);
    m_cbNeomezene->setObjectName(QStringLiteral("cbNeomezene"));
    layout->addWidget(od, 1, 0);
    layout->addWidget(WithUpDown(m_ePOd, m_udPOd, box), 1, 1);
    layout->addWidget(m_labelPDo, 1, 2);
    layout->addWidget(WithUpDown(m_ePDo, m_udPDo, box), 1, 3);
    layout->addWidget(m_cbNeomezene, 1, 4);
    layout->addWidget(Grey(QStringLiteral("Hodnoty mohou být v rozmezí od 0 do 1000"), box), 2, 0, 1, 6);

    m_rbA = new QRadioButton(QStringLiteral("A"), box);
    m_rbA->setObjectName(QStringLiteral("rbA"));
    m_rbNEBO = new QRadioButton(QStringLiteral("NEBO"), box);
    m_rbNEBO->setObjectName(QStringLiteral("rbNEBO"));
    auto* join = new QHBoxLayout;
    join->addStretch();
    join->addWidget(m_rbA);
    join->addWidget(m_rbNEBO);
    join->addStretch();
    layout->addLayout(join, 3, 0, 1, 6);

    const QString successTitle = QStringLiteral("Procento úspěšnosti při zkoušení jednotlivých výrazů");
    layout->addWidget(new QLabel(successTitle, box), 4, 0, 1, 6);
    m_eUOd = NumberEdit("eUOd", box);
    m_udUOd = new TUpDown("udUOd", box);
    m_eUDo = NumberEdit("eUDo", box);
    m_udUDo = new TUpDown("udUDo", box);
    auto* uod = new QLabel(QStringLiteral("od"), box);
    uod->setBuddy(m_eUOd);
    auto* udo = new QLabel(QStringLiteral("do"), box);
    udo->setBuddy(m_eUDo);
    layout->addWidget(uod, 5, 0);
    layout->addWidget(WithUpDown(m_eUOd, m_udUOd, box), 5, 1);
    layout->addWidget(udo, 5, 2);
    layout->addWidget(WithUpDown(m_eUDo, m_udUDo, box), 5, 3);
    layout->addWidget(Grey(QStringLiteral("Hodnoty mohou být v rozmezí od 0% do 100%."), box), 6, 0, 1, 6);
    layout->setColumnStretch(5, 1);

    for (QLineEdit* edit : {m_ePOd, m_ePDo})
        edit->setAccessibleName(countTitle);
    for (QLineEdit* edit : {m_eUOd, m_eUDo})
        edit->setAccessibleName(successTitle);
    m_countRange = new TRangeEdits(m_ePOd, m_udPOd, m_ePDo, m_udPDo, this);
    m_successRange = new TRangeEdits(m_eUOd, m_udUOd, m_eUDo, m_udUDo, this);
    m_countRange->SetRange(0, 1000);
    m_successRange->SetRange(0, 100);
    connect(m_cbNeomezene, &QCheckBox::toggled, this, [this] { UnlimitedChanged(); });
    return box;
}

QWidget* TfrmPridatProfil::BuildDates()
{
    auto* group = new QGroupBox(QStringLiteral("Datum zkoušení"), this);
    group->setObjectName(QStringLiteral("rgDatum"));
    m_rgDatum = new QButtonGroup(group);
    const QStringList items{QStringLiteral("zahrnout všechny vybrané výrazy"),
                            QStringLiteral("vynechat výrazy, které byly zkoušeny"),
                            QStringLiteral("vynechat výrazy, které byly zkoušeny po datu")};
    auto* layout = new QGridLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], group);
        item->setObjectName(QStringLiteral("rgDatum_%1").arg(i));
        m_rgDatum->addButton(item, i);
        layout->addWidget(item, i, 0);
    }
    m_cbData = new QComboBox(group);
    m_cbData->setObjectName(QStringLiteral("cbData"));
    m_cbData->addItems(PeriodItems());
    m_cbData->setAccessibleName(items[1]);
    m_edit1 = new QLineEdit(group);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setFixedWidth(100);
    m_edit1->setAccessibleName(items[2]);
    m_udDny = new TUpDown("udDny", group);
    m_udDny->setAccessibleName(items[2]);
    m_udDny->WatchArrowKeys(m_edit1);
    layout->addWidget(m_cbData, 1, 1);
    layout->addWidget(WithUpDown(m_edit1, m_udDny, group), 2, 1);
    connect(m_rgDatum, &QButtonGroup::idClicked, this, [this] { DateRuleChanged(); });
    connect(m_udDny, &TUpDown::StepRequested, this,
            [this](int days) { m_edit1->setText(MoveDateText(m_edit1->text(), days, m_regional)); });
    return group;
}

void TfrmPridatProfil::Reset(const QList<TBookChoice>& books)
{
    m_books = books;
    m_eNazev->clear();
    m_mPopis->clear();
    {
        const QSignalBlocker block(m_cbKniha);
        m_cbKniha->clear();
        m_cbKniha->addItem(QStringLiteral("< Vyberte knihu ze seznamu >"));
        for (const TBookChoice& book : m_books)
            m_cbKniha->addItem(book.title);
        m_cbKniha->setCurrentIndex(0);
    }
    m_chapters.clear();
    m_listBox1->clear();
    m_comboBox3->clear();
    {
        const QSignalBlocker block(m_cbNeomezene);
        m_cbNeomezene->setChecked(true);
    }
    m_countRange->SetCrossingAllowed(true);
    m_countRange->SetValues(0, 20);
    m_successRange->SetValues(0, 100);
    UnlimitedChanged();
    m_rbA->setChecked(true);
    m_rgDatum->button(0)->setChecked(true);
    m_cbData->setCurrentIndex(0);
    m_edit1->setText(WriteDateText(m_clock.Today(), m_regional));
    DateRuleChanged();
    m_cbPoznamka->setChecked(true);
}

QString TfrmPridatProfil::OpenForAdd(const QString& settingsFolder, int user, const QList<TBookChoice>& books)
{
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
    m_editedName = name;
    Reset(books);
    TProfileFiles files(settingsFolder, user);
    const TTestProfile p = files.Read(name, WriteDateText(m_clock.Today(), m_regional));
    m_eNazev->setText(name);
    if (files.HasDescription(name))
        m_mPopis->setPlainText(files.ReadDescription(name).join(QLatin1Char('\n')));
    const auto book = std::find_if(m_books.begin(), m_books.end(),
                                   [&](const TBookChoice& b) { return b.cislo == p.kniha; });
    if (book != m_books.end())
        m_cbKniha->setCurrentIndex(int(book - m_books.begin()) + 1);
    m_listBox1->clearSelection();
    for (int i = 0; i < m_chapters.size(); ++i)
        m_listBox1->item(i)->setSelected(p.kapitoly.contains(m_chapters[i].cislo));
    {
        const QSignalBlocker block(m_cbNeomezene);
        m_cbNeomezene->setChecked(p.zkouseniNeomezene);
    }
    m_countRange->SetCrossingAllowed(p.zkouseniNeomezene);
    m_countRange->SetValues(p.zkouseniMin, p.zkouseniMax);
    m_successRange->SetValues(p.uspesnostMin, p.uspesnostMax);
    UnlimitedChanged();
    (p.podminka ? m_rbA : m_rbNEBO)->setChecked(true);
    m_rgDatum->button(std::clamp(p.vynechat, 0, 2))->setChecked(true);
    m_cbData->setCurrentIndex(std::clamp(p.kdy, 0, PeriodCount - 1));
    m_edit1->setText(p.dnu);
    DateRuleChanged();
    m_cbPoznamka->setChecked(p.poznamka);
    if (m_comboBox3->count() > 0)
        m_comboBox3->setCurrentIndex(p.odpoved > 0 && m_comboBox3->count() > 1 ? 1 : 0);
    m_bOK->setFocus();
    return Run(settingsFolder, user);
}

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

void TfrmPridatProfil::BookChanged()
{
    m_chapters.clear();
    m_listBox1->clear();
    m_comboBox3->clear();
    const int index = m_cbKniha->currentIndex() - 1;
    if (index < 0 || index >= m_books.size())
        return;
    const TBookChoice& choice = m_books[index];
    std::optional<TBookRow> book;
    try {
        m_chapters = TTestSelection::Chapters(m_store, choice.creator, choice.cislo);
        book = TTestSelection::ActiveBook(m_store, choice.cislo);
    } catch (const TDataError&) {
        m_chapters.clear();
    }
    for (const TChapterChoice& chapter : m_chapters)
        m_listBox1->addItem(chapter.name);
    m_listBox1->selectAll();
    if (book) {
        m_comboBox3->addItem(book->nazevOdpoved);
        if (book->textOtazka)
            m_comboBox3->addItem(book->nazevOtazka);
        m_comboBox3->setCurrentIndex(0);
    }
}

void TfrmPridatProfil::UnlimitedChanged()
{
    const bool unlimited = m_cbNeomezene->isChecked();
    m_countRange->LowerFromToTo();
    m_countRange->SetCrossingAllowed(unlimited);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labelPDo, m_ePDo, m_udPDo})
        w->setEnabled(!unlimited);
}

void TfrmPridatProfil::DateRuleChanged()
{
    const int rule = m_rgDatum->checkedId();
    m_cbData->setEnabled(rule == 1);
    m_edit1->setEnabled(rule == 2);
    m_udDny->setEnabled(rule == 2);
}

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
    const bool itself = m_edit && name.compare(m_editedName, Qt::CaseInsensitive) == 0;
    if (!itself && m_files->Exists(name)) {
        m_messages.Information(
            QStringLiteral("Duplicitní profil"),
            QStringLiteral("Profil s tímto názvem již existuje.\nZadejte jiný název profilu."));
        return false;
    }
    if (m_rgDatum->checkedId() == 2 && !ReadDateText(m_edit1->text(), m_regional).isValid()) {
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
    TTestProfile p;
    p.kniha = m_books[m_cbKniha->currentIndex() - 1].cislo;
    for (int i = 0; i < m_listBox1->count(); ++i)
        if (m_listBox1->item(i)->isSelected())
            p.kapitoly << m_chapters[i].cislo;
    p.dnu = m_edit1->text();
    p.kdy = m_cbData->currentIndex();
    p.zkouseniMin = m_countRange->From();
    p.zkouseniMax = m_countRange->To();
    p.uspesnostMin = m_successRange->From();
    p.uspesnostMax = m_successRange->To();
    p.zkouseniNeomezene = m_cbNeomezene->isChecked();
    p.vynechat = m_rgDatum->checkedId();
    p.odpoved = m_comboBox3->currentIndex() > 0 ? 1 : 0;
    p.poznamka = m_cbPoznamka->isChecked();
    p.podminka = m_rbA->isChecked();

    const auto failed = [this] {
        m_messages.Error(
            QStringLiteral("Uložení profilu"),
            QStringLiteral("Zkoušecí profil se nepodařilo uložit, soubor s profily nelze zapsat.\n"
                           "Zkontrolujte, zda je adresář settings přístupný, a zkuste to znovu."));
    };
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
    m_savedName = name;
    accept();
}
