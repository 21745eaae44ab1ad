/*
 * Main library window: a toolbar of tools, a book combo with its subject and creator, a chapter
 * grid, an expression grid with add, edit and delete buttons, and a bottom bar with the user and
 * two expression counts. A choice cascades downwards: BookChanged filters the books table and
 * loads the chapters, ChapterRowChanged loads the expressions, and each step picks a current row
 * and updates which buttons are enabled. Deletions run here through TLibraryDeletion; adding,
 * editing, export, import, printing, the archive and help are emitted as signals for other
 * windows. Placement and the expression grid's columns are restored when the window is shown and
 * saved when it hides or closes.
 */
#include "library/TfrmHlavni.h"

#include "data/TDataStore.h"
#include "data/TSession.h"
#include "data/TTextForms.h"
#include "data/TUserAccounts.h"
#include "library/TLibraryDeletion.h"
#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"
#include "platform/TColumnLayout.h"
#include "platform/TEnvironment.h"
#include "platform/TIniFile.h"
#include "platform/TMessageService.h"
#include "platform/TNavigation.h"
#include "platform/TOptionKeys.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kTitle = QStringLiteral("Trevalo Memorin 1.0 CZ");
// The file that SaveLayout writes and LoadColumns reads for the expression grid's header, resolved
// through m_env.Path.
const QString kColumnsFile = QStringLiteral("config_db/main.dat");

// Placement defaults that Restore and Save use under the main window's keys: 800×600, maximised.
const TWindowPlacement::TRule kPlacement{.keys = TOptionKeys::TPlacementKeys::kMainWindow,
                                         .size = QSize(800, 600),
                                         .maximized = true,
                                         .keepsMinimized = true};

// The green cross the book list's hint speaks of.
QIcon GreenCross()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x9a, 0x2e));
    // A 4×12 vertical bar at (6,2) and a 12×4 horizontal bar at (2,6) cross at the middle of the
    // 16×16 pixmap.
    painter.drawRect(6, 2, 4, 12);
    painter.drawRect(2, 6, 12, 4);
    return QIcon(pixmap);
}

using TWidgets::NamedLabel;
constexpr auto SmallButton = TWidgets::IconButton;

constexpr auto Grid = TWidgets::DataGrid;

} // namespace

// The toolbar, the groups and the bottom bar are built first, because BuildGrids, BuildMedia and
// SetTabOrder use the widgets they create. The minimum size is raised only once everything is in
// place, so minimumSizeHint covers all of it. UpdateButtons runs before any book is chosen, so
// every book, chapter and expression button it handles starts disabled.
TfrmHlavni::TfrmHlavni(TDataStore& store, TMessageService& messages, const TSession& session, const TEnvironment& env,
                       TIniFile& options, QString section, TNavigation& navigation)
    : QMainWindow(nullptr), m_store(store), m_messages(messages), m_session(session), m_env(env), m_options(options),
      m_section(std::move(section)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("frmHlavni"));
    setWindowTitle(kTitle);
    setMinimumSize(785, 600);

    BuildToolbar();
    auto* central = new QWidget(this);
    auto* root = new QVBoxLayout(central);
    root->setContentsMargins(4, 4, 4, 4);
    auto* panel1 = new QWidget(central);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QHBoxLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildBookGroup());
    left->addWidget(BuildChapterGroup(), 1);
    panelLayout->addLayout(left);
    panelLayout->addWidget(BuildExpressionGroup(), 1);
    root->addWidget(panel1, 1);
    root->addWidget(BuildBottomBar());
    setCentralWidget(central);
    BuildGrids();
    BuildMedia();
    SetTabOrder();
    // At a larger font the window needs more than its usual minimum, or its captions are cut.
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));

    // The list of all books, read once here and afresh after every change of the books.
    try {
        m_store.taKnihy().Open();
    } catch (const TDataError&) {
        // The book list reports it when it is filled at sign-in.
    }
    UpdateButtons();
}

TfrmHlavni::~TfrmHlavni() = default;

// Attaches the two models and sets up the expression header: movable and resizable sections,
// hidden data columns and fixed starting widths. m_defaultColumns is taken after this setup, so it
// is the layout LoadColumns falls back to. A chapter row change is ignored while m_settingRows is
// set, because the code that moves the row calls ChapterRowChanged itself.
void TfrmHlavni::BuildGrids()
{
    m_dbgKapitoly->setModel(&m_chapters);
    m_dbgKapitoly->horizontalHeader()->setStretchLastSection(true);
    m_dbgVyrazy->setModel(&m_expressions);
    QHeaderView* header = m_dbgVyrazy->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column : {TExpressionModel::Cislo, TExpressionModel::ID_kapitola, TExpressionModel::Posledni_zkouseni,
                       TExpressionModel::Pocet_zkouseni, TExpressionModel::Spravne, TExpressionModel::Poznamka,
                       TExpressionModel::Zvuk, TExpressionModel::Obrazek})
        header->hideSection(column);
    header->resizeSection(TExpressionModel::Text_otazka, 160);
    header->resizeSection(TExpressionModel::Odpoved, 160);
    header->resizeSection(TExpressionModel::ZvukL, 50);
    header->resizeSection(TExpressionModel::ObrazekL, 50);
    header->resizeSection(TExpressionModel::Uroven, 50);
    header->resizeSection(TExpressionModel::Priste, 80);
    m_defaultColumns = header->saveState();

    // Each change of the combo index that is not blocked runs the whole BookChanged cascade; the
    // loaders block this signal and call BookChanged once themselves.
    connect(m_cbKnihy, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    connect(m_dbgKapitoly->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_settingRows)
            ChapterRowChanged(0);
    });
    // A double click edits only when the matching button is enabled, so it obeys the same edit
    // right and choice as that button.
    connect(m_dbgKapitoly, &QTableView::doubleClicked, this, [this] {
        if (m_bUpravitKap->isEnabled())
            EditChapter();
    });
    connect(m_dbgVyrazy, &QTableView::doubleClicked, this, [this] {
        if (m_bUpravitVyraz->isEnabled())
            EditExpression();
    });
    // Moving through the expressions only updates the sound and picture buttons; nothing is
    // reloaded.
    connect(m_dbgVyrazy->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateMediaButtons(); });
}

