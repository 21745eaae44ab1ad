/*
 * Imports the expressions of a delimited text or KVTML file into a book. LoadFile checks the path,
 * reads the start of the file and sets the reading controls to what detection found, with their
 * signals blocked. Refill then reads the preview table, offers its columns with guessed choices,
 * and ShowPreview plans the first rows through TExpressionImport::Plan. A change in a reading
 * control goes through ReadingChanged to Refill; a change of columns or target goes through
 * ColumnsChanged to ShowPreview only; m_filling stops both while Refill rebuilds. Import reads the
 * whole file, plans again, stores with the progress window, emits ExpressionsImported and closes.
 */
#include "library/TfrmImportVyrazu.h"

#include "data/TContentLists.h"
#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "library/TfrmImportPrubeh.h"
#include "platform/TClock.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Title of every message box this dialog shows.
const QString kTitle = QStringLiteral("Import výrazů");
// The preview reads this much of the start of a delimited file.
constexpr qint64 kPreviewBytes = 1 << 20;
// A larger file is not read at all: it would not fit the memory of a small computer.
constexpr qint64 kMaxFileBytes = qint64(512) << 20;

// These three tables are indexed by the same field number f as m_cbSloupce and
// TImportSettings::columns, so all three must keep one order.
const char* const kColumnCombos[kImportFieldCount] = {"cbOtazka", "cbOdpoved", "cbPoznamka",
                                                      "cbZvuk",   "cbObrazek", "cbSloupecKapitola"};
const char* const kColumnLabels[kImportFieldCount] = {"lOtazka", "lOdpoved", "lPoznamka",
                                                      "lZvuk",   "lObrazek", "lSloupecKapitola"};
const char* const kColumnCaptions[kImportFieldCount] = {"O&tázka:", "O&dpověď:", "&Poznámka:",
                                                        "&Zvuk:",   "O&brázek:", "&Kapitola:"};

// Makes the caption's mnemonic focus the buddy, and names the buddy for accessibility by the
// caption without '&' and a final colon, e.g. "O&tázka:" gives "Otázka".
QLabel* BuddyLabel(const char* name, const QString& text, QWidget* buddy, QWidget* parent)
{
    QLabel* label = TWidgets::NamedLabel(name, text, parent);
    label->setBuddy(buddy);
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    buddy->setAccessibleName(plain);
    return label;
}

} // namespace

