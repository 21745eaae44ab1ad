/*
 * Creates a book or edits an existing one. Its fields cover the name, description, question and
 * answer designations, allowed question types, ignored answer errors, sharing level, swap and
 * archive flags, and the pronunciation language for questions and answers. The constructor builds
 * each group box with one Build method. OpenForAdd and OpenForEdit set the mode, and showEvent
 * then fills the controls through LoadForAdd or LoadForEdit. OK calls Save, which validates in
 * Checked, builds a TBookRow with FromControls and the languages with LanguagesFromControls. Save
 * writes both in one store transaction, then emits BookSaved and accepts. m_editedBook and
 * m_nameAtOpening carry the opened book's number and name from loading to saving.
 */
#include "library/TfrmPridatKnihu.h"

#include "data/TDataStore.h"
#include "data/TSession.h"
#include "library/TLibraryRecords.h"
#include "media/TSpeaker.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kCaptionAdd = QStringLiteral("Přidat knihu");
// Texts longer than the columns of Knihy cannot be typed.
constexpr int kTextLength = 255;

using TWidgets::NamedLabel;

// A labelled hint painted grey by TWidgets::Grey, used for the example texts under the designation
// edits.
QLabel* GreyHint(const char* name, const QString& text, QWidget* parent)
{
    QLabel* label = NamedLabel(name, text, parent);
    TWidgets::Grey(label);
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

// The build order sets the vertical order of the groups in the window; BuildButtons also creates
// the archive box and wires OK to Save.
TfrmPridatKnihu::TfrmPridatKnihu(TDataStore& store, TMessageService& messages, const TSession& session)
    : TAddEditDialog(kCaptionAdd, QStringLiteral("Upravit knihu")), m_store(store), m_messages(messages),
      m_session(session)
{
    setObjectName(QStringLiteral("frmPridatKnihu"));
    auto* root = new QVBoxLayout(this);
    root->addLayout(BuildNames());
    root->addWidget(BuildQuestionTypes());
    root->addWidget(BuildDesignations());
    m_cbProhodit =
        CheckBox("cbProhodit", QStringLiteral("Při zkoušení bude možné prohodit otázku a odpověď"), this);
    root->addWidget(m_cbProhodit);
    root->addWidget(BuildTolerances());
    root->addWidget(BuildSharing());
    root->addWidget(BuildLanguages());
    root->addLayout(BuildButtons());
    setMinimumWidth(480);
}

QLayout* TfrmPridatKnihu::BuildNames()
{
    QLabel* label1 = NamedLabel("Label1", QStringLiteral("Název knihy"), this);
    m_eNazevKnihy = Edit("eNazevKnihy", label1, this);
    QLabel* label2 = NamedLabel("Label2", QStringLiteral("Popis knihy"), this);
    m_ePredmet = Edit("ePredmet", label2, this);
    auto* names = new QGridLayout;
    names->addWidget(label1, 0, 0);
    names->addWidget(m_eNazevKnihy, 0, 1);
    names->addWidget(label2, 1, 0);
    names->addWidget(m_ePredmet, 1, 1);
    return names;
}

QWidget* TfrmPridatKnihu::BuildQuestionTypes()
{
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
    // Only the text type matters here, because the question designation is used only for text
    // questions.
    connect(m_cbTextOtazka, &QCheckBox::toggled, this, [this] { QuestionTypeToggled(); });
    return types;
}

QWidget* TfrmPridatKnihu::BuildDesignations()
{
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
    return designations;
}

QWidget* TfrmPridatKnihu::BuildTolerances()
{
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
    return tolerances;
}

QWidget* TfrmPridatKnihu::BuildSharing()
{
    auto* sharing = new QGroupBox(QStringLiteral("Zpřístupnění knihy"), this);
    sharing->setObjectName(QStringLiteral("GroupBox4"));
    m_cbTyp = new QComboBox(sharing);
    m_cbTyp->setObjectName(QStringLiteral("cbTyp"));
    // The combo has no label of its own, so it takes the group title as its accessible name.
    m_cbTyp->setAccessibleName(sharing->title());
    m_cbTyp->addItems({QStringLiteral("Nepřístupná pro ostatní uživatele"),
                       QStringLiteral("Přístupná pro ostatní uživatele bez možnosti úprav"),
                       QStringLiteral("Přístupná pro ostatní uživatele s možností úprav")});
    auto* sharingLayout = new QVBoxLayout(sharing);
    sharingLayout->addWidget(m_cbTyp);
    return sharing;
}

QWidget* TfrmPridatKnihu::BuildLanguages()
{
    auto* languages = new QGroupBox(QStringLiteral("Výslovnost"), this);
    languages->setObjectName(QStringLiteral("gbVyslovnost"));
    QLabel* question = NamedLabel("lJazykOtazky", QStringLiteral("&Jazyk otázek"), languages);
    m_cbJazykOtazky = new QComboBox(languages);
    m_cbJazykOtazky->setObjectName(QStringLiteral("cbJazykOtazky"));
    question->setBuddy(m_cbJazykOtazky);
    QLabel* answer = NamedLabel("lJazykOdpovedi", QStringLiteral("Jazyk &odpovědí"), languages);
    m_cbJazykOdpovedi = new QComboBox(languages);
    m_cbJazykOdpovedi->setObjectName(QStringLiteral("cbJazykOdpovedi"));
    answer->setBuddy(m_cbJazykOdpovedi);
    const QString hint = QStringLiteral("V jakém jazyce tlačítko Vyslovit čte otázky a odpovědi této knihy");
    for (QComboBox* box : {m_cbJazykOtazky, m_cbJazykOdpovedi}) {
        box->setToolTip(hint);
        box->setAccessibleDescription(hint);
    }
    // Why no voices are offered, when speech does not work on this computer.
    m_lJazykyPoznamka = TWidgets::GreyNote(QString(), languages);
    m_lJazykyPoznamka->setObjectName(QStringLiteral("lJazykyPoznamka"));
    m_lJazykyPoznamka->hide();
    auto* layout = new QGridLayout(languages);
    layout->addWidget(question, 0, 0);
    layout->addWidget(m_cbJazykOtazky, 0, 1);
    layout->addWidget(answer, 1, 0);
    layout->addWidget(m_cbJazykOdpovedi, 1, 1);
    layout->addWidget(m_lJazykyPoznamka, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    return languages;
}

void TfrmPridatKnihu::LoadLanguages(const TBookLanguages& stored)
{
    // The voices' languages are asked for here, on the first opening, not when the program starts.
    const QStringList voices = m_speaker ? m_speaker->Languages() : QStringList();
    const QString why = m_speaker ? m_speaker->Unavailable() : QString();
    m_lJazykyPoznamka->setText(why.isEmpty() ? QString()
                                             : QStringLiteral("Výslovnost nyní nefunguje: %1").arg(why));
    m_lJazykyPoznamka->setVisible(!why.isEmpty());
    // Each combo gets the no-pronunciation item (empty data) first, then one item per voice, then
    // the stored language if no voice offers it. For example, stored "de-DE" with voices "en-US"
    // and "cs-CZ" yields four items with "de-DE" selected.
    const std::pair<QComboBox*, QString> boxes[] = {{m_cbJazykOtazky, stored.question},
                                                    {m_cbJazykOdpovedi, stored.answer}};
    for (const auto& [box, language] : boxes) {
        box->clear();
        box->addItem(QStringLiteral("(bez výslovnosti)"), QString());
        for (const QString& voice : voices)
            box->addItem(TSpeaker::LanguageName(voice), voice);
        // A language without a voice here (chosen on another computer) is kept as it is.
        if (!language.isEmpty() && box->findData(language) < 0)
            box->addItem(TSpeaker::LanguageName(language), language);
        // findData gives -1 when nothing matches; std::max turns that into index 0, the
        // no-pronunciation item.
        box->setCurrentIndex(std::max(0, box->findData(language)));
    }
}

TBookLanguages TfrmPridatKnihu::LanguagesFromControls() const
{
    // Stores item data, not the shown names, so the result is a voice language code or an empty
    // string for no pronunciation.
    return {m_cbJazykOtazky->currentData().toString(), m_cbJazykOdpovedi->currentData().toString()};
}

QLayout* TfrmPridatKnihu::BuildButtons()
{
    m_cbArchiv = CheckBox("cbArchiv", QStringLiteral("Vyřadit knihu do archivu"), this);
    const TWidgets::TDialogButtons buttons = TWidgets::OkStornoRow(this);
    // Inserted at position 0 so the archive box sits at the left of the OK/Storno row.
    buttons.row->insertWidget(0, m_cbArchiv);
    connect(buttons.ok, &QPushButton::clicked, this, [this] { Save(); });
    return buttons.row;
}

void TfrmPridatKnihu::OpenForAdd()
{
    OpenIn(Mode::Add);
}

void TfrmPridatKnihu::OpenForEdit(const TBookRow& book)
{
    m_bookToEdit = book;
    OpenIn(Mode::Edit);
}

void TfrmPridatKnihu::showEvent(QShowEvent* event)
{
    if (CurrentMode() == Mode::Edit)
        LoadForEdit(m_bookToEdit);
    else
        LoadForAdd();
    m_eNazevKnihy->setFocus();
    QDialog::showEvent(event);
}

void TfrmPridatKnihu::LoadForAdd()
{
    // Zero marks a book with no number yet; FromControls copies it into cislo and InsertBook
    // supplies the real number.
    m_editedBook = 0;
    m_nameAtOpening.clear();
    m_eNazevKnihy->clear();
    m_ePredmet->clear();
    m_eOtazka->setText(QStringLiteral("Otázka"));
    m_eOdpoved->setText(QStringLiteral("Odpověď"));
    // A new book starts with all three types allowed and changeable, and the group box is enabled
    // again.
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
    // Called directly because setChecked emits toggled only when the state changes, so the
    // designation edit could otherwise stay in a stale enabled state.
    QuestionTypeToggled();
    LoadLanguages({});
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
        // A type the book already allows is shown checked and locked; a type it does not allow
        // stays free to be turned on.
        box->setEnabled(!allowed);
    }
    m_cbDiakritika->setChecked(book.chybyDiakritika);
    m_cbIy->setChecked(book.chybyIy);
    m_cbZnamenko->setChecked(book.chybyTecka);
    m_cbPismena->setChecked(book.chybyPismena);
    m_cbMezery->setChecked(book.chybyMezery);
    m_cbProhodit->setChecked(book.prohodit);
    // Maps the two sharing flags to combo rows: not viewable gives 0 whatever globalEdit is,
    // viewable and editable gives 2, viewable only gives 1.
    m_cbTyp->setCurrentIndex(book.globalView ? (book.globalEdit ? 2 : 1) : 0);
    // The main window lists no archived book, so the box starts off.
    m_cbArchiv->setChecked(false);
    QuestionTypeToggled();
    // The book's languages are read from the store on every opening, so the combos reflect what
    // was last saved.
    LoadLanguages(TBookLanguages::Read(m_store, book.cislo));
}

void TfrmPridatKnihu::QuestionTypeToggled()
{
    const bool text = m_cbTextOtazka->isChecked();
    m_lOtazka->setEnabled(text);
    m_eOtazka->setEnabled(text);
}

void TfrmPridatKnihu::done(int result)
{
    // Unchecked on every close, whether by OK or Storno, so the box never stays ticked for the
    // next opening.
    m_cbArchiv->setChecked(false);
    TAddEditDialog::done(result);
}

bool TfrmPridatKnihu::Checked()
{
    TMessageService& messages = m_messages;
    if (m_eNazevKnihy->text().isEmpty()) {
        messages.Information(
            QStringLiteral("Název knihy"),
            CurrentMode() == Mode::Edit
                ? QStringLiteral("Nevyplnili jste název knihy.\nZadejte název; pokud nechcete nic měnit, stiskněte na "
                                 "formuláři tlačítko Storno.")
                : QStringLiteral("Nevyplnili jste název knihy.\nZadejte název; pokud nechcete přidat knihu, stiskněte "
                                 "na formuláři tlačítko Storno."));
        return false;
    }
    // At least one type must be allowed; unticking all three boxes while adding is refused here.
    if (!m_cbTextOtazka->isChecked() && !m_cbZvukOtazka->isChecked() && !m_cbObrazekOtazka->isChecked()) {
        messages.Information(QStringLiteral("Typy otázek"),
                             QStringLiteral("Není povolen žádný typ otázky.\nZaškrtněte jeden nebo více typů otázek, "
                                            "které chcete používat."));
        return false;
    }
    // Quotes are refused in every free text of the book, not only in the name.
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
    // Uniqueness is checked among the books of the logged-in user. In Edit mode an unchanged name
    // is found as taken, but it passes because it equals m_nameAtOpening.
    const bool taken = TLibraryRecords::UserHasBookNamed(m_store, m_session.userNumber, name);
    if (taken && (CurrentMode() == Mode::Add || name != m_nameAtOpening)) {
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
    // Row 0 gives neither flag, row 1 gives view only, and row 2 gives view and edit; this is the
    // inverse of the mapping in LoadForEdit.
    book.globalView = m_cbTyp->currentIndex() >= 1;
    book.globalEdit = m_cbTyp->currentIndex() == 2;
    book.archivovana = m_cbArchiv->isChecked();
    book.prohodit = m_cbProhodit->isChecked();
    // Both owner fields are set to the session user, in Edit mode as well as in Add mode.
    book.uzivatel = m_session.userNumber;
    book.idUser = book.uzivatel;
    return book;
}

void TfrmPridatKnihu::Save()
{
    int saved = 0;
    try {
        if (!Checked())
            return;
        const TBookRow book = FromControls();
        const TBookLanguages languages = LanguagesFromControls();
        // The book and its languages are saved together or not at all.
        m_store.Transaction([&] {
            if (CurrentMode() == Mode::Add) {
                saved = TLibraryRecords::InsertBook(m_store, book);
            } else {
                TLibraryRecords::UpdateBook(m_store, book);
                saved = book.cislo;
            }
            // Languages are written only for a positive book number; the same transaction covers
            // both writes.
            if (saved > 0)
                TBookLanguages::Write(m_store, saved, languages);
        });
    } catch (const TDataError& e) {
        // Nothing was saved; the dialog stays open with everything as typed.
        m_messages.Error(QStringLiteral("Chyba"), e.Message());
        return;
    }
    // Emitted only when the transaction finished without a TDataError; the number is the inserted
    // book's or the edited one's.
    Q_EMIT BookSaved(saved);
    accept();
}