// The player belongs to this window. The sound button first shows its picture for the not-playing
// state (the false argument), and ConnectLibraryButton is then given both the player and the
// button.
void TfrmHlavni::BuildMedia()
{
    m_mpZvuk = new TMediaPlayer(this);
    m_mpZvuk->setObjectName(QStringLiteral("mpZvuk"));
    TPlaybackToggles::ShowLibraryPicture(*m_bZvuk, m_env.programFolder, false);
    TPlaybackToggles::ConnectLibraryButton(*m_mpZvuk, *m_bZvuk, m_env.programFolder);
    connect(m_bZvuk, &QPushButton::clicked, this, [this] { PlaySound(); });
    connect(m_sObrazek, &QPushButton::clicked, this, [this] { ShowPicture(); });
}

// Builds the toolbar from a table of tools, each with a name, caption, hint, standard icon,
// shortcut and action. Testing, smart testing, teaching and statistics open another mode through
// TNavigation with this window as the origin. Export, archive and help are emitted as signals;
// import and print run here. The toolbar cannot be moved or floated, and its context menu offers
// no way to hide it.
void TfrmHlavni::BuildToolbar()
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, toolbar);

    // Each tool has a key of its own, shown on its caption; the caption names it, the hint describes it.
    struct Tool
    {
        const char* name;
        QString text;
        QString hint;
        QStyle::StandardPixmap icon;
        QKeySequence key;
        std::function<void()> action;
    };
    // openMode returns a fresh action for each mode and captures the mode by value, so each button
    // opens its own mode.
    const auto openMode = [this](TMode mode) { return [this, mode] { m_navigation.Open(mode, TOrigin::MainWindow); }; };
    const Tool tools[] = {
        {"sbZkouset", QStringLiteral("Zkoušet"), QStringLiteral("Nechte se vyzkoušet podle svých kritérií"),
         QStyle::SP_DialogApplyButton, QKeySequence(Qt::ALT | Qt::Key_Z), openMode(TMode::Testing)},
        {"sbIntelZkouseni", QStringLiteral("Chytré zkoušení"),
         QStringLiteral("Nechte se vyzkoušet podle chytrých kritérií programu"), QStyle::SP_BrowserReload,
         QKeySequence(Qt::ALT | Qt::Key_C), openMode(TMode::SmartTesting)},
        {"sbVyuka", QStringLiteral("Výuka"), QStringLiteral("Naučte se s pomocí programu neznámé výrazy"),
         QStyle::SP_MediaPlay, QKeySequence(Qt::ALT | Qt::Key_V), openMode(TMode::Teaching)},
        {"sbStatistiky", QStringLiteral("Statistiky"),
         QStringLiteral("Podívejte se, jak jste byli doposavad úspěšní."), QStyle::SP_FileDialogInfoView,
         QKeySequence(Qt::ALT | Qt::Key_S), openMode(TMode::Statistics)},
        {"sbExport", QStringLiteral("Export výrazů"), QStringLiteral("Vyexportujte si výrazy do souboru CSV"),
         QStyle::SP_DialogSaveButton, QKeySequence(Qt::ALT | Qt::Key_E),
         [this] { Q_EMIT ExpressionExportRequested(); }},
        {"sbImport", QStringLiteral("Import výrazů"),
         QStringLiteral("Naimportujte si výrazy ze souboru CSV, textového souboru nebo souboru KVTML"),
         QStyle::SP_DialogOpenButton, QKeySequence(Qt::ALT | Qt::Key_I), [this] { ImportExpressions(); }},
        {"sbTisk", QStringLiteral("Tisk"),
         QStringLiteral("Vytiskněte si seznam výrazů nebo testový list, případně je uložte do souboru PDF"),
         QStyle::SP_FileIcon, QKeySequence(Qt::ALT | Qt::Key_T), [this] { Print(); }},
        {"sbArchiv", QStringLiteral("Archiv knih"),
         QStringLiteral("Umístěte do archivu dočasně nepotřebné knihy"), QStyle::SP_DirClosedIcon,
         QKeySequence(Qt::ALT | Qt::Key_A), [this] { Q_EMIT ArchiveRequested(); }},
        {"sbNapoveda", QStringLiteral("Nápověda"),
         QStringLiteral("Pokud si s něčím nevíte rady, podívejte se do nápovědy"),
         QStyle::SP_MessageBoxQuestion, QKeySequence(Qt::Key_F1), [this] { Q_EMIT HelpRequested(); }},
    };
    for (const Tool& tool : tools) {
        if (qstrcmp(tool.name, "sbNapoveda") == 0) {
            // The help stays at the right edge.
            auto* spacer = new QWidget(toolbar);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            toolbar->addWidget(spacer);
        }
        auto* button = new QToolButton(toolbar);
        button->setObjectName(QLatin1String(tool.name));
        button->setText(tool.text);
        button->setToolTip(tool.hint);
        button->setAccessibleDescription(tool.hint);
        button->setIcon(style()->standardIcon(tool.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        // The shortcut belongs to the button, so the key works anywhere in the window while the
        // button is enabled.
        button->setShortcut(tool.key);
        // Tab focus only: a mouse click on a tool does not take the focus from the grid or the
        // combo the user was working in.
        button->setFocusPolicy(Qt::TabFocus);
        toolbar->addWidget(button);
        connect(button, &QToolButton::clicked, this, tool.action);
        // m_tools keeps the toolbar order for SetTabOrder. The import button is also kept on its
        // own, because UpdateButtons enables it only for an editable book.
        m_tools << button;
        if (qstrcmp(tool.name, "sbImport") == 0)
            m_sbImport = button;
    }
}

// The combo, add, edit and delete sit in one row, with the subject and creator labels below;
// BookChanged fills the labels. Adding a book is emitted as a signal, while editing and deleting
// go through EditBook and DeleteBook, which check the choice first.
QWidget* TfrmHlavni::BuildBookGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kniha"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_cbKnihy = new TElidingComboBox(group);
    m_cbKnihy->setObjectName(QStringLiteral("cbKnihy"));
    m_cbKnihy->setToolTip(QStringLiteral("Novou knihu lze přidat pomocí zeleného křížku"));
    m_cbKnihy->setAccessibleName(group->title());
    // The combo's width follows twelve characters rather than the longest book title, so a long
    // title does not widen the window.
    m_cbKnihy->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbKnihy->setMinimumContentsLength(12);
    m_bPridatKnihu = SmallButton("bPridatKnihu", QStringLiteral("Přidat knihu"), GreenCross(), group);
    m_bUpravitKnihu = SmallButton("bUpravitKnihu", QStringLiteral("Upravit vybranou knihu"),
                                  style()->standardIcon(QStyle::SP_FileDialogDetailedView), group);
    m_bVymazatKnihu = SmallButton("bVymazatKnihu", QStringLiteral("Vymazat vybranou knihu"),
                                  style()->standardIcon(QStyle::SP_TrashIcon), group);
    m_lPredmet = NamedLabel("lPredmet", {}, group);
    m_lUser = NamedLabel("lUser", {}, group);

    auto* row = new QHBoxLayout;
    row->addWidget(m_cbKnihy, 1);
    row->addWidget(m_bPridatKnihu);
    row->addWidget(m_bUpravitKnihu);
    row->addWidget(m_bVymazatKnihu);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(row);
    layout->addWidget(m_lPredmet);
    layout->addWidget(m_lUser);

    connect(m_bPridatKnihu, &QToolButton::clicked, this, [this] { Q_EMIT AddBookRequested(); });
    connect(m_bUpravitKnihu, &QToolButton::clicked, this, [this] { EditBook(); });
    connect(m_bVymazatKnihu, &QToolButton::clicked, this, [this] { DeleteBook(); });
    return group;
}