// The Build calls must keep this order: BuildFileGroup creates the dialog's QVBoxLayout, and the
// later builders fetch it through layout() and static_cast.
TfrmImportVyrazu::TfrmImportVyrazu(TDataStore& store, TMessageService& messages, TFileDialogService& fileDialogs,
                                   const TClock& clock, QWidget* parent)
    : QDialog(parent), m_store(store), m_messages(messages), m_fileDialogs(fileDialogs), m_clock(clock)
{
    setObjectName(QStringLiteral("frmImportVyrazu"));
    setWindowTitle(QStringLiteral("Import výrazů do knihy"));
    setModal(true);
    BuildFileGroup();
    BuildReadingGroup();
    BuildColumnGroup();
    BuildPreview();
    const TWidgets::TDialogButtons buttons = TWidgets::OkStornoRow(this, "bImport", "bZavrit");
    m_bImport = buttons.ok;
    m_bImport->setText(QStringLiteral("&Importovat"));
    m_bImport->setToolTip(QStringLiteral("Přidat výrazy ze souboru do knihy"));
    m_bImport->setAccessibleDescription(m_bImport->toolTip());
    m_bZavrit = buttons.storno;
    m_bZavrit->setText(QStringLiteral("Zavřít"));
    m_bZavrit->setToolTip(QStringLiteral("Zavřít formulář"));
    m_bZavrit->setAccessibleDescription(m_bZavrit->toolTip());
    // Appended last, so the button row sits under the preview.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons.row);
    connect(m_bImport, &QPushButton::clicked, this, &TfrmImportVyrazu::Import);
    // Created once as a child of this dialog and reused for every import.
    m_progress = new TfrmImportPrubeh(this);
    resize(900, 680);

    // The widgets were created group by group, so the tab order is set explicitly to run through
    // the form top to bottom.
    setTabOrder(m_eSoubor, m_sbProchazet);
    setTabOrder(m_sbProchazet, m_bNacist);
    setTabOrder(m_bNacist, m_cbFormat);
    setTabOrder(m_cbFormat, m_cbKodovani);
    setTabOrder(m_cbKodovani, m_cbOddelovac);
    setTabOrder(m_cbOddelovac, m_chZahlavi);
    setTabOrder(m_chZahlavi, m_chHtml);
    setTabOrder(m_chHtml, m_cbJazykOtazky);
    setTabOrder(m_cbJazykOtazky, m_cbJazykOdpovedi);
    QWidget* previous = m_cbJazykOdpovedi;
    for (QComboBox* combo : m_cbSloupce) {
        setTabOrder(previous, combo);
        previous = combo;
    }
    // After the column combos come the target chapter, the two options, the preview table and the
    // buttons.
    for (QWidget* next : std::initializer_list<QWidget*>{m_cbKapitola, m_chDuplicitni, m_chApostrof, m_gNahled,
                                                          m_bImport, m_bZavrit}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void TfrmImportVyrazu::BuildFileGroup()
{
    // The dialog's root layout is created here; every later group is added to it.
    auto* root = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Soubor s výrazy"), this);
    group->setObjectName(QStringLiteral("gbSoubor"));
    m_eSoubor = new QLineEdit(group);
    m_eSoubor->setObjectName(QStringLiteral("eSoubor"));
    m_eSoubor->setToolTip(QStringLiteral("Cesta k souboru CSV, textovému souboru nebo souboru KVTML"));
    m_eSoubor->setAccessibleDescription(m_eSoubor->toolTip());
    QLabel* label = BuddyLabel("lSoubor", QStringLiteral("&Soubor:"), m_eSoubor, group);
    m_sbProchazet = TWidgets::IconButton("sbProchazet", QStringLiteral("Vybrat soubor"),
                                         style()->standardIcon(QStyle::SP_DirOpenIcon), group);
    m_bNacist = TWidgets::Button("bNacist", QStringLiteral("&Načíst"), group);
    m_bNacist->setToolTip(QStringLiteral("Přečíst soubor zadaný v políčku"));
    m_bNacist->setAccessibleDescription(m_bNacist->toolTip());
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(m_eSoubor, 1);
    row->addWidget(m_sbProchazet);
    row->addWidget(m_bNacist);
    root->addWidget(group);
    connect(m_sbProchazet, &QToolButton::clicked, this, &TfrmImportVyrazu::Browse);
    // The text is trimmed; a blank path unloads the file in LoadFile.
    connect(m_bNacist, &QPushButton::clicked, this, [this] { LoadFile(m_eSoubor->text().trimmed()); });
    m_eSoubor->installEventFilter(this);
}

bool TfrmImportVyrazu::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter load the typed path. Returning true consumes the key, so the dialog never
    // receives it.
    if (watched == m_eSoubor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LoadFile(m_eSoubor->text().trimmed());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmImportVyrazu::BuildReadingGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Čtení souboru"), this);
    group->setObjectName(QStringLiteral("gbCteni"));
    auto* grid = new QGridLayout(group);
    m_cbFormat = new QComboBox(group);
    m_cbFormat->setObjectName(QStringLiteral("cbFormat"));
    m_cbFormat->addItems({QStringLiteral("Text s oddělovači (CSV, TSV, TXT)"), QStringLiteral("KVTML")});
    m_cbKodovani = new QComboBox(group);
    m_cbKodovani->setObjectName(QStringLiteral("cbKodovani"));
    // Each item stores the enum as an int. ReadTable turns it back into TTextEncoding, and
    // LoadFile finds the detected encoding with findData.
    for (TTextEncoding e : {TTextEncoding::Utf8, TTextEncoding::Utf8Bom, TTextEncoding::Utf16LE,
                            TTextEncoding::Utf16BE, TTextEncoding::Windows1250})
        m_cbKodovani->addItem(TDelimitedText::EncodingName(e), int(e));
    m_cbOddelovac = new QComboBox(group);
    m_cbOddelovac->setObjectName(QStringLiteral("cbOddelovac"));
    // Each item stores the separator as its UTF-16 code unit; ReadTable rebuilds the QChar from
    // it.
    for (char16_t c : {u';', u'\t', u',', u'|'})
        m_cbOddelovac->addItem(TDelimitedText::SeparatorName(QChar(c)), int(c));
    m_chZahlavi = new QCheckBox(QStringLiteral("Prvn&í řádek je záhlaví"), group);
    m_chZahlavi->setObjectName(QStringLiteral("chZahlavi"));
    m_chHtml = new QCheckBox(QStringLiteral("Pole obsahují HTML (značky odst&ranit)"), group);
    m_chHtml->setObjectName(QStringLiteral("chHtml"));
    m_cbJazykOtazky = new QComboBox(group);
    m_cbJazykOtazky->setObjectName(QStringLiteral("cbJazykOtazky"));
    m_cbJazykOdpovedi = new QComboBox(group);
    m_cbJazykOdpovedi->setObjectName(QStringLiteral("cbJazykOdpovedi"));

    grid->addWidget(BuddyLabel("lFormat", QStringLiteral("&Formát:"), m_cbFormat, group), 0, 0);
    grid->addWidget(m_cbFormat, 0, 1);
    grid->addWidget(BuddyLabel("lKodovani", QStringLiteral("Kódo&vání:"), m_cbKodovani, group), 0, 2);
    grid->addWidget(m_cbKodovani, 0, 3);
    grid->addWidget(BuddyLabel("lOddelovac", QStringLiteral("&Oddělovač:"), m_cbOddelovac, group), 0, 4);
    grid->addWidget(m_cbOddelovac, 0, 5);
    grid->addWidget(m_chZahlavi, 1, 0, 1, 2);
    grid->addWidget(m_chHtml, 1, 2, 1, 4);
    grid->addWidget(BuddyLabel("lJazykOtazky", QStringLiteral("&Jazyk otázky:"), m_cbJazykOtazky, group), 2, 0);
    grid->addWidget(m_cbJazykOtazky, 2, 1);
    grid->addWidget(BuddyLabel("lJazykOdpovedi", QStringLiteral("J&azyk odpovědi:"), m_cbJazykOdpovedi, group),
                    2, 2);
    grid->addWidget(m_cbJazykOdpovedi, 2, 3);
    grid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(group);

    // Any change in how the file is read rereads it in Refill.
    for (QComboBox* combo : {m_cbFormat, m_cbKodovani, m_cbOddelovac, m_cbJazykOtazky, m_cbJazykOdpovedi})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmImportVyrazu::ReadingChanged);
    for (QCheckBox* box : {m_chZahlavi, m_chHtml})
        connect(box, &QCheckBox::toggled, this, &TfrmImportVyrazu::ReadingChanged);
}

void TfrmImportVyrazu::BuildColumnGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Sloupce a cíl"), this);
    group->setObjectName(QStringLiteral("gbSloupce"));
    auto* grid = new QGridLayout(group);
    // Fields are laid out three to a row, each label above its combo: label row f / 3 * 2, combo
    // row one below. For example, f = 4 puts the label in row 2 and the combo in row 3, column 1.
    // The chapter target then takes rows 4 and 5.
    for (int f = 0; f < kImportFieldCount; ++f) {
        auto* combo = new QComboBox(group);
        combo->setObjectName(QLatin1String(kColumnCombos[f]));
        combo->setMinimumContentsLength(10);
        m_cbSloupce[f] = combo;
        const QString caption = QString::fromUtf8(kColumnCaptions[f]);
        grid->addWidget(BuddyLabel(kColumnLabels[f], caption, combo, group), f / 3 * 2,
                        f % 3);
        grid->addWidget(combo, f / 3 * 2 + 1, f % 3);
        // A column choice changes only the plan, so it redraws the preview without reading the
        // file again.
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmImportVyrazu::ColumnsChanged);
    }
    m_cbKapitola = new QComboBox(group);
    m_cbKapitola->setObjectName(QStringLiteral("cbKapitola"));
    m_cbKapitola->setToolTip(QStringLiteral("Kapitola pro výrazy, které nemají kapitolu ze souboru"));
    m_cbKapitola->setAccessibleDescription(m_cbKapitola->toolTip());
    grid->addWidget(BuddyLabel("lKapitola", QStringLiteral("Do kapito&ly:"), m_cbKapitola, group), 4, 0);
    grid->addWidget(m_cbKapitola, 5, 0);
    m_chDuplicitni = new QCheckBox(QStringLiteral("i&mportovat i duplicitní"), group);
    m_chDuplicitni->setObjectName(QStringLiteral("chDuplicitni"));
    m_chDuplicitni->setToolTip(
        QStringLiteral("Přidat i výrazy, jejichž otázka a odpověď už v kapitole jsou"));
    m_chDuplicitni->setAccessibleDescription(m_chDuplicitni->toolTip());
    m_chApostrof = new QCheckBox(QStringLiteral("nahradit &uvozovky (\") znakem '"), group);
    m_chApostrof->setObjectName(QStringLiteral("chApostrof"));
    m_chApostrof->setToolTip(QStringLiteral("Znak uvozovky nelze ve výrazu použít; bez zaškrtnutí se takový "
                                            "řádek vynechá"));
    m_chApostrof->setAccessibleDescription(m_chApostrof->toolTip());
    grid->addWidget(m_chDuplicitni, 5, 1);
    grid->addWidget(m_chApostrof, 5, 2);
    static_cast<QVBoxLayout*>(layout())->addWidget(group);
    connect(m_cbKapitola, &QComboBox::currentIndexChanged, this, &TfrmImportVyrazu::ColumnsChanged);
    connect(m_chDuplicitni, &QCheckBox::toggled, this, &TfrmImportVyrazu::ColumnsChanged);
    connect(m_chApostrof, &QCheckBox::toggled, this, &TfrmImportVyrazu::ColumnsChanged);
}

