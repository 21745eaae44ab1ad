/*
 * Prints chosen chapters of a book, either as a word list with chosen columns or as a test sheet
 * of a given number of drawn expressions, into a PDF file or on a printer. Open fills the chapter
 * list and the controls that depend on the book, then runs the dialog modally. Print has
 * MakeDocument check the choices, read the expressions and build a TPrintDocument, then hands it
 * to WritePdf or SendToPrinter. KindChanged and OutputChanged keep the controls of the kind and
 * output not chosen disabled. The sheet number is passed to the draw together with the candidates
 * and the count.
 */
#include "library/TfrmTisk.h"

#include "data/TContentLists.h"
#include "data/TDataError.h"
#include "data/TDateText.h"
#include "export/TCsvDestination.h"
#include "export/TCsvExportRun.h"
#include "library/TPrintDocuments.h"
#include "library/TPrintRecords.h"
#include "library/TPrintRenderer.h"
#include "platform/TClock.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"
#include "platform/TPrinters.h"
#include "platform/TRandom.h"
#include "platform/TWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper bound both of the sheet number spin box and of the random sheet number Open sets, which
// adds one to the random value so that it does not start at 0.
constexpr int kMaxSheetNumber = 999999;
const QString kTitle = QStringLiteral("Tisk");

// A label whose mnemonic moves the focus to its control, which it names for screen readers.
QLabel* BuddyLabel(const char* name, const QString& text, QWidget* buddy, QWidget* parent)
{
    QLabel* label = TWidgets::NamedLabel(name, text, parent);
    label->setBuddy(buddy);
    // The accessible name drops the mnemonic sign, so "&Kapitoly k tisku" is read as "Kapitoly k
    // tisku".
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

QString NoMnemonic(QString text)
{
    // Doubles each ampersand so a name taken from the book shows a literal '&' instead of making a
    // mnemonic: "A&B" becomes "A&&B".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The wait cursor while a long document is drawn.
struct TBusy
{
    // Setting and restoring are paired by scope, so the cursor comes back however the block is
    // left, also by an exception.
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmTisk::TfrmTisk(TDataStore& store, TMessageService& messages, TFileDialogService& fileDialogs,
                   TPrinters& printers, const TEnvironment& env, const TClock& clock, TRandom& random,
                   QWidget* parent)
    : QDialog(parent), m_store(store), m_messages(messages), m_fileDialogs(fileDialogs), m_printers(printers),
      m_env(env), m_clock(clock), m_random(random)
{
    setObjectName(QStringLiteral("frmTisk"));
    setWindowTitle(kTitle);
    setModal(true);
    // Wide enough for the notes to stand on one line each.
    setMinimumWidth(460);
    // The groups stack in the order they are built: chapters, kind with its two option groups,
    // output, then the buttons.
    auto* root = new QVBoxLayout(this);
    BuildChapters(root);
    BuildKind(root);
    BuildOutput(root);

    m_bTisk = new QPushButton(QStringLiteral("&Tisknout"), this);
    m_bTisk->setObjectName(QStringLiteral("bTisk"));
    m_bTisk->setToolTip(QStringLiteral("Vytisknout vybrané výrazy nebo je uložit do souboru PDF"));
    m_bTisk->setAccessibleDescription(m_bTisk->toolTip());
    m_bTisk->setDefault(true);
    m_bZavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_bZavrit->setObjectName(QStringLiteral("bZavrit"));
    m_bZavrit->setToolTip(QStringLiteral("Zavřít formulář"));
    m_bZavrit->setAccessibleDescription(m_bZavrit->toolTip());
    root->addLayout(TWidgets::RightRow({m_bTisk, m_bZavrit}));

    connect(m_bTisk, &QPushButton::clicked, this, &TfrmTisk::Print);
    connect(m_bZavrit, &QPushButton::clicked, this, &TfrmTisk::reject);
    // Run once so the test sheet group starts disabled, because the word list is the checked kind.
    KindChanged();
}

void TfrmTisk::BuildChapters(QLayout* root)
{
    auto* group = new QGroupBox(QStringLiteral("Kapitoly"), this);
    group->setObjectName(QStringLiteral("gbKapitoly"));
    auto* layout = new QGridLayout(group);
    m_lbKapitoly = new QListWidget(group);
    m_lbKapitoly->setObjectName(QStringLiteral("lbKapitoly"));
    m_lbKapitoly->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lbKapitoly->setMinimumHeight(140);
    m_sbOdznacit = TWidgets::IconButton("sbOdznacit", QStringLiteral("Odznačit vše"),
                                        style()->standardIcon(QStyle::SP_DialogResetButton), group);
    m_sbOznacit = TWidgets::IconButton("sbOznacit", QStringLiteral("Označit vše"),
                                       style()->standardIcon(QStyle::SP_DialogApplyButton), group);
    layout->addWidget(BuddyLabel("lKapitoly", QStringLiteral("&Kapitoly k tisku"), m_lbKapitoly, group), 0, 0);
    layout->addWidget(m_sbOdznacit, 0, 1);
    layout->addWidget(m_sbOznacit, 0, 2);
    layout->addWidget(m_lbKapitoly, 1, 0, 1, 3);
    layout->addWidget(TWidgets::GreyNote(QStringLiteral("Testový list vybírá výrazy ze všech vybraných kapitol."),
                                         group),
                      2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    root->addWidget(group);
    // Only the selection changes; MakeDocument reads it when printing.
    connect(m_sbOznacit, &QToolButton::clicked, m_lbKapitoly, &QListWidget::selectAll);
    connect(m_sbOdznacit, &QToolButton::clicked, m_lbKapitoly, &QListWidget::clearSelection);
}

void TfrmTisk::BuildKind(QLayout* root)
{
    auto* kind = new QGroupBox(QStringLiteral("Co vytisknout"), this);
    kind->setObjectName(QStringLiteral("gbDruh"));
    auto* kindLayout = new QHBoxLayout(kind);
    m_rbSeznam = new QRadioButton(QStringLiteral("&Seznam výrazů"), kind);
    m_rbSeznam->setObjectName(QStringLiteral("rbSeznam"));
    m_rbSeznam->setChecked(true);
    m_rbTest = new QRadioButton(QStringLiteral("Testový &list"), kind);
    m_rbTest->setObjectName(QStringLiteral("rbTest"));
    kindLayout->addWidget(m_rbSeznam);
    kindLayout->addWidget(m_rbTest);
    kindLayout->addStretch();
    root->addWidget(kind);

    m_gbSloupce = new QGroupBox(QStringLiteral("Sloupce s&eznamu"), this);
    m_gbSloupce->setObjectName(QStringLiteral("gbSloupce"));
    auto* columns = new QHBoxLayout(m_gbSloupce);
    // The question and answer boxes get no text here; Open names them after the book's fields.
    m_cbSloupecOtazka = new QCheckBox(m_gbSloupce);
    m_cbSloupecOtazka->setObjectName(QStringLiteral("cbSloupecOtazka"));
    m_cbSloupecOdpoved = new QCheckBox(m_gbSloupce);
    m_cbSloupecOdpoved->setObjectName(QStringLiteral("cbSloupecOdpoved"));
    m_cbSloupecPoznamka = new QCheckBox(QStringLiteral("Poznámka"), m_gbSloupce);
    m_cbSloupecPoznamka->setObjectName(QStringLiteral("cbSloupecPoznamka"));
    m_cbSloupecPoznamka->setChecked(true);
    columns->addWidget(m_cbSloupecOtazka);
    columns->addWidget(m_cbSloupecOdpoved);
    columns->addWidget(m_cbSloupecPoznamka);
    columns->addStretch();
    root->addWidget(m_gbSloupce);

    m_gbTest = new QGroupBox(QStringLiteral("Testový list"), this);
    m_gbTest->setObjectName(QStringLiteral("gbTest"));
    auto* test = new QFormLayout(m_gbTest);
    m_ePocet = new QSpinBox(m_gbTest);
    m_ePocet->setObjectName(QStringLiteral("ePocet"));
    // Default 20; MakeDocument also rejects a count above the number of expressions in the chosen
    // chapters.
    m_ePocet->setRange(1, 9999);
    m_ePocet->setValue(20);
    test->addRow(BuddyLabel("lPocet", QStringLiteral("&Počet výrazů"), m_ePocet, m_gbTest), m_ePocet);
    m_cbSmer = new QComboBox(m_gbTest);
    m_cbSmer->setObjectName(QStringLiteral("cbSmer"));
    // The label is kept in a member because Open hides it together with the combo box when the
    // book does not allow swapping.
    m_lSmer = BuddyLabel("lSmer", QStringLiteral("Jako o&dpověď použít políčko"), m_cbSmer, m_gbTest);
    test->addRow(m_lSmer, m_cbSmer);
    m_eCisloListu = new QSpinBox(m_gbTest);
    m_eCisloListu->setObjectName(QStringLiteral("eCisloListu"));
    m_eCisloListu->setRange(1, kMaxSheetNumber);
    m_eCisloListu->setToolTip(
        QStringLiteral("Stejné číslo listu se stejnými kapitolami a počtem výrazů vytiskne stejný testový list."));
    m_eCisloListu->setAccessibleDescription(m_eCisloListu->toolTip());
    test->addRow(BuddyLabel("lCisloListu", QStringLiteral("Čísl&o listu"), m_eCisloListu, m_gbTest),
                 m_eCisloListu);
    // The tooltip is shown again as a visible note under the sheet number.
    test->addRow(TWidgets::GreyNote(m_eCisloListu->toolTip(), m_gbTest));
    root->addWidget(m_gbTest);

    // One connection covers both kinds: the two radio buttons share a group, so checking either
    // toggles this one.
    connect(m_rbSeznam, &QRadioButton::toggled, this, &TfrmTisk::KindChanged);
}

void TfrmTisk::BuildOutput(QLayout* root)
{
    auto* group = new QGroupBox(QStringLiteral("Výstup"), this);
    group->setObjectName(QStringLiteral("gbVystup"));
    auto* layout = new QVBoxLayout(group);
    auto* choice = new QHBoxLayout;
    m_rbPdf = new QRadioButton(QStringLiteral("Do souboru PD&F"), group);
    m_rbPdf->setObjectName(QStringLiteral("rbPdf"));
    m_rbPdf->setChecked(true);
    m_rbTiskarna = new QRadioButton(QStringLiteral("Na tiská&rnu"), group);
    m_rbTiskarna->setObjectName(QStringLiteral("rbTiskarna"));
    choice->addWidget(m_rbPdf);
    choice->addWidget(m_rbTiskarna);
    choice->addStretch();
    layout->addLayout(choice);
    m_lBezTiskarny = TWidgets::GreyNote(QStringLiteral("Na tomto počítači není nastavena žádná tiskárna."), group);
    m_lBezTiskarny->setObjectName(QStringLiteral("lBezTiskarny"));
    layout->addWidget(m_lBezTiskarny);
    const TWidgets::TFileTarget target = TWidgets::FileTarget(group, QStringLiteral("PDF"));
    m_eCil = target.path;
    m_sbProchazet = target.browse;
    layout->addWidget(target.group);
    root->addWidget(group);

    // As with the kind, the PDF button toggles whenever either output is chosen.
    connect(m_rbPdf, &QRadioButton::toggled, this, &TfrmTisk::OutputChanged);
    connect(m_sbProchazet, &QToolButton::clicked, this, &TfrmTisk::Browse);
}

void TfrmTisk::Open(const TBookRow& book, int chapter)
{
    // Kept for MakeDocument, which reads the user, the name and the column names of this book.
    m_book = book;
    // Buttons are enabled again before the dialog is shown, in case anything left them disabled.
    EnableButtons(true);
    m_lbKapitoly->clear();
    try {
        // On a read error the message is shown and Open returns before exec, so the dialog is not
        // shown at all.
        for (const TChapterEntry& entry : TContentLists::ChaptersOf(m_store, book.idUser, book.cislo)) {
            auto* item = new QListWidgetItem(entry.nazev, m_lbKapitoly);
            item->setData(Qt::UserRole, entry.cislo);
            // Only the chapter passed in starts selected; when none matches, all chapters are
            // selected below.
            item->setSelected(entry.cislo == chapter);
        }
    } catch (const TDataError& e) {
        m_messages.Error(kTitle, QStringLiteral("Seznam kapitol se nepodařilo načíst.\n\n") + e.Message());
        return;
    }
    if (m_lbKapitoly->selectedItems().isEmpty())
        m_lbKapitoly->selectAll();
    // The first selected item becomes current without changing the selection, so the keyboard
    // starts there.
    if (QListWidgetItem* current = m_lbKapitoly->selectedItems().value(0))
        m_lbKapitoly->setCurrentItem(current, QItemSelectionModel::NoUpdate);

    const QString question = TPrintDocuments::ShownName(book, false);
    const QString answer = TPrintDocuments::ShownName(book, true);
    m_cbSloupecOtazka->setText(NoMnemonic(question));
    // The question column starts checked only for books with text questions.
    m_cbSloupecOtazka->setChecked(book.textOtazka);
    m_cbSloupecOdpoved->setText(NoMnemonic(answer));
    m_cbSloupecOdpoved->setChecked(true);
    // The book's swap rule: the question may become the answer only when the book allows it and has text
    // questions.
    m_cbSmer->clear();
    m_cbSmer->addItem(answer);
    // MakeDocument takes index 1 to mean swapped, and this item exists only under the book's rule.
    if (book.prohodit && book.textOtazka)
        m_cbSmer->addItem(question);
    m_cbSmer->setCurrentIndex(0);
    // When the book does not allow swapping, the combo holds only the answer, so its index stays
    // 0.
    m_lSmer->setVisible(book.prohodit);
    m_cbSmer->setVisible(book.prohodit);
    m_eCisloListu->setValue(m_random.Bounded(kMaxSheetNumber) + 1);

    // Without a printer the printer option is disabled, the note explains why, and PDF is forced
    // so Print cannot choose a printer.
    const bool printer = m_printers.Available();
    m_rbTiskarna->setEnabled(printer);
    m_lBezTiskarny->setVisible(!printer);
    if (!printer)
        m_rbPdf->setChecked(true);
    // Called directly because checking a button that is already checked emits no toggled signal,
    // which would leave the enabling stale.
    KindChanged();
    OutputChanged();
    m_lbKapitoly->setFocus();
    // Blocks until the dialog is closed; printing runs from inside this call.
    exec();
}

void TfrmTisk::KindChanged()
{
    const bool wordList = m_rbSeznam->isChecked();
    m_gbSloupce->setEnabled(wordList);
    m_gbTest->setEnabled(!wordList);
}

void TfrmTisk::OutputChanged()
{
    const bool pdf = m_rbPdf->isChecked();
    m_eCil->setEnabled(pdf);
    m_sbProchazet->setEnabled(pdf);
}

void TfrmTisk::EnableButtons(bool enabled)
{
    m_bTisk->setEnabled(enabled);
    m_bZavrit->setEnabled(enabled);
}

void TfrmTisk::Browse()
{
    // Starts from the current target and the program folder; an empty result, as on cancel, leaves
    // the target as it was.
    const QString path = TCsvExportRun::BrowseTarget(m_fileDialogs, m_eCil->text(), m_env.programFolder,
                                                     QStringLiteral("PDF soubory (*.pdf)"),
                                                     QStringLiteral("Uložit do..."), QStringLiteral(".pdf"));
    if (!path.isEmpty())
        m_eCil->setText(path);
}

bool TfrmTisk::MakeDocument(TPrintDocument& document, QString& name)
{
    // The chapters in the order of the list, whatever the order of selecting.
    QVector<TChapterEntry> chapters;
    QStringList names;
    // Rows are walked in list order rather than via selectedItems, so the document follows the
    // list whatever the order of clicking.
    for (int row = 0; row < m_lbKapitoly->count(); ++row) {
        const QListWidgetItem* item = m_lbKapitoly->item(row);
        if (item->isSelected()) {
            chapters.push_back({item->data(Qt::UserRole).toInt(), item->text()});
            names << item->text();
        }
    }
    if (chapters.isEmpty()) {
        m_messages.Information(QStringLiteral("Kapitoly pro tisk"),
                               QStringLiteral("Neurčili jste kapitoly pro tisk.\nVyberte ze seznamu jednu nebo "
                                              "více kapitol pro tisk."));
        return false;
    }
    const bool wordList = m_rbSeznam->isChecked();
    const TWordListColumns columns{m_cbSloupecOtazka->isChecked(), m_cbSloupecOdpoved->isChecked(),
                                   m_cbSloupecPoznamka->isChecked()};
    // A word list needs at least one column; a test sheet ignores the columns.
    if (wordList && !columns.Any()) {
        m_messages.Information(QStringLiteral("Sloupce pro tisk"),
                               QStringLiteral("Neurčili jste sloupce seznamu výrazů.\nZaškrtněte alespoň jeden "
                                              "sloupec."));
        return false;
    }
    // The PDF target is checked before any expressions are read, so a missing path stops early.
    if (m_rbPdf->isChecked() &&
        !TCsvDestination::TargetGiven(m_eCil->text(), m_messages, TCsvDestination::TFileKind::Pdf()))
        return false;

    QVector<TPrintChapter> read;
    try {
        read = TPrintRecords::Chapters(m_store, m_book.idUser, chapters);
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Chyba tisku"),
                         QStringLiteral("Výrazy se nepodařilo načíst.\n\n") + e.Message());
        return false;
    }
    // The date printed on the document, written in the user's regional format.
    const QString date = WriteDateText(m_clock.Today(), m_env.regional);
    if (wordList) {
        document = TPrintDocuments::WordList(m_book, read, columns, date);
        name = QStringLiteral("Seznam výrazů – ") + m_book.nazevKniha;
        return true;
    }
    const bool swapped = m_cbSmer->currentIndex() == 1; // offered only where the book allows it
    const QVector<TSheetItem> candidates = TPrintDocuments::SheetCandidates(read, swapped);
    if (candidates.isEmpty()) {
        m_messages.Information(QStringLiteral("Žádné výrazy"),
                               QStringLiteral("Ve vybraných kapitolách se nenacházejí žádné výrazy.\nVyberte jiné "
                                              "kapitoly."));
        return false;
    }
    // For example 20 asked for in chapters with 12 expressions gives the message with 12, and
    // nothing is drawn.
    if (m_ePocet->value() > candidates.size()) {
        m_messages.Information(QStringLiteral("Chybný počet výrazů"),
                               QStringLiteral("Zadaný počet výrazů nesmí být vyšší než počet výrazů ve vybraných "
                                              "kapitolách (%1).")
                                   .arg(candidates.size()));
        return false;
    }
    const int sheet = m_eCisloListu->value();
    // The sheet number goes both into the draw, as quint32, and onto the sheet, and the chapter
    // names are printed on it.
    document = TPrintDocuments::TestSheet(
        m_book, names, TPrintDocuments::DrawSheet(candidates, m_ePocet->value(), quint32(sheet)), swapped, sheet,
        date);
    name = QStringLiteral("Testový list č. %1 – ").arg(sheet) + m_book.nazevKniha;
    return true;
}

void TfrmTisk::Print()
{
    TPrintDocument document;
    QString name;
    if (!MakeDocument(document, name))
        return;
    // Both buttons stay disabled while the document is written, and both paths return normally so
    // they are always enabled again.
    EnableButtons(false);
    if (m_rbPdf->isChecked())
        WritePdf(document, name);
    else
        SendToPrinter(document, name);
    EnableButtons(true);
}

void TfrmTisk::WritePdf(const TPrintDocument& document, const QString& name)
{
    // Prepare takes the path by reference; the edit shows what it leaves there even when it
    // returns no file.
    QString path = m_eCil->text();
    std::unique_ptr<QSaveFile> file =
        TCsvDestination::Prepare(path, TCsvDestination::Extension::AnyCaseCsv, m_env.programFolder, m_messages,
                                 TCsvDestination::TFileKind::Pdf());
    m_eCil->setText(path);
    if (!file)
        return;
    int pages = 0;
    {
        // The writer lives in this block, so it is destroyed and the wait cursor restored before
        // the file is committed.
        const TBusy busy;
        QPdfWriter writer(file.get());
        writer.setTitle(name);
        writer.setCreator(QStringLiteral("Memorin 1.0 CZ"));
        // A4 portrait with margins of 15 mm left, top and right and 12 mm at the bottom.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter));
        pages = TPrintRenderer::Render(document, writer);
    }
    // A document of zero pages counts as a failure just like a failed commit.
    if (pages == 0 || !TCsvDestination::Commit(*file)) {
        // The temporary file goes; a file that was there before stays as it was.
        if (file->isOpen())
            file->cancelWriting();
        file.reset();
        m_messages.Error(QStringLiteral("Chyba tisku"),
                         QStringLiteral("Při tisku do souboru PDF došlo k chybě.\nZkuste změnit název a umístění "
                                        "souboru PDF, případně ukončete a znovu spusťte program Memorin. Bude-li "
                                        "se chyba vyskytovat opakovaně, kontaktujte nás, prosím, na adrese ") +
                             m_env.supportEmail + QStringLiteral(", abychom Vám pomohli tento problém vyřešit."));
        return;
    }
    // Only success in the PDF path is reported; the printer path reports only failure.
    m_messages.Information(kTitle, QStringLiteral("Tisk do souboru PDF byl úspěšně dokončen."));
}

void TfrmTisk::SendToPrinter(const TPrintDocument& document, const QString& name)
{
    // A null device ends printing without a message.
    std::unique_ptr<QPagedPaintDevice> printer = m_printers.Choose(this, name);
    if (!printer)
        return;
    int pages = 0;
    {
        const TBusy busy;
        pages = TPrintRenderer::Render(document, *printer);
        // The device is destroyed inside the block, so whatever its destruction does happens under
        // the wait cursor.
        printer.reset();
    }
    // Zero rendered pages is the only failure reported here; a printed job shows no message.
    if (pages == 0)
        m_messages.Error(QStringLiteral("Chyba tisku"),
                         QStringLiteral("Tisk se nepodařilo zahájit.\nZkontrolujte, zda je tiskárna zapnutá a "
                                        "připojená, a zkuste to znovu."));
}