// The chapter grid with its add, edit and delete buttons below. The 260 minimum width keeps the
// left column from shrinking beside the expression group, which takes the stretch.
QWidget* TfrmHlavni::BuildChapterGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kapitoly"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    m_dbgKapitoly = Grid("dbgKapitoly", group->title(), group);
    m_bPridatKap = SmallButton("bPridatKap", QStringLiteral("Přidat kapitolu"), GreenCross(), group);
    m_bUpravitKap = SmallButton("bUpravitKap", QStringLiteral("Upravit vybranou kapitolu"),
                                style()->standardIcon(QStyle::SP_FileDialogDetailedView), group);
    m_bVymazatKap = SmallButton("bVymazatKap", QStringLiteral("Vymazat vybranou kapitolu"),
                                style()->standardIcon(QStyle::SP_TrashIcon), group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_bPridatKap);
    buttons->addWidget(m_bUpravitKap);
    buttons->addWidget(m_bVymazatKap);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_dbgKapitoly, 1);
    layout->addLayout(buttons);
    group->setMinimumWidth(260);

    connect(m_bPridatKap, &QToolButton::clicked, this, [this] { AddChapter(); });
    connect(m_bUpravitKap, &QToolButton::clicked, this, [this] { EditChapter(); });
    connect(m_bVymazatKap, &QToolButton::clicked, this, [this] { DeleteChapter(); });
    return group;
}