void TfrmImportVyrazu::BuildPreview()
{
    m_lNahled = TWidgets::NamedLabel("lNahled", QStringLiteral("Ná&hled prvních %1 řádků").arg(kPreviewRows),
                                     this);
    // Eight columns: the line number, the five texts, the chapter and the reason a row is skipped.
    m_gNahled = new QTableWidget(0, 8, this);
    m_gNahled->setObjectName(QStringLiteral("gNahled"));
    m_gNahled->setHorizontalHeaderLabels({QStringLiteral("Řádek"), QStringLiteral("Otázka"),
                                          QStringLiteral("Odpověď"), QStringLiteral("Poznámka"),
                                          QStringLiteral("Zvuk"), QStringLiteral("Obrázek"),
                                          QStringLiteral("Kapitola"), QStringLiteral("Vynechán, protože")});
    m_gNahled->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gNahled->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next widget in the tab order instead of moving between cells.
    m_gNahled->setTabKeyNavigation(false);
    m_gNahled->verticalHeader()->hide();
    m_gNahled->horizontalHeader()->setStretchLastSection(true);
    m_lNahled->setBuddy(m_gNahled);
    m_gNahled->setAccessibleName(QStringLiteral("Náhled"));
    auto* root = static_cast<QVBoxLayout*>(layout());
    root->addWidget(m_lNahled);
    root->addWidget(m_gNahled, 1);
}

