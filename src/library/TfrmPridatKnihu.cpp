#include "library/TfrmPridatKnihu.h"

#include "app/TMemorinApp.h"
#include "data/TDataStore.h"
#include "library/TLibraryRecords.h"
#include "library/TfrmHlavni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaptionAdd = QStringLiteral("Přidat knihu");
// Texts longer than the columns of Knihy cannot be typed.
constexpr int kTextLength = 255;

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* GreyHint(const char* name, const QString& text, QWidget* parent)
{
    QLabel* label = NamedLabel(name, text, parent);
    label->setStyleSheet(QStringLiteral("color: gray;"));
    return label;
}

QLineEdit* Edit(const char* name, QLabel* label, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(kTextLength);
    label->setBuddy(edit);
    return edit;
}

QCheckBox* CheckBox(const char* name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TfrmPridatKnihu::TfrmPridatKnihu(TMemorinApp& app) : QDialog(nullptr), m_app(app)
{
    setObjectName(QStringLiteral("frmPridatKnihu"));
    setWindowTitle(kCaptionAdd);
    setModal(true);

    QLabel* label1 = NamedLabel("Label1", QStringLiteral("Název knihy"), this);
    m_eNazevKnihy = Edit("eNazevKnihy", label1, this);
    QLabel* label2 = NamedLabel("Label2", QStringLiteral("Popis knihy"), this);
    m_ePredmet = Edit("ePredmet", label2, this);
    auto* names = new QGridLayout;
    names->addWidget(label1, 0, 0);
    names->addWidget(m_eNazevKnihy, 0, 1);
    names->addWidget(label2, 1, 0);
    names->addWidget(m_ePredmet, 1, 1);

    auto* types = new QGroupBox(QStringLiteral("Typy otázek"), this);
    types->setObjectName(QStringLiteral("GroupBox1"));
    m_cbTextOtazka = CheckBox("cbTextOtazka", QStringLiteral("Textová otázka (zadávat otázku v textové podobě)"), types);
    m_cbZvukOtazka = CheckBox("cbZvukOtazka", QStringLiteral("Zvuková otázka (zadávat otázku přehráním zvuku)"), types);
    m_cbObrazekOtazka =
        CheckBox("cbObrazekOtazka", QStringLiteral("Obrázková otázka (zadávat otázku zobrazením obrázku)"), types);
    auto* typesLayout = new QVBoxLayout(types);
    typesLayout->addWidget(m_cbTextOtazka);
    typesLayout->addWidget(m_cbZvukOtazka);
    typesLayout->addWidget(m_cbObrazekOtazka);

    auto* designations = new QGroupBox(QStringLiteral("Označení textové otázky a odpovědi"), this);
    designations->setObjectName(QStringLiteral("GroupBox2"));
    m_lOtazka = NamedLabel("Label3", QStringLiteral("Označení otázky"), designations);
    m_eOtazka = Edit("eOtazka", m_lOtazka, designations);
    QLabel* label5 = NamedLabel("Label5", QStringLiteral("Označení odpovědi"), designations);
    m_eOdpoved = Edit("eOdpoved", label5, designations);
    auto* designationsLayout = new QGridLayout(designations);
    designationsLayout->addWidget(m_lOtazka, 0, 0);
    designationsLayout->addWidget(m_eOtazka, 0, 1);
    designationsLayout->addWidget(
        GreyHint("Label4", QStringLiteral("(např. otázka, anglicky, značka prvku, atd.)  "), designations), 1, 1);
    designationsLayout->addWidget(label5, 2, 0);
    designationsLayout->addWidget(m_eOdpoved, 2, 1);
    designationsLayout->addWidget(
        GreyHint("Label6", QStringLiteral("(např. odpověď, česky, název prvku, atd.)  "), designations), 3, 1);

    m_cbProhodit = CheckBox("cbProhodit", QStringLiteral("Při zkoušení bude možné prohodit otázku a odpověď"), this);

    auto* tolerances = new QGroupBox(QStringLiteral("Při zkoušení ignorovat tyto chyby"), this);
    tolerances->setObjectName(QStringLiteral("GroupBox3"));
    m_cbDiakritika = CheckBox("cbDiakritika", QStringLiteral("Diakritiku (háčky, čárky, kroužky, atd.)"), tolerances);
    m_cbIy = CheckBox("cbIy", QStringLiteral("Tvrdé a měkké i/y"), tolerances);
    m_cbZnamenko =
        CheckBox("cbZnamenko", QStringLiteral("Znaménko na konci odpovědi (tečka, otazník, vykřičník)"), tolerances);
    m_cbPismena =
        CheckBox("cbPismena", QStringLiteral("Velikost písmen (nerozlišovat velká a malá písmena)"), tolerances);
    m_cbMezery = CheckBox("cbMezery", QStringLiteral("Mezery mezi slovy (chybějící a přebytečné)"), tolerances);
    auto* tolerancesLayout = new QVBoxLayout(tolerances);
    for (QCheckBox* box : {m_cbDiakritika, m_cbIy, m_cbZnamenko, m_cbPismena, m_cbMezery})
        tolerancesLayout->addWidget(box);

    auto* sharing = new QGroupBox(QStringLiteral("Zpřístupnění knihy"), this);
    sharing->setObjectName(QStringLiteral("GroupBox4"));
    m_cbTyp = new QComboBox(sharing);
    m_cbTyp->setObjectName(QStringLiteral("cbTyp"));
    m_cbTyp->setAccessibleName(sharing->title());
    m_cbTyp->addItems({QStringLiteral("Nepřístupná pro ostatní uživatele"),
                       QStringLiteral("Přístupná pro ostatní uživatele bez možnosti úprav"),
                       QStringLiteral("Přístupná pro ostatní uživatele s možností úprav")});
    auto* sharingLayout = new QVBoxLayout(sharing);
    sharingLayout->addWidget(m_cbTyp);

    m_cbArchiv = CheckBox("cbArchiv", QStringLiteral("Vyřadit knihu do archivu"), this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("bStorno"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cbArchiv);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);

    auto* root = new QVBoxLayout(this);
    root->addLayout(names);
    root->addWidget(types);
    root->addWidget(designations);
    root->addWidget(m_cbProhodit);
    root->addWidget(tolerances);
    root->addWidget(sharing);
    root->addLayout(buttons);
    setMinimumWidth(480);

    connect(m_cbTextOtazka, &QCheckBox::toggled, this, [this] { QuestionTypeToggled(); });
    connect(ok, &QPushButton::clicked, this, [this] { Save(); });
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPridatKnihu::OpenForAdd()
{
    m_mode = Mode::Add;
    setWindowTitle(kCaptionAdd);
    exec();
}

void TfrmPridatKnihu::OpenForEdit()
{
    m_mode = Mode::Edit;
    setWindowTitle(QStringLiteral("Upravit knihu"));
    exec();
}

void TfrmPridatKnihu::showEvent(QShowEvent* event)
{
    const TfrmHlavni* main = m_app.frmHlavni();
    const std::optional<TBookRow> book = main ? main->CurrentBook() : std::nullopt;
    if (m_mode == Mode::Edit && book)
        LoadForEdit(*book);
    else
        LoadForAdd();
    m_eNazevKnihy->setFocus();
    QDialog::showEvent(event);
}

void TfrmPridatKnihu::LoadForAdd()
{
    m_mode = Mode::Add;
    m_editedBook = 0;
    m_nameAtOpening.clear();
    m_eNazevKnihy->clear();
    m_ePredmet->clear();
    m_eOtazka->setText(QStringLiteral("Otázka"));
    m_eOdpoved->setText(QStringLiteral("Odpověď"));
    for (QCheckBox* type : {m_cbTextOtazka, m_cbZvukOtazka, m_cbObrazekOtazka}) {
        type->setChecked(true);
        type->setEnabled(true);
    }
    m_cbTextOtazka->parentWidget()->setEnabled(true);
    m_cbDiakritika->setChecked(false);
    m_cbIy->setChecked(false);
    m_cbZnamenko->setChecked(false);
    m_cbPismena->setChecked(false);
    m_cbMezery->setChecked(true);
    m_cbTyp->setCurrentIndex(0);
    m_cbProhodit->setChecked(false);
    m_cbArchiv->setChecked(false);
    QuestionTypeToggled();
}

void TfrmPridatKnihu::LoadForEdit(const TBookRow& book)
{
    m_editedBook = book.cislo;
    m_eNazevKnihy->setText(book.nazevKniha);
    m_nameAtOpening = m_eNazevKnihy->text();
    m_ePredmet->setText(book.predmet);
    m_eOtazka->setText(book.nazevOtazka);
    m_eOdpoved->setText(book.nazevOdpoved);
    // A question type the book already allows cannot be taken back.
    const std::pair<QCheckBox*, bool> types[] = {
        {m_cbTextOtazka, book.textOtazka}, {m_cbZvukOtazka, book.zvukOtazka}, {m_cbObrazekOtazka, book.obrazekOtazka}};
    for (const auto& [box, allowed] : types) {
        box->setChecked(allowed);
        box->setEnabled(!allowed);
    }
    m_cbDiakritika->setChecked(book.chybyDiakritika);
    m_cbIy->setChecked(book.chybyIy);
    m_cbZnamenko->setChecked(book.chybyTecka);
    m_cbPismena->setChecked(book.chybyPismena);
    m_cbMezery->setChecked(book.chybyMezery);
    m_cbProhodit->setChecked(book.prohodit);
    m_cbTyp->setCurrentIndex(book.globalView ? (book.globalEdit ? 2 : 1) : 0);
    // The main window lists no archived book, so the box starts off.
    m_cbArchiv->setChecked(false);
    QuestionTypeToggled();
}

void TfrmPridatKnihu::QuestionTypeToggled()
{
    const bool text = m_cbTextOtazka->isChecked();
    m_lOtazka->setEnabled(text);
    m_eOtazka->setEnabled(text);
}

void TfrmPridatKnihu::done(int result)
{
    setWindowTitle(kCaptionAdd);
    m_cbArchiv->setChecked(false);
    m_mode = Mode::Add;
    QDialog::done(result);
}

bool TfrmPridatKnihu::Checked()
{
    TMessageService& messages = m_app.Messages();
    if (m_eNazevKnihy->text().isEmpty()) {
        messages.Information(
            QStringLiteral("Název knihy"),
            m_mode == Mode::Edit
                ? QStringLiteral("Nevyplnili jste název knihy.\nZadejte název; pokud nechcete nic měnit, stiskněte na "
                                 "formuláři tlačítko Storno.")
                : QStringLiteral("Nevyplnili jste název knihy.\nZadejte název; pokud nechcete přidat knihu, stiskněte "
                                 "na formuláři tlačítko Storno."));
        return false;
    }
    if (!m_cbTextOtazka->isChecked() && !m_cbZvukOtazka->isChecked() && !m_cbObrazekOtazka->isChecked()) {
        messages.Information(QStringLiteral("Typy otázek"),
                             QStringLiteral("Není povolen žádný typ otázky.\nZaškrtněte jeden nebo více typů otázek, "
                                            "které chcete používat."));
        return false;
    }
    for (const QLineEdit* edit : {m_eNazevKnihy, m_ePredmet, m_eOtazka, m_eOdpoved}) {
        if (edit->text().contains(QLatin1Char('"'))) {
            messages.Information(QStringLiteral("Chybný znak"),
                                 QStringLiteral("V názvu knihy, v popisu knihy a v označení otázky a odpovědi nelze "
                                                "použít znak uvozovky (\").\nMísto tohoto znaku můžete použít "
                                                "následující znak -  '."));
            return false;
        }
    }
    const QString name = m_eNazevKnihy->text();
    const bool taken = TLibraryRecords::UserHasBookNamed(m_app.Store(), m_app.Session().userNumber, name);
    if (taken && (m_mode == Mode::Add || name != m_nameAtOpening)) {
        messages.Information(QStringLiteral("Duplicitní kniha"),
                             QStringLiteral("Kniha s tímto názvem již existuje.\nZadejte jiný název knihy."));
        return false;
    }
    return true;
}

TBookRow TfrmPridatKnihu::FromControls() const
{
    TBookRow book;
    book.cislo = m_editedBook;
    book.nazevKniha = m_eNazevKnihy->text();
    book.predmet = m_ePredmet->text();
    book.nazevOtazka = m_eOtazka->text();
    book.nazevOdpoved = m_eOdpoved->text();
    book.textOtazka = m_cbTextOtazka->isChecked();
    book.zvukOtazka = m_cbZvukOtazka->isChecked();
    book.obrazekOtazka = m_cbObrazekOtazka->isChecked();
    book.chybyDiakritika = m_cbDiakritika->isChecked();
    book.chybyIy = m_cbIy->isChecked();
    book.chybyTecka = m_cbZnamenko->isChecked();
    book.chybyPismena = m_cbPismena->isChecked();
    book.chybyMezery = m_cbMezery->isChecked();
    book.globalView = m_cbTyp->currentIndex() >= 1;
    book.globalEdit = m_cbTyp->currentIndex() == 2;
    book.archivovana = m_cbArchiv->isChecked();
    book.prohodit = m_cbProhodit->isChecked();
    book.uzivatel = m_app.Session().userNumber;
    book.idUser = book.uzivatel;
    return book;
}

void TfrmPridatKnihu::Save()
{
    const QString name = m_eNazevKnihy->text();
    try {
        if (!Checked())
            return;
        const TBookRow book = FromControls();
        if (m_mode == Mode::Add)
            TLibraryRecords::InsertBook(m_app.Store(), book);
        else
            TLibraryRecords::UpdateBook(m_app.Store(), book);
    } catch (const TDataError& e) {
        // Nothing was saved; the dialog stays open with everything as typed.
        m_app.Messages().Error(QStringLiteral("Chyba"), e.Message());
        return;
    }
    m_app.Marks().testSettingsBooks = true;
    m_app.Marks().smartSettingsBooks = true;
    RefreshMainWindow(name);
    accept();
}

void TfrmPridatKnihu::RefreshMainWindow(const QString& savedName)
{
    TfrmHlavni* main = m_app.frmHlavni();
    if (!main)
        return;
    const int user = m_app.Session().userNumber;
    TBookTable& books = m_app.Store().taKnihy();
    int saved = 0;
    books.Close();
    try {
        books.Open();
        // The saved book among the user's own books; a book shared by another user is not found there.
        books.SetFilter({TRowFilter::Kind::Owner, user});
        books.SetFiltered(true);
        for (const TBookRow& row : books.Rows()) {
            if (row.nazevKniha == savedName) {
                saved = row.cislo;
                break;
            }
        }
        books.SetFilter({TRowFilter::Kind::VisibleTo, user});
    } catch (const TDataError&) {
        // The book list below reads the table again and reports what fails.
    }
    main->LoadBookList(saved);
}