// The bold caption above the grid shows the book and the chapter. The sound and picture buttons
// start disabled until an expression with such a file is current. The 489×425 minimum feeds into
// the window minimum computed in the constructor.
QWidget* TfrmHlavni::BuildExpressionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Výrazy"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    m_lKapitola = new TElidingLabel(group);
    m_lKapitola->setObjectName(QStringLiteral("lKapitola"));
    QFont bold = m_lKapitola->font();
    bold.setBold(true);
    m_lKapitola->setFont(bold);
    m_dbgVyrazy = Grid("dbgVyrazy", group->title(), group);
    m_speedButton1 = SmallButton("SpeedButton1", QStringLiteral("Přidat výraz"), GreenCross(), group);
    m_speedButton2 = SmallButton("SpeedButton2", QStringLiteral("Upravit vybraný výraz"),
                                 style()->standardIcon(QStyle::SP_FileDialogDetailedView), group);
    m_speedButton3 = SmallButton("SpeedButton3", QStringLiteral("Vymazat vybraný výraz"),
                                 style()->standardIcon(QStyle::SP_TrashIcon), group);
    auto pushButton = [group](const char* name, const QString& text, const QString& hint) {
        auto* button = new QPushButton(text, group);
        button->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            button->setToolTip(hint);
        return button;
    };
    m_bPridatVyraz = pushButton("bPridatVyraz", QStringLiteral("Přidat"), {});
    m_bUpravitVyraz = pushButton("bUpravitVyraz", QStringLiteral("Upravit"), {});
    m_bVymazatVyraz = pushButton("bVymazatVyraz", QStringLiteral("Odstranit"), {});
    m_bZvuk = pushButton("bZvuk", QStringLiteral("Přehrát zvuk"), {});
    m_sObrazek = pushButton("sObrazek", QStringLiteral("Ukázat obrázek"), QStringLiteral("Zobrazit obrázek"));
    m_bZvuk->setEnabled(false);
    m_sObrazek->setEnabled(false);

    auto* side = new QVBoxLayout;
    side->addWidget(m_speedButton1);
    side->addWidget(m_speedButton2);
    side->addWidget(m_speedButton3);
    side->addStretch();
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(m_dbgVyrazy, 1);
    gridRow->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_bPridatVyraz);
    buttons->addWidget(m_bUpravitVyraz);
    buttons->addWidget(m_bVymazatVyraz);
    buttons->addStretch();
    buttons->addWidget(m_bZvuk);
    buttons->addWidget(m_sObrazek);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_lKapitola);
    layout->addLayout(gridRow, 1);
    layout->addLayout(buttons);
    group->setMinimumSize(489, 425);

    // Each action has a button with a caption and a small one beside the grid.
    auto both = [this](QAbstractButton* large, QAbstractButton* small, void (TfrmHlavni::*action)()) {
        // The member pointer is captured by value and called on this, so both buttons run the same
        // action with the same checks.
        connect(large, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
        connect(small, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
    };
    both(m_bPridatVyraz, m_speedButton1, &TfrmHlavni::AddExpression);
    both(m_bUpravitVyraz, m_speedButton2, &TfrmHlavni::EditExpression);
    both(m_bVymazatVyraz, m_speedButton3, &TfrmHlavni::DeleteExpression);
    return group;
}

// The change-user button, its label and the user name span both rows on the left. Column 3
// stretches and pushes the total count and the shown count to the right, one above the other.
QWidget* TfrmHlavni::BuildBottomBar()
{
    auto* bar = new QWidget(this);
    auto* label1 = NamedLabel("Label1", QStringLiteral("Přihlášený uživatel"), bar);
    m_eUzivatel = new QLineEdit(bar);
    m_eUzivatel->setObjectName(QStringLiteral("eUzivatel"));
    m_eUzivatel->setReadOnly(true);
    label1->setBuddy(m_eUzivatel);
    m_sbZmenitUzivatele = new QPushButton(QStringLiteral("Změnit uživatele"), bar);
    m_sbZmenitUzivatele->setObjectName(QStringLiteral("sbZmenitUzivatele"));
    auto* label2 = NamedLabel("Label2", QStringLiteral("Celkový počet výrazů ve všech knihách"), bar);
    m_lPocetVyrazu = NamedLabel("lPocetVyrazu", QStringLiteral("0"), bar);
    auto* label3 = NamedLabel("Label3", QStringLiteral("Počet aktuálně zobrazených výrazů"), bar);
    m_lPocetVyrazu2 = NamedLabel("lPocetVyrazu2", QStringLiteral("0"), bar);
    // The captions say what the figures beside them are.
    label2->setBuddy(m_lPocetVyrazu);
    label3->setBuddy(m_lPocetVyrazu2);
    // Right-aligned with a minimum width, so the digit groups line up and a growing count does not
    // shift the layout.
    for (QLabel* count : {m_lPocetVyrazu, m_lPocetVyrazu2}) {
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setMinimumWidth(90);
    }

    auto* layout = new QGridLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sbZmenitUzivatele, 0, 0, 2, 1);
    layout->addWidget(label1, 0, 1, 2, 1);
    layout->addWidget(m_eUzivatel, 0, 2, 2, 1);
    layout->setColumnStretch(3, 1);
    layout->addWidget(label2, 0, 4);
    layout->addWidget(m_lPocetVyrazu, 0, 5);
    layout->addWidget(label3, 1, 4);
    layout->addWidget(m_lPocetVyrazu2, 1, 5);

    connect(m_sbZmenitUzivatele, &QPushButton::clicked, this, [this] { ChangeUser(); });
    return bar;
}

// ---- Books, chapters, expressions -------------------------------------------------------------------------

void TfrmHlavni::PrepareForUser()
{
    // Shows the session's user name and empties both grids; the books are loaded separately by
    // LoadBookList or ShowSavedBook.
    m_eUzivatel->setText(m_session.userName);
    CloseLists();
}

void TfrmHlavni::CloseLists()
{
    // Blocking the chapter selection model keeps Clear from running ChapterRowChanged, which would
    // query expressions for a chapter that is no longer listed.
    const QSignalBlocker block(m_dbgKapitoly->selectionModel());
    m_chapters.Clear();
    m_expressions.Clear();
    ShowExpressionCount();
}

void TfrmHlavni::LoadBookList(int selectBook)
{
    // Any book the user can see may become the current one.
    LoadBooks(selectBook, false);
}

void TfrmHlavni::ShowSavedBook(int number)
{
    // Only one of the user's own books is chosen; a number that belongs to another user's book
    // falls back to the first book.
    LoadBooks(number, true);
}

// Reopens the books table, rebuilds the list of visible books and their total expression count,
// fills the combo with its signal blocked, and runs BookChanged once. The current row is the
// wanted book's row, else row 0, else none. Example: book 12 found at row 3 but owned by someone
// else with ownBooksOnly set gives row 0; with no books the index stays −1 and BookChanged clears
// the grids. A read error empties the list and is reported.
void TfrmHlavni::LoadBooks(int selectBook, bool ownBooksOnly)
{
    try {
        // The books as they are now: other windows and other running copies change them.
        TBookTable& books = m_store.taKnihy();
        books.Close();
        books.Open();
        m_bookList = m_store.FillBookList(m_session.userNumber);
    } catch (const TDataError& e) {
        m_bookList = {};
        ReportDataError(e);
    }
    int index = m_bookList.IndexOf(selectBook);
    if (index >= 0 && ownBooksOnly && m_bookList.books[index].uzivatel != m_session.userNumber)
        index = -1;
    if (index < 0 && !m_bookList.books.isEmpty())
        index = 0;
    {
        const QSignalBlocker block(m_cbKnihy);
        m_cbKnihy->clear();
        for (const TBookRow& book : m_bookList.books)
            m_cbKnihy->addItem(book.nazevKniha);
        m_cbKnihy->setCurrentIndex(index);
    }
    SetTotalExpressions(m_bookList.expressions);
    BookChanged();
}