// Resets every piece of state from an earlier use before showing the dialog again. If the chapters
// or existing pairs cannot be read, it reports the error and returns without showing the dialog.
void TfrmImportVyrazu::Open(const TBookRow& book, int chapter, const QString& mediaFolder)
{
    m_book = book;
    m_mediaFolder = mediaFolder;
    m_path.clear();
    m_kvtml = {};
    m_previewTable = {};
    m_eSoubor->clear();
    m_existing.clear();
    m_chapters.clear();
    {
        // Blocked so that filling the chapter list does not plan a preview from the table of the
        // previous book.
        const QSignalBlocker block(m_cbKapitola);
        m_cbKapitola->clear();
        try {
            for (const TChapterEntry& c : TContentLists::ChaptersOf(m_store, book.idUser, book.cislo)) {
                m_cbKapitola->addItem(c.nazev, c.cislo);
                // A chapter name that appears twice maps to the number of its first occurrence.
                if (!m_chapters.contains(c.nazev))
                    m_chapters.insert(c.nazev, c.cislo);
            }
            m_existing = TExpressionRecords::QuestionAnswerPairs(m_store, book.idUser, book.cislo);
        } catch (const TDataError& e) {
            m_messages.Error(kTitle, QStringLiteral("Kapitoly knihy se nepodařilo načíst.\n\n") + e.Message());
            return;
        }
        // findData gives -1 when the chapter is not in the list, e.g. 0, so nothing is selected
        // and Settings yields chapter 0.
        m_cbKapitola->setCurrentIndex(m_cbKapitola->findData(chapter));
    }
    // With the path cleared this empties the preview and leaves only "(žádný)" in the column
    // combos.
    Refill();
    m_eSoubor->setFocus();
    // Blocks until the dialog closes, through Zavřít or the accept at the end of a successful
    // Import.
    exec();
}

void TfrmImportVyrazu::Browse()
{
    const QString path = m_fileDialogs.OpenFile(
        QStringLiteral("Importovat výrazy ze souboru"),
        // Beside the file chosen so far, else in the user's own folder; never among the database's files.
        m_eSoubor->text().trimmed().isEmpty() ? QDir::homePath() : QFileInfo(m_eSoubor->text()).absolutePath(),
        QStringLiteral("Seznamy slov (*.csv *.tsv *.txt *.kvtml);;Všechny soubory (*)"));
    if (path.isEmpty())
        return;
    m_eSoubor->setText(path);
    LoadFile(path);
}

bool TfrmImportVyrazu::ReadBytes(bool whole, QByteArray* bytes, bool* complete)
{
    // Reads m_path, so callers set it first.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.Warning(kTitle, QStringLiteral("Soubor %1 nelze otevřít.\nZkontrolujte, zda existuje a zda "
                                                  "jej smíte číst.")
                                       .arg(m_path));
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        m_messages.Warning(kTitle, QStringLiteral("Soubor %1 je příliš velký (více než %2 MB).\nRozdělte jej na "
                                                  "menší soubory.")
                                       .arg(m_path)
                                       .arg(kMaxFileBytes >> 20));
        return false;
    }
    *bytes = whole ? file.readAll() : file.read(kPreviewBytes);
    *complete = whole || file.atEnd();
    return true;
}

TImportTable TfrmImportVyrazu::ReadTable(bool whole)
{
    // KVTML is not read from disk here: the table is built from the document Refill parsed and the
    // chosen language ids, whatever whole says.
    if (IsKvtml())
        return TKvtml::ToTable(m_kvtml, m_cbJazykOtazky->currentData().toInt(),
                               m_cbJazykOdpovedi->currentData().toInt());
    QByteArray bytes;
    bool complete = false;
    TImportTable table;
    if (!ReadBytes(whole, &bytes, &complete)) {
        table.error = QStringLiteral("Soubor nelze přečíst.");
        return table;
    }
    TDelimitedOptions options;
    options.encoding = TTextEncoding(m_cbKodovani->currentData().toInt());
    options.separator = QChar(char16_t(m_cbOddelovac->currentData().toInt()));
    options.header = m_chZahlavi->isChecked();
    options.html = m_chHtml->isChecked();
    // Detection on at most the first 64 KiB supplies only the ownExport flag. The other options
    // come from the controls, so any override made there takes effect.
    options.ownExport = TDelimitedText::Detect(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(),
                                                                                                 64 * 1024)))
                            .ownExport;
    // A whole read has no row limit (-1); the preview stops at kPreviewRows records.
    return TDelimitedText::Read(bytes, options, whole ? -1 : kPreviewRows, complete);
}