// Forgets every book and shows a total of 0; BookChanged then finds no book and clears the labels
// and the grids.
void TfrmHlavni::ClearBookList()
{
    m_bookList = {};
    {
        const QSignalBlocker block(m_cbKnihy);
        m_cbKnihy->clear();
    }
    SetTotalExpressions(0);
    BookChanged();
}

// Selects the first book without rereading the list; the blocker avoids a second BookChanged run
// through the signal.
void TfrmHlavni::ChooseFirstBook()
{
    {
        const QSignalBlocker block(m_cbKnihy);
        m_cbKnihy->setCurrentIndex(m_cbKnihy->count() > 0 ? 0 : -1);
    }
    BookChanged();
}

// Turns the combo choice into m_book by filtering the books table to that book's number and
// copying the current row; a failure or an empty result leaves m_book empty. With a book, it sets
// the question and answer headings, shows or hides the question column, fills the subject and
// creator labels and loads the chapters from the first one. Without a book, the labels and the
// grids are cleared and the buttons disabled.
void TfrmHlavni::BookChanged()
{
    m_book.reset();
    const int index = m_cbKnihy->currentIndex();
    if (index >= 0 && index < m_bookList.books.size()) {
        TBookTable& books = m_store.taKnihy();
        try {
            // LoadBooks closes the table before reopening it, so a failed reopen leaves it closed;
            // another opening is tried here.
            if (!books.IsOpen())
                books.Open();
            books.SetFilter({TRowFilter::Kind::BookNumber, m_bookList.books[index].cislo});
            books.SetFiltered(true);
            if (const TBookRow* row = books.Current())
                m_book = *row;
        } catch (const TDataError& e) {
            ReportDataError(e);
        }
    }
    if (!m_book) {
        m_lPredmet->clear();
        m_lUser->clear();
        m_lKapitola->SetFullText({});
        CloseLists();
        UpdateButtons();
        return;
    }
    m_expressions.SetTitles(m_book->nazevOtazka, m_book->nazevOdpoved);
    ApplyBookColumns();
    m_lPredmet->setText(QStringLiteral("Předmět - ") + m_book->predmet);
    m_lUser->setText(QStringLiteral("Vytvořil - ") + OwnerName(m_book->uzivatel));
    LoadChapters(0);
}

// The question column is shown only for books with textOtazka set.
void TfrmHlavni::ApplyBookColumns()
{
    if (m_book)
        m_dbgVyrazy->horizontalHeader()->setSectionHidden(TExpressionModel::Text_otazka, !m_book->textOtazka);
}

// Looks the owner up by user number; an unknown user or a failed read gives an empty name, and the
// creator label then shows only its prefix.
QString TfrmHlavni::OwnerName(int owner) const
{
    try {
        if (const std::optional<TUserRow> user = TUserAccounts(m_store).FindByNumber(owner))
            return user->jmeno;
    } catch (const TDataError&) {
        // An unreadable users table names nobody; the book itself is still shown.
    }
    return {};
}

// Reloads the chapters and keeps the current chapter by its number, because rows shift when
// chapters are added or deleted. With no current chapter, or when it is gone, the first chapter
// becomes current.
void TfrmHlavni::RefreshChapters()
{
    if (!m_book)
        return;
    const std::optional<TChapterRow> current = CurrentChapter();
    LoadChapters(current ? current->cislo : 0);
}

// m_book must be set. The chapter to keep is given by number, and 0 means none. The current row
// becomes that chapter's row, else the first row, else none. The row is set with the change
// handler muted, and ChapterRowChanged is then called directly. The expressions therefore load
// exactly once, even when the row index did not change.
void TfrmHlavni::LoadChapters(int keepChapter)
{
    try {
        m_chapters.Load(m_store, m_book->idUser, m_book->cislo);
    } catch (const TDataError& e) {
        ReportDataError(e);
    }
    int row = keepChapter ? m_chapters.RowOf(keepChapter) : -1;
    if (row < 0 && m_chapters.rowCount() > 0)
        row = 0;
    SetCurrentChapterRow(row);
    ChapterRowChanged(0);
}

// m_settingRows mutes the currentRowChanged handler while the row moves, and the callers then run
// ChapterRowChanged themselves. A negative row clears both the selection and the current index.
void TfrmHlavni::SetCurrentChapterRow(int row)
{
    m_settingRows = true;
    QItemSelectionModel* selection = m_dbgKapitoly->selectionModel();
    if (row >= 0) {
        const QModelIndex index = m_chapters.index(row, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_dbgKapitoly->scrollTo(index);
    } else {
        selection->clear();
    }
    m_settingRows = false;
}

// An unknown chapter number leaves the current chapter and its expressions as they are.
void TfrmHlavni::SelectChapter(int cislo)
{
    const int row = m_chapters.RowOf(cislo);
    if (row < 0)
        return;
    SetCurrentChapterRow(row);
    ChapterRowChanged(0);
}

// keepExpression is the expression number to keep current; 0 makes the first row current.
void TfrmHlavni::ChapterRowChanged(int keepExpression)
{
    LoadExpressions(keepExpression, 0);
    ShowChapterCaption();
    UpdateButtons();
}

// The caption is the book title, " -> " and the chapter name; with no current chapter it ends with
// the arrow.
void TfrmHlavni::ShowChapterCaption()
{
    if (!m_book) {
        m_lKapitola->SetFullText({});
        return;
    }
    const std::optional<TChapterRow> chapter = CurrentChapter();
    m_lKapitola->SetFullText(m_book->nazevKniha + QStringLiteral(" -> ") + (chapter ? chapter->nazev : QString()));
}

// With 0, the current expression is kept by its number; if it is gone, the first row becomes
// current.
void TfrmHlavni::RefreshExpressions(int selectExpression)
{
    if (!selectExpression) {
        if (const std::optional<TExpressionRow> current = CurrentExpression())
            selectExpression = current->cislo;
    }
    LoadExpressions(selectExpression, 0);
}

// Loads the current chapter's expressions, or empties the grid when there is no book or no
// chapter. The new current row is the row of keepExpression, else fallbackRow clamped to the last
// row, else none when the grid is empty. Example: deleting the last of six expressions, at row 5,
// passes fallbackRow 5; five rows remain, so row 4 becomes current.
void TfrmHlavni::LoadExpressions(int keepExpression, int fallbackRow)
{
    const std::optional<TChapterRow> chapter = CurrentChapter();
    if (m_book && chapter) {
        try {
            m_expressions.Load(m_store, m_book->idUser, chapter->cislo);
        } catch (const TDataError& e) {
            ReportDataError(e);
        }
    } else {
        m_expressions.Clear();
    }
    int row = keepExpression ? m_expressions.RowOf(keepExpression) : -1;
    if (row < 0 && m_expressions.rowCount() > 0)
        row = std::min(fallbackRow, m_expressions.rowCount() - 1);
    SetCurrentExpressionRow(row);
    ShowExpressionCount();
    UpdateMediaButtons();
}

// The current cell goes in the answer column rather than the question column, which
// ApplyBookColumns may hide; scrollTo then brings the row into view.
void TfrmHlavni::SetCurrentExpressionRow(int row)
{
    QItemSelectionModel* selection = m_dbgVyrazy->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_expressions.index(row, TExpressionModel::Odpoved);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_dbgVyrazy->scrollTo(index);
}

void TfrmHlavni::SelectExpression(int cislo)
{
    const int row = m_expressions.RowOf(cislo);
    if (row >= 0)
        SetCurrentExpressionRow(row);
}

// Counts only the rows of the current chapter; the total over all books lives separately in
// m_lPocetVyrazu.
void TfrmHlavni::ShowExpressionCount()
{
    m_lPocetVyrazu2->setText(TTextForms::GroupDigits(m_expressions.rowCount()));
}

std::optional<TBookRow> TfrmHlavni::CurrentBook() const
{
    return m_book;
}

// Read from the current index rather than the selection, so it matches the row that
// SetCurrentChapterRow set. The row is copied out, so the result stays valid after the model
// reloads.
std::optional<TChapterRow> TfrmHlavni::CurrentChapter() const
{
    const QModelIndex index = m_dbgKapitoly->selectionModel()->currentIndex();
    if (const TChapterRow* row = index.isValid() ? m_chapters.Row(index.row()) : nullptr)
        return *row;
    return std::nullopt;
}

std::optional<TExpressionRow> TfrmHlavni::CurrentExpression() const
{
    const QModelIndex index = m_dbgVyrazy->selectionModel()->currentIndex();
    if (const TExpressionRow* row = index.isValid() ? m_expressions.Row(index.row()) : nullptr)
        return *row;
    return std::nullopt;
}

bool TfrmHlavni::CanEdit() const
{
    return m_book && m_book->EditableBy(m_session.userNumber);
}

// A book or a chapter counts as chosen only with a non-empty name, and an expression only with a
// non-empty answer.
bool TfrmHlavni::BookChosen() const
{
    return m_book && !m_book->nazevKniha.isEmpty();
}

bool TfrmHlavni::ChapterChosen() const
{
    const std::optional<TChapterRow> chapter = CurrentChapter();
    return chapter && !chapter->nazev.isEmpty();
}

bool TfrmHlavni::ExpressionChosen() const
{
    const std::optional<TExpressionRow> expression = CurrentExpression();
    return expression && !expression->odpoved.isEmpty();
}

// Two tiers, both needing the user's edit right on m_book. The book actions and import need a
// chosen book; the chapter and expression actions need a chosen chapter. Editing or deleting an
// expression is enabled by the chapter alone, and Require asks for the expression itself when the
// button is pressed.
void TfrmHlavni::UpdateButtons()
{
    const bool editable = CanEdit();
    const bool book = editable && BookChosen();
    for (QAbstractButton* button : {m_bUpravitKnihu, m_bVymazatKnihu, m_bPridatKap, m_sbImport})
        button->setEnabled(book);
    const bool chapter = editable && ChapterChosen();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             m_bUpravitKap, m_bVymazatKap, m_bPridatVyraz, m_bUpravitVyraz, m_bVymazatVyraz, m_speedButton1,
             m_speedButton2, m_speedButton3})
        button->setEnabled(chapter);
    UpdateMediaButtons();
}

void TfrmHlavni::UpdateMediaButtons()
{
    // Sound and picture work in every visible book, also without the edit right.
    const std::optional<TExpressionRow> expression = CurrentExpression();
    m_bZvuk->setEnabled(expression && !expression->zvuk.isEmpty());
    m_sObrazek->setEnabled(expression && !expression->obrazek.isEmpty());
}

// The total is kept only in the label; its text has the spaces removed and is parsed back into a
// number.
qint64 TfrmHlavni::TotalExpressions() const
{
    return TTextForms::RemoveSpaces(m_lPocetVyrazu->text()).toLongLong();
}

void TfrmHlavni::SetTotalExpressions(qint64 total)
{
    m_lPocetVyrazu->setText(TTextForms::GroupDigits(total));
}