// Index 1 is the KVTML item added in BuildReadingGroup.
bool TfrmImportVyrazu::IsKvtml() const { return m_cbFormat->currentIndex() == 1; }

void TfrmImportVyrazu::LoadFile(const QString& path)
{
    // Cleared first, so every early return leaves no file loaded, and an empty m_kvtml makes
    // Refill parse the new file.
    m_path.clear();
    m_kvtml = {};
    if (path.isEmpty()) {
        Refill();
        return;
    }
    // The database's own files are never opened here: closing them again would cost the engine its locks.
    if (m_store.IsDatabaseFile(QFileInfo(path).absoluteFilePath())) {
        m_messages.Warning(kTitle, QStringLiteral("Soubor %1 je databáze programu Memorin; výrazy z něj nelze "
                                                  "importovat.\nVyberte, prosím, jiný soubor.")
                                       .arg(path));
        Refill();
        return;
    }
    // Stored as an absolute path, so later reads and the source folder in Settings do not depend
    // on the working directory.
    m_path = QFileInfo(path).absoluteFilePath();
    QByteArray start;
    bool complete = false;
    if (!ReadBytes(false, &start, &complete)) {
        m_path.clear();
        Refill();
        return;
    }
    // Either the content looks like XML or the name ends in .kvtml, in any letter case.
    const bool kvtml = TKvtml::LooksLikeXml(start) || path.endsWith(QLatin1String(".kvtml"), Qt::CaseInsensitive);
    // Detection also runs for KVTML; Refill then disables the delimited-text controls it set.
    const TDelimitedOptions options = TDelimitedText::Detect(start);
    {
        // With the signals blocked, the five changes trigger no Refill of their own; one Refill
        // runs at the end.
        const QSignalBlocker b1(m_cbFormat), b2(m_cbKodovani), b3(m_cbOddelovac), b4(m_chZahlavi), b5(m_chHtml);
        m_cbFormat->setCurrentIndex(kvtml ? 1 : 0);
        // findData gives -1 when the detected value is not offered, which leaves the combo without
        // a selection.
        m_cbKodovani->setCurrentIndex(m_cbKodovani->findData(int(options.encoding)));
        m_cbOddelovac->setCurrentIndex(m_cbOddelovac->findData(int(options.separator.unicode())));
        m_chZahlavi->setChecked(options.header);
        m_chHtml->setChecked(options.html);
    }
    Refill();
}

void TfrmImportVyrazu::ReadingChanged()
{
    if (!m_filling)
        Refill();
}

// Reads the file again as the reading controls say, offers its columns and shows the preview.
void TfrmImportVyrazu::Refill()
{
    // While set, ReadingChanged and ColumnsChanged do nothing, so a rebuild neither restarts
    // itself nor previews against half-filled combos.
    m_filling = true;
    const bool kvtml = IsKvtml();
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbKodovani, m_cbOddelovac, m_chZahlavi, m_chHtml})
        w->setEnabled(!kvtml && !m_path.isEmpty());
    m_cbJazykOtazky->setEnabled(kvtml);
    m_cbJazykOdpovedi->setEnabled(kvtml);
    // KVTML is parsed once per file. No entries and no error means it has not been read yet; later
    // language changes only rebuild the table from m_kvtml.
    if (kvtml && !m_path.isEmpty() && m_kvtml.entries.isEmpty() && m_kvtml.error.isEmpty()) {
        QByteArray bytes;
        bool complete = false;
        if (ReadBytes(true, &bytes, &complete))
            m_kvtml = TKvtml::Read(bytes);
        const QSignalBlocker b1(m_cbJazykOtazky), b2(m_cbJazykOdpovedi);
        m_cbJazykOtazky->clear();
        m_cbJazykOdpovedi->clear();
        for (const TKvtmlIdentifier& id : m_kvtml.identifiers) {
            m_cbJazykOtazky->addItem(id.name, id.id);
            m_cbJazykOdpovedi->addItem(id.name, id.id);
        }
        // By default the question uses the first identifier, and the answer the second if there is
        // one.
        m_cbJazykOtazky->setCurrentIndex(m_kvtml.identifiers.isEmpty() ? -1 : 0);
        m_cbJazykOdpovedi->setCurrentIndex(m_kvtml.identifiers.size() > 1 ? 1 : -1);
    }
    // With no file the table is empty, so the column combos offer only "(žádný)".
    if (m_path.isEmpty())
        m_previewTable = {};
    else
        m_previewTable = ReadTable(false);
    if (!m_previewTable.error.isEmpty())
        m_messages.Warning(kTitle, m_previewTable.error);
    // Rows of the program's own export are recognised when the first preview record already
    // carries a chapter; GuessColumns takes this into account.
    const bool ownExport = !kvtml && !m_path.isEmpty() && m_previewTable.records.size() > 0 &&
                           !m_previewTable.records.first().chapter.isEmpty();
    FillColumnCombos(m_previewTable.columns, TExpressionImport::GuessColumns(m_previewTable.columns, ownExport));
    m_filling = false;
    ShowPreview();
}

void TfrmImportVyrazu::FillColumnCombos(const QStringList& captions,
                                        const std::array<int, kImportFieldCount>& guess)
{
    for (int f = 0; f < kImportFieldCount; ++f) {
        QComboBox* combo = m_cbSloupce[f];
        const QSignalBlocker block(combo);
        combo->clear();
        // Data -1 means the field comes from no column; every other item carries its column index.
        combo->addItem(QStringLiteral("(žádný)"), -1);
        for (int c = 0; c < captions.size(); ++c)
            combo->addItem(captions[c], c);
        // A guess that matches no item leaves the combo at index -1.
        combo->setCurrentIndex(combo->findData(guess[f]));
    }
}

void TfrmImportVyrazu::ColumnsChanged()
{
    if (!m_filling)
        ShowPreview();
}

TImportSettings TfrmImportVyrazu::Settings() const
{
    TImportSettings settings;
    for (int f = 0; f < kImportFieldCount; ++f)
        settings.columns[f] = m_cbSloupce[f]->currentIndex() >= 0 ? m_cbSloupce[f]->currentData().toInt() : -1;
    // 0 stands for no chosen chapter.
    settings.chapter = m_cbKapitola->currentIndex() >= 0 ? m_cbKapitola->currentData().toInt() : 0;
    settings.duplicates = m_chDuplicitni->isChecked();
    settings.apostrophe = m_chApostrof->isChecked();
    // The folder of the loaded file, empty when no file is loaded.
    settings.sourceFolder = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    settings.mediaFolder = m_mediaFolder;
    // The lambda captures this, so the settings must not outlive the dialog.
    settings.isDatabaseFile = [this](const QString& path) { return m_store.IsDatabaseFile(path); };
    return settings;
}