// Adjusts the shown total without rereading the books, for example by −1 after one expression is
// deleted.
void TfrmHlavni::AddToTotalExpressions(qint64 delta)
{
    SetTotalExpressions(TotalExpressions() + delta);
}

// ---- Actions ------------------------------------------------------------------------------------------------

bool TfrmHlavni::Require(TChoice choice)
{
    struct TMissing
    {
        bool chosen;
        QString title;
        QString text;
    };
    // Indexed by the value of TChoice, so the rows must follow the order of TChoice's values:
    // book, chapter, expression.
    const TMissing missing[] = {
        {BookChosen(), QStringLiteral("Chybějící kniha"),
         QStringLiteral("Není vybrána žádná kniha.\nVyberte knihu ze seznamu nebo zadejte novou.")},
        {ChapterChosen(), QStringLiteral("Chybějící kapitola"),
         QStringLiteral("Není vybrána žádná kapitola.\nVyberte kapitolu ze seznamu nebo zadejte novou.")},
        {ExpressionChosen(), QStringLiteral("Chybějící výraz"),
         QStringLiteral("Není vybrán žádný výraz.\nVyberte výraz ze seznamu nebo zadejte nový.")},
    };
    const TMissing& entry = missing[static_cast<int>(choice)];
    // A missing choice gets a warning and false, and the calling action stops there.
    if (!entry.chosen)
        m_messages.Warning(entry.title, entry.text);
    return entry.chosen;
}

void TfrmHlavni::EditBook()
{
    // The book is edited in another window, which receives a copy of the row.
    if (Require(TChoice::Book))
        Q_EMIT EditBookRequested(*m_book);
}

void TfrmHlavni::DeleteBook()
{
    if (!Require(TChoice::Book))
        return;
    const TBookRow book = *m_book;
    if (!m_messages.AskYesNo(QStringLiteral("Vymazat knihu"),
                             QStringLiteral("Opravdu si přejete vymazat knihu ") + book.nazevKniha +
                                 QStringLiteral("?\nSmazáním knihy zároveň vymažete její kapitoly, výrazy a také "
                                                "zkoušecí profily, ve kterých je tato kniha nastavena.")))
        return;
    try {
        TLibraryDeletion::DeleteBook(m_store, book.cislo, book.idUser, m_session.userNumber,
                                     m_env.Path(QStringLiteral("settings")));
    } catch (const TDataError&) {
        ReportDeletionFailure(QStringLiteral("Chyba při vymazání knihy"),
                              QStringLiteral("Nepodařilo se vymazat knihu.\nUkončete všechny aplikace, které by mohli "
                                             "používat databázi knih a zkuste to znovu."));
        return;
    }
    // The grids are emptied before the reload, because the rows they show belong to the deleted
    // book; BooksChanged lets other windows read the books afresh.
    CloseLists();
    LoadBookList(0);
    Q_EMIT BooksChanged();
}

void TfrmHlavni::AddChapter()
{
    if (Require(TChoice::Book))
        Q_EMIT AddChapterRequested(*m_book);
}

// Require(Chapter) checks only the chapter, but chapters are loaded only while m_book is set, so
// both dereferences have a row behind them.
void TfrmHlavni::EditChapter()
{
    if (Require(TChoice::Chapter))
        Q_EMIT EditChapterRequested(*m_book, *CurrentChapter());
}

// After the deletion, RefreshChapters no longer finds the deleted chapter's number and makes the
// first chapter current.
void TfrmHlavni::DeleteChapter()
{
    if (!Require(TChoice::Chapter))
        return;
    const TChapterRow chapter = *CurrentChapter();
    if (!m_messages.AskYesNo(QStringLiteral("Vymazat kapitolu"),
                             QStringLiteral("Opravdu si přejete vymazat kapitolu ") + chapter.nazev +
                                 QStringLiteral("?\nSmazáním kapitoly zároveň vymažete její výrazy.")))
        return;
    try {
        TLibraryDeletion::DeleteChapter(m_store, m_book->idUser, chapter.cislo);
    } catch (const TDataError&) {
        ReportDeletionFailure(QStringLiteral("Chyba při vymazání kapitoly"),
                              QStringLiteral("Nepodařilo se vymazat kapitolu.\nUkončete všechny aplikace, které by "
                                             "mohli používat databázi kapitol a zkuste to znovu."));
        return;
    }
    RefreshChapters();
}

void TfrmHlavni::AddExpression()
{
    if (Require(TChoice::Chapter))
        OpenExpressionEditor(false);
}

void TfrmHlavni::EditExpression()
{
    if (Require(TChoice::Expression))
        OpenExpressionEditor(true);
}

// Adding passes the book and the chapter, and editing also passes the current expression; Require
// has already made sure those rows exist.
void TfrmHlavni::OpenExpressionEditor(bool edit)
{
    if (edit)
        Q_EMIT EditExpressionRequested(*m_book, *CurrentChapter(), *CurrentExpression());
    else
        Q_EMIT AddExpressionRequested(*m_book, *CurrentChapter());
    // The editor may have taken the shared player over; the button shows what the player does now.
    TPlaybackToggles::ShowLibraryPicture(*m_bZvuk, m_env.programFolder,
                                         m_mpZvuk->Mode() == TMediaPlayer::TMode::Playing);
}

void TfrmHlavni::PlaySound()
{
    if (const std::optional<TExpressionRow> expression = CurrentExpression())
        TPlaybackToggles::ToggleLibrary(*m_mpZvuk, m_messages, expression->zvuk, *m_bZvuk, m_env.programFolder);
}