void TfrmImportVyrazu::ShowPreview()
{
    // Plans only the preview table, so at most its rows are shown, capped again at kPreviewRows.
    const QVector<TPlannedExpression> planned =
        TExpressionImport::Plan(m_previewTable, Settings(), m_book, m_existing, m_chapters);
    // Dropping to zero rows first deletes the old items, so no cell from an earlier preview
    // remains.
    m_gNahled->setRowCount(0);
    const int rows = int(std::min<qsizetype>(planned.size(), kPreviewRows));
    m_gNahled->setRowCount(rows);
    const QString chosen = m_cbKapitola->currentText();
    for (int r = 0; r < rows; ++r) {
        const TPlannedExpression& p = planned[r];
        const QStringList cells{QString::number(p.line),
                                p.texts.textOtazka,
                                p.texts.odpoved,
                                p.texts.poznamka,
                                p.texts.zvuk,
                                p.texts.obrazek,
                                p.skip.isEmpty() ? (p.chapterName.isEmpty() ? chosen : p.chapterName) : QString(),
                                p.skip};
        for (int c = 0; c < cells.size(); ++c) {
            // A very long field is shown by its start; the reason of the skip says why.
            auto* item = new QTableWidgetItem(cells[c].size() > 200 ? cells[c].left(200) + QStringLiteral("…") : cells[c]);
            // Skipped rows are drawn in the disabled text colour.
            if (!p.skip.isEmpty())
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            m_gNahled->setItem(r, c, item);
        }
    }
    m_gNahled->resizeColumnsToContents();
}

void TfrmImportVyrazu::Import()
{
    if (m_path.isEmpty()) {
        m_messages.Information(kTitle, QStringLiteral("Neurčili jste soubor k importu.\nZadejte cestu k souboru "
                                                      "nebo jej vyberte tlačítkem vedle políčka."));
        m_eSoubor->setFocus();
        return;
    }
    // A file that cannot be read says so again, before anything about its columns.
    if (!m_previewTable.error.isEmpty()) {
        m_messages.Warning(kTitle, m_previewTable.error);
        return;
    }
    const TImportSettings settings = Settings();
    // Only the answer column is required here; a missing question column is left to Plan.
    if (settings.columns[int(TImportField::Odpoved)] < 0) {
        m_messages.Information(kTitle, QStringLiteral("Neurčili jste sloupec s odpovědí.\nVyberte jej "
                                                      "v seznamu Odpověď."));
        m_cbSloupce[int(TImportField::Odpoved)]->setFocus();
        return;
    }
    // Reads the whole file this time; KVTML is rebuilt from the cached document instead.
    TImportTable table = ReadTable(true);
    if (!table.error.isEmpty()) {
        m_messages.Warning(kTitle, table.error);
        return;
    }
    QVector<TPlannedExpression> planned = TExpressionImport::Plan(table, settings, m_book, m_existing, m_chapters);
    // The table is no longer needed once planned, so its memory is freed before storing.
    table = {};
    qint64 count = 0;
    // Only the rows that are not skipped will be added.
    for (const TPlannedExpression& p : planned)
        count += p.skip.isEmpty() ? 1 : 0;
    // Nothing to store: the summary alone tells the person what was skipped and why.
    if (count == 0) {
        m_messages.Information(kTitle, TExpressionImport::Summary(planned));
        return;
    }
    // Advance runs the event loop, so without this a second click could start another import
    // inside this one.
    m_bImport->setEnabled(false);
    m_progress->Start(QStringLiteral("Import výrazů do knihy ") + m_book.nazevKniha);
    bool finished = false;
    try {
        // The callback forwards each percent to the progress window, and its result tells Store
        // whether Storno was pressed. finished is false when the run was stopped.
        finished = TExpressionImport::Store(m_store, m_book, planned, settings, m_clock.Today(),
                                            [this](int percent) { return m_progress->Advance(percent); });
    } catch (const TDataError& e) {
        // On a data error the window and the button are restored before the error is reported.
        m_progress->hide();
        m_bImport->setEnabled(true);
        m_messages.Error(QStringLiteral("Chyba importu"),
                         QStringLiteral("Při importu výrazů došlo k chybě; nebyl přidán žádný výraz.\n\n") +
                             e.Message());
        return;
    }
    m_progress->hide();
    m_bImport->setEnabled(true);
    if (!finished) {
        m_messages.Information(kTitle, QStringLiteral("Import byl zastaven; nebyl přidán žádný výraz."));
        return;
    }
    m_messages.Information(kTitle, TExpressionImport::Summary(planned));
    // count is the number of rows planned for adding.
    Q_EMIT ExpressionsImported(int(count));
    // Closes the dialog, which ends the exec in Open.
    accept();
}