// The file is checked here, so a missing picture gets a message naming its path; only an existing
// file is passed on in PictureRequested.
void TfrmHlavni::ShowPicture()
{
    const std::optional<TExpressionRow> expression = CurrentExpression();
    if (!expression)
        return;
    if (!QFileInfo(expression->obrazek).isFile()) {
        m_messages.Warning(QStringLiteral("Soubor nebyl nalezen"),
                           QStringLiteral("Soubor ") + expression->obrazek +
                               QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a "
                                              "případně přiřaďte tomuto výrazu jiný obrázek pomocí formuláře "
                                              "Upravit výraz."));
        return;
    }
    Q_EMIT PictureRequested(expression->obrazek);
}

// The row is read before the deletion, because LoadExpressions needs it as the fallback once the
// expression is gone; the total drops by one without a reread.
void TfrmHlavni::DeleteExpression()
{
    if (!Require(TChoice::Expression))
        return;
    const int row = m_dbgVyrazy->selectionModel()->currentIndex().row();
    try {
        TLibraryDeletion::DeleteExpression(m_store, m_book->idUser, CurrentExpression()->cislo);
    } catch (const TDataError&) {
        ReportDeletionFailure(QStringLiteral("Chyba při vymazání výrazu"),
                              QStringLiteral("Nepodařilo se vymazat výraz.\nUkončete všechny aplikace, které by mohli "
                                             "používat databázi výrazů a zkuste to znovu."));
        return;
    }
    // The neighbour of the deleted row becomes current, so that several rows can be deleted one after another.
    LoadExpressions(0, row);
    AddToTotalExpressions(-1);
}

// The given text is extended with the support address from the environment.
void TfrmHlavni::ReportDeletionFailure(const QString& title, const QString& text)
{
    m_messages.Error(title, text + QStringLiteral("\nBude-li se chyba vyskytovat opakovaně, kontaktujte nás, prosím, "
                                                  "na adrese ") +
                                m_env.supportEmail + QStringLiteral(", abychom Vám pomohli tento problém vyřešit."));
}

void TfrmHlavni::ReportDataError(const TDataError& error)
{
    m_messages.Error(QStringLiteral("Chyba"), error.Message());
}

// 0 is passed as the chapter when none is current.
void TfrmHlavni::Print()
{
    if (!Require(TChoice::Book) || !m_book)
        return;
    const std::optional<TChapterRow> chapter = CurrentChapter();
    Q_EMIT PrintRequested(*m_book, chapter ? chapter->cislo : 0);
}

// The window hides rather than closes, so closeEvent does not run; this hide is not spontaneous,
// so hideEvent saves the layout.
void TfrmHlavni::ChangeUser()
{
    hide();
    m_navigation.ShowStartWindow();
}

// The edit right is checked before the choice, so a user without the right gets no warning; 0 is
// passed as the chapter when none is current.
void TfrmHlavni::ImportExpressions()
{
    if (!CanEdit() || !Require(TChoice::Book))
        return;
    const std::optional<TChapterRow> chapter = CurrentChapter();
    Q_EMIT ExpressionImportRequested(*m_book, chapter ? chapter->cislo : 0);
}

// ---- Keyboard ------------------------------------------------------------------------------------------------

void TfrmHlavni::SetTabOrder()
{
    // Tab follows what the eye reads: the toolbar, the book, its chapters, the expressions with their buttons,
    // and the bar at the bottom.
    QList<QWidget*> order;
    for (QToolButton* tool : m_tools)
        order << tool;
    order << m_cbKnihy << m_bPridatKnihu << m_bUpravitKnihu << m_bVymazatKnihu << m_dbgKapitoly << m_bPridatKap
          << m_bUpravitKap << m_bVymazatKap << m_dbgVyrazy << m_speedButton1 << m_speedButton2 << m_speedButton3
          << m_bPridatVyraz << m_bUpravitVyraz << m_bVymazatVyraz << m_bZvuk << m_sObrazek << m_sbZmenitUzivatele
          << m_eUzivatel;
    // Neighbours are chained pairwise: setTabOrder(a, b) puts b directly after a.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Placement and column layout --------------------------------------------------------------------------

void TfrmHlavni::setVisible(bool visible)
{
    // Acts only when a hidden window is shown. The placement is restored before the window
    // appears, so it opens at its saved place; the columns, the buttons and the focus are set once
    // it is visible. A repeated show, or a hide, passes straight through.
    const bool showing = visible && !isVisible();
    if (showing)
        TWindowPlacement::Restore(*this, m_options, m_section, kPlacement);
    QMainWindow::setVisible(visible);
    if (showing) {
        LoadColumns();
        UpdateButtons();
        m_cbKnihy->setFocus();
    }
}

void TfrmHlavni::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Minimising hides the window spontaneously on some systems; only a real hide saves.
    if (!event->spontaneous())
        SaveLayout();
}

// The layout is saved, the close is accepted and the start window is shown again.
void TfrmHlavni::closeEvent(QCloseEvent* event)
{
    SaveLayout();
    event->accept();
    QMainWindow::closeEvent(event);
    m_navigation.ShowStartWindow();
}

// Saves the expression columns and the placement and, while a user is signed in, that user's name
// under this window's section.
void TfrmHlavni::SaveLayout()
{
    TColumnLayout::Save(*m_dbgVyrazy->horizontalHeader(), m_env.Path(kColumnsFile));
    TWindowPlacement::Save(*this, m_options, m_section, kPlacement);
    if (m_session.SignedIn())
        m_options.WriteString(m_section, TOptionKeys::User(), m_session.userName);
}

void TfrmHlavni::LoadColumns()
{
    // A file the grid cannot read (damaged, or from another version) leaves the default columns.
    TColumnLayout::Restore(*m_dbgVyrazy->horizontalHeader(), m_env.Path(kColumnsFile), TExpressionModel::ColumnCount,
                           m_defaultColumns);
    // The question column follows the book, whatever the file says.
    ApplyBookColumns();
}
