#include "library/TfrmHlavni.h"

#include "app/TMemorinApp.h"
#include "data/TDataStore.h"
#include "data/TTextForms.h"
#include "data/TUserAccounts.h"
#include "library/TLibraryDeletion.h"
#include "media/TMediaPlayer.h"
#include "media/TPlaybackToggles.h"
#include "library/TfrmArchiv.h"
#include "media/TfrmNahled.h"
#include "library/TfrmPridatKapitolu.h"
#include "library/TfrmPridatKnihu.h"
#include "library/TfrmPridatVyraz.h"
#include "platform/TIniFile.h"
#include "platform/TWidgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Trevalo Memorin 1.0 CZ");
const QString kColumnsFile = QStringLiteral("config_db/main.dat");

// The green cross the book list's hint speaks of.
QIcon GreenCross()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x9a, 0x2e));
    painter.drawRect(6, 2, 4, 12);
    painter.drawRect(2, 6, 12, 4);
    return QIcon(pixmap);
}

using TWidgets::NamedLabel;
constexpr auto SmallButton = TWidgets::IconButton;

// A read-only grid of whole rows that stays quick with tens of thousands of them.
QTableView* Grid(const char* name, const QString& caption, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(caption);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

} // namespace

TfrmHlavni::TfrmHlavni(TMemorinApp& app) : QMainWindow(nullptr), m_app(app)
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

    connect(m_cbKnihy, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    connect(m_dbgKapitoly->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_settingRows)
            ChapterRowChanged(0);
    });
    connect(m_dbgKapitoly, &QTableView::doubleClicked, this, [this] {
        if (m_bUpravitKap->isEnabled())
            EditChapter();
    });
    connect(m_dbgVyrazy, &QTableView::doubleClicked, this, [this] {
        if (m_bUpravitVyraz->isEnabled())
            EditExpression();
    });
    connect(m_dbgVyrazy->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateMediaButtons(); });

    m_mpZvuk = new TMediaPlayer(this);
    m_mpZvuk->setObjectName(QStringLiteral("mpZvuk"));
    TPlaybackToggles::ShowLibraryPicture(*m_bZvuk, m_app.Env().programFolder, false);
    TPlaybackToggles::ConnectLibraryButton(*m_mpZvuk, *m_bZvuk, m_app.Env().programFolder);
    connect(m_bZvuk, &QPushButton::clicked, this, [this] { PlaySound(); });
    connect(m_sObrazek, &QPushButton::clicked, this, [this] { ShowPicture(); });

    // The list of all books, read once here and afresh after every change of the books.
    try {
        m_app.Store().taKnihy().Open();
    } catch (const TDataError&) {
        // The book list reports it when it is filled at sign-in.
    }
    UpdateButtons();
}

TfrmHlavni::~TfrmHlavni() = default;

void TfrmHlavni::BuildToolbar()
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, toolbar);

    struct Tool
    {
        const char* name;
        QString text;
        QString hint;
        QStyle::StandardPixmap icon;
    };
    // The other modes' windows connect their buttons when they are built.
    const Tool tools[] = {
        {"sbZkouset", QStringLiteral("Zkoušet"), QStringLiteral("Nechte se vyzkoušet podle svých kritérií"),
         QStyle::SP_DialogApplyButton},
        {"sbIntelZkouseni", QStringLiteral("Chytré zkoušení"),
         QStringLiteral("Nechte se vyzkoušet podle chytrých kritérií programu"), QStyle::SP_BrowserReload},
        {"sbVyuka", QStringLiteral("Výuka"), QStringLiteral("Naučte se s pomocí programu neznámé výrazy"),
         QStyle::SP_MediaPlay},
        {"sbStatistiky", QStringLiteral("Statistiky"), QStringLiteral("Podívejte se, jak jste byli doposavad úspěšní."),
         QStyle::SP_FileDialogInfoView},
        {"sbExport", QStringLiteral("Export výrazů"), QStringLiteral("Vyexportujte si výrazy do souboru CSV"),
         QStyle::SP_DialogSaveButton},
        {"sbArchiv", QStringLiteral("Archiv knih"), QStringLiteral("Umístěte do archivu dočasně nepotřebné knihy"),
         QStyle::SP_DirClosedIcon},
    };
    for (const Tool& tool : tools) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(QLatin1String(tool.name));
        button->setText(tool.text);
        button->setToolTip(tool.hint);
        button->setIcon(style()->standardIcon(tool.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        toolbar->addWidget(button);
        if (qstrcmp(tool.name, "sbStatistiky") == 0)
            connect(button, &QToolButton::clicked, this, &TfrmHlavni::StatisticsRequested);
        if (qstrcmp(tool.name, "sbExport") == 0)
            connect(button, &QToolButton::clicked, this, &TfrmHlavni::ExpressionExportRequested);
        if (qstrcmp(tool.name, "sbVyuka") == 0)
            connect(button, &QToolButton::clicked, this, &TfrmHlavni::TeachingRequested);
        if (qstrcmp(tool.name, "sbZkouset") == 0)
            connect(button, &QToolButton::clicked, this, &TfrmHlavni::TestingRequested);
        if (qstrcmp(tool.name, "sbIntelZkouseni") == 0)
            connect(button, &QToolButton::clicked, this, &TfrmHlavni::SmartTestingRequested);
        if (qstrcmp(tool.name, "sbArchiv") == 0)
            connect(button, &QToolButton::clicked, this, [this] {
                if (TfrmArchiv* archive = m_app.frmArchiv())
                    archive->Open();
            });
    }
    auto* spacer = new QWidget(toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    auto* help = new QToolButton(toolbar);
    help->setObjectName(QStringLiteral("sbNapoveda"));
    help->setText(QStringLiteral("Nápověda"));
    help->setToolTip(QStringLiteral("Pokud si s něčím nevíte rady, podívejte se do nápovědy"));
    help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    help->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    help->setAutoRaise(true);
    toolbar->addWidget(help);
    connect(help, &QToolButton::clicked, this, [this] { m_app.OpenHelp(); });
}

QWidget* TfrmHlavni::BuildBookGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Kniha"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_cbKnihy = new QComboBox(group);
    m_cbKnihy->setObjectName(QStringLiteral("cbKnihy"));
    m_cbKnihy->setToolTip(QStringLiteral("Novou knihu lze přidat pomocí zeleného křížku"));
    m_cbKnihy->setAccessibleName(group->title());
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

    connect(m_bPridatKnihu, &QToolButton::clicked, this, [this] {
        if (TfrmPridatKnihu* dialog = m_app.frmPridatKnihu())
            dialog->OpenForAdd();
    });
    connect(m_bUpravitKnihu, &QToolButton::clicked, this, [this] { EditBook(); });
    connect(m_bVymazatKnihu, &QToolButton::clicked, this, [this] { DeleteBook(); });
    return group;
}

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

QWidget* TfrmHlavni::BuildExpressionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Výrazy"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    m_lKapitola = NamedLabel("lKapitola", {}, group);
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
        connect(large, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
        connect(small, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
    };
    both(m_bPridatVyraz, m_speedButton1, &TfrmHlavni::AddExpression);
    both(m_bUpravitVyraz, m_speedButton2, &TfrmHlavni::EditExpression);
    both(m_bVymazatVyraz, m_speedButton3, &TfrmHlavni::DeleteExpression);
    return group;
}

QWidget* TfrmHlavni::BuildBottomBar()
{
    auto* bar = new QWidget(this);
    auto* label1 = NamedLabel("Label1", QStringLiteral("Přihlášený uživatel"), bar);
    m_eUzivatel = new QLineEdit(bar);
    m_eUzivatel->setObjectName(QStringLiteral("eUzivatel"));
    m_eUzivatel->setReadOnly(true);
    label1->setBuddy(m_eUzivatel);
    auto* change = new QPushButton(QStringLiteral("Změnit uživatele"), bar);
    change->setObjectName(QStringLiteral("sbZmenitUzivatele"));
    auto* label2 = NamedLabel("Label2", QStringLiteral("Celkový počet výrazů ve všech knihách"), bar);
    m_lPocetVyrazu = NamedLabel("lPocetVyrazu", QStringLiteral("0"), bar);
    auto* label3 = NamedLabel("Label3", QStringLiteral("Počet aktuálně zobrazených výrazů"), bar);
    m_lPocetVyrazu2 = NamedLabel("lPocetVyrazu2", QStringLiteral("0"), bar);
    for (QLabel* count : {m_lPocetVyrazu, m_lPocetVyrazu2}) {
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setMinimumWidth(90);
    }

    auto* layout = new QGridLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(change, 0, 0, 2, 1);
    layout->addWidget(label1, 0, 1, 2, 1);
    layout->addWidget(m_eUzivatel, 0, 2, 2, 1);
    layout->setColumnStretch(3, 1);
    layout->addWidget(label2, 0, 4);
    layout->addWidget(m_lPocetVyrazu, 0, 5);
    layout->addWidget(label3, 1, 4);
    layout->addWidget(m_lPocetVyrazu2, 1, 5);

    connect(change, &QPushButton::clicked, this, [this] { ChangeUser(); });
    return bar;
}

// ---- Books, chapters, expressions -------------------------------------------------------------------------

void TfrmHlavni::PrepareForUser()
{
    m_eUzivatel->setText(m_app.Session().userName);
    CloseLists();
}

void TfrmHlavni::CloseLists()
{
    const QSignalBlocker block(m_dbgKapitoly->selectionModel());
    m_chapters.Clear();
    m_expressions.Clear();
    ShowExpressionCount();
}

void TfrmHlavni::LoadBookList(int selectBook)
{
    QStringList titles;
    qint64 total = 0;
    try {
        // The books as they are now: other windows and other running copies change them.
        TBookTable& books = m_app.Store().taKnihy();
        books.Close();
        books.Open();
        total = m_app.Store().FillBookList(m_app.Session().userNumber, titles, m_bookNumbers, m_bookCreators);
    } catch (const TDataError& e) {
        titles.clear();
        m_bookNumbers.clear();
        m_bookCreators.clear();
        ReportDataError(e);
    }
    int index = m_bookNumbers.indexOf(selectBook);
    if (index < 0 && !m_bookNumbers.isEmpty())
        index = 0;
    {
        const QSignalBlocker block(m_cbKnihy);
        m_cbKnihy->clear();
        m_cbKnihy->addItems(titles);
        m_cbKnihy->setCurrentIndex(index);
    }
    SetTotalExpressions(total);
    BookChanged();
}

void TfrmHlavni::ClearBookList()
{
    m_bookNumbers.clear();
    m_bookCreators.clear();
    {
        const QSignalBlocker block(m_cbKnihy);
        m_cbKnihy->clear();
    }
    SetTotalExpressions(0);
    BookChanged();
}

void TfrmHlavni::ChooseFirstBook()
{
    {
        const QSignalBlocker block(m_cbKnihy);
        m_cbKnihy->setCurrentIndex(m_cbKnihy->count() > 0 ? 0 : -1);
    }
    BookChanged();
}

void TfrmHlavni::BookChanged()
{
    m_book.reset();
    const int index = m_cbKnihy->currentIndex();
    if (index >= 0 && index < m_bookNumbers.size()) {
        TBookTable& books = m_app.Store().taKnihy();
        try {
            if (!books.IsOpen())
                books.Open();
            books.SetFilter({TRowFilter::Kind::BookNumber, m_bookNumbers[index]});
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
        m_lKapitola->clear();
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

void TfrmHlavni::ApplyBookColumns()
{
    if (m_book)
        m_dbgVyrazy->horizontalHeader()->setSectionHidden(TExpressionModel::Text_otazka, !m_book->textOtazka);
}

QString TfrmHlavni::OwnerName(int owner) const
{
    try {
        if (const std::optional<TUserRow> user = TUserAccounts(m_app.Store()).FindByNumber(owner))
            return user->jmeno;
    } catch (const TDataError&) {
        // An unreadable users table names nobody; the book itself is still shown.
    }
    return {};
}

void TfrmHlavni::RefreshChapters()
{
    if (!m_book)
        return;
    const std::optional<TChapterRow> current = CurrentChapter();
    LoadChapters(current ? current->cislo : 0);
}

void TfrmHlavni::LoadChapters(int keepChapter)
{
    try {
        m_chapters.Load(m_app.Store(), m_book->idUser, m_book->cislo);
    } catch (const TDataError& e) {
        ReportDataError(e);
    }
    int row = keepChapter ? m_chapters.RowOf(keepChapter) : -1;
    if (row < 0 && m_chapters.rowCount() > 0)
        row = 0;
    SetCurrentChapterRow(row);
    ChapterRowChanged(0);
}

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

void TfrmHlavni::SelectChapter(int cislo)
{
    const int row = m_chapters.RowOf(cislo);
    if (row < 0)
        return;
    SetCurrentChapterRow(row);
    ChapterRowChanged(0);
}

void TfrmHlavni::ChapterRowChanged(int keepExpression)
{
    LoadExpressions(keepExpression, 0);
    ShowChapterCaption();
    UpdateButtons();
}

void TfrmHlavni::ShowChapterCaption()
{
    if (!m_book) {
        m_lKapitola->clear();
        return;
    }
    const std::optional<TChapterRow> chapter = CurrentChapter();
    m_lKapitola->setText(m_book->nazevKniha + QStringLiteral(" -> ") + (chapter ? chapter->nazev : QString()));
}

void TfrmHlavni::RefreshExpressions(int selectExpression)
{
    if (!selectExpression) {
        if (const std::optional<TExpressionRow> current = CurrentExpression())
            selectExpression = current->cislo;
    }
    LoadExpressions(selectExpression, 0);
}

void TfrmHlavni::LoadExpressions(int keepExpression, int fallbackRow)
{
    const std::optional<TChapterRow> chapter = CurrentChapter();
    if (m_book && chapter) {
        try {
            m_expressions.Load(m_app.Store(), m_book->idUser, chapter->cislo);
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

void TfrmHlavni::ShowExpressionCount()
{
    m_lPocetVyrazu2->setText(TTextForms::GroupDigits(m_expressions.rowCount()));
}

std::optional<TBookRow> TfrmHlavni::CurrentBook() const
{
    return m_book;
}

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
    return m_book && m_book->EditableBy(m_app.Session().userNumber);
}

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

void TfrmHlavni::UpdateButtons()
{
    const bool editable = CanEdit();
    const bool book = editable && BookChosen();
    for (QAbstractButton* button : {m_bUpravitKnihu, m_bVymazatKnihu, m_bPridatKap})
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

qint64 TfrmHlavni::TotalExpressions() const
{
    return TTextForms::RemoveSpaces(m_lPocetVyrazu->text()).toLongLong();
}

void TfrmHlavni::SetTotalExpressions(qint64 total)
{
    m_lPocetVyrazu->setText(TTextForms::GroupDigits(total));
}

void TfrmHlavni::AddToTotalExpressions(qint64 delta)
{
    SetTotalExpressions(TotalExpressions() + delta);
}

// ---- Actions ------------------------------------------------------------------------------------------------

void TfrmHlavni::EditBook()
{
    if (!BookChosen()) {
        m_app.Messages().Warning(QStringLiteral("Chybějící kniha"),
                                 QStringLiteral("Není vybrána žádná kniha.\nVyberte knihu ze seznamu nebo zadejte novou."));
        return;
    }
    if (TfrmPridatKnihu* dialog = m_app.frmPridatKnihu())
        dialog->OpenForEdit();
}

void TfrmHlavni::DeleteBook()
{
    TMessageService& messages = m_app.Messages();
    if (!BookChosen()) {
        messages.Warning(QStringLiteral("Chybějící kniha"),
                         QStringLiteral("Není vybrána žádná kniha.\nVyberte knihu ze seznamu nebo zadejte novou."));
        return;
    }
    const TBookRow book = *m_book;
    if (!messages.AskYesNo(QStringLiteral("Vymazat knihu"),
                           QStringLiteral("Opravdu si přejete vymazat knihu ") + book.nazevKniha +
                               QStringLiteral("?\nSmazáním knihy zároveň vymažete její kapitoly, výrazy a také "
                                              "zkoušecí profily, ve kterých je tato kniha nastavena.")))
        return;
    try {
        TLibraryDeletion::DeleteBook(m_app.Store(), book.cislo, book.idUser, m_app.Session().userNumber,
                                     m_app.Path(QStringLiteral("settings")));
    } catch (const TDataError&) {
        messages.Error(QStringLiteral("Chyba při vymazání knihy"),
                       QStringLiteral("Nepodařilo se vymazat knihu.\nUkončete všechny aplikace, které by mohli "
                                      "používat databázi knih a zkuste to znovu.\n") +
                           SupportAdvice());
        return;
    }
    CloseLists();
    LoadBookList(0);
    m_app.Marks().testSettingsBooks = true;
    m_app.Marks().smartSettingsBooks = true;
}

void TfrmHlavni::AddChapter()
{
    if (!BookChosen()) {
        m_app.Messages().Warning(QStringLiteral("Chybějící kniha"),
                                 QStringLiteral("Není vybrána žádná kniha.\nVyberte knihu ze seznamu nebo zadejte novou."));
        return;
    }
    if (TfrmPridatKapitolu* dialog = m_app.frmPridatKapitolu())
        dialog->OpenForAdd();
}

void TfrmHlavni::EditChapter()
{
    if (!ChapterChosen()) {
        m_app.Messages().Warning(QStringLiteral("Chybějící kapitola"),
                                 QStringLiteral("Není vybrána žádná kapitola.\nVyberte kapitolu ze seznamu nebo "
                                                "zadejte novou."));
        return;
    }
    if (TfrmPridatKapitolu* dialog = m_app.frmPridatKapitolu())
        dialog->OpenForEdit();
}

void TfrmHlavni::DeleteChapter()
{
    TMessageService& messages = m_app.Messages();
    if (!ChapterChosen()) {
        messages.Warning(QStringLiteral("Chybějící kapitola"),
                         QStringLiteral("Není vybrána žádná kapitola.\nVyberte kapitolu ze seznamu nebo zadejte novou."));
        return;
    }
    const TChapterRow chapter = *CurrentChapter();
    if (!messages.AskYesNo(QStringLiteral("Vymazat kapitolu"),
                           QStringLiteral("Opravdu si přejete vymazat kapitolu ") + chapter.nazev +
                               QStringLiteral("?\nSmazáním kapitoly zároveň vymažete její výrazy.")))
        return;
    try {
        TLibraryDeletion::DeleteChapter(m_app.Store(), m_book->idUser, chapter.cislo);
    } catch (const TDataError&) {
        messages.Error(QStringLiteral("Chyba při vymazání kapitoly"),
                       QStringLiteral("Nepodařilo se vymazat kapitolu.\nUkončete všechny aplikace, které by mohli "
                                      "používat databázi kapitol a zkuste to znovu.\n") +
                           SupportAdvice());
        return;
    }
    RefreshChapters();
}

void TfrmHlavni::AddExpression()
{
    if (!ChapterChosen()) {
        m_app.Messages().Warning(QStringLiteral("Chybějící kapitola"),
                                 QStringLiteral("Není vybrána žádná kapitola.\nVyberte kapitolu ze seznamu nebo "
                                                "zadejte novou."));
        return;
    }
    OpenExpressionEditor(false);
}

void TfrmHlavni::EditExpression()
{
    if (!ExpressionChosen()) {
        m_app.Messages().Warning(QStringLiteral("Chybějící výraz"),
                                 QStringLiteral("Není vybrán žádný výraz.\nVyberte výraz ze seznamu nebo zadejte nový."));
        return;
    }
    OpenExpressionEditor(true);
}

void TfrmHlavni::OpenExpressionEditor(bool edit)
{
    TfrmPridatVyraz* dialog = m_app.frmPridatVyraz();
    if (!dialog)
        return;
    if (edit)
        dialog->OpenForEdit();
    else
        dialog->OpenForAdd();
    // The editor may have taken the shared player over; the button shows what the player does now.
    TPlaybackToggles::ShowLibraryPicture(*m_bZvuk, m_app.Env().programFolder,
                                         m_mpZvuk->Mode() == TMediaPlayer::TMode::Playing);
}

void TfrmHlavni::PlaySound()
{
    if (const std::optional<TExpressionRow> expression = CurrentExpression())
        TPlaybackToggles::ToggleLibrary(*m_mpZvuk, m_app.Messages(), expression->zvuk, *m_bZvuk,
                                        m_app.Env().programFolder);
}

void TfrmHlavni::ShowPicture()
{
    const std::optional<TExpressionRow> expression = CurrentExpression();
    if (!expression)
        return;
    if (!QFileInfo(expression->obrazek).isFile()) {
        m_app.Messages().Warning(
            QStringLiteral("Soubor nebyl nalezen"),
            QStringLiteral("Soubor ") + expression->obrazek +
                QStringLiteral(" nebyl nalezen.\nZkontrolujte, zda jste jej omylem nevymazali, a "
                               "případně přiřaďte tomuto výrazu jiný obrázek pomocí formuláře "
                               "Upravit výraz."));
        return;
    }
    if (TfrmNahled* preview = m_app.frmNahled())
        preview->ShowFromLibrary(expression->obrazek);
}

void TfrmHlavni::DeleteExpression()
{
    TMessageService& messages = m_app.Messages();
    if (!ExpressionChosen()) {
        messages.Warning(QStringLiteral("Chybějící výraz"),
                         QStringLiteral("Není vybrán žádný výraz.\nVyberte výraz ze seznamu nebo zadejte nový."));
        return;
    }
    const int row = m_dbgVyrazy->selectionModel()->currentIndex().row();
    try {
        TLibraryDeletion::DeleteExpression(m_app.Store(), m_book->idUser, CurrentExpression()->cislo);
    } catch (const TDataError&) {
        messages.Error(QStringLiteral("Chyba při vymazání výrazu"),
                       QStringLiteral("Nepodařilo se vymazat výraz.\nUkončete všechny aplikace, které by mohli "
                                      "používat databázi výrazů a zkuste to znovu.\n") +
                           SupportAdvice());
        return;
    }
    // The neighbour of the deleted row becomes current, so that several rows can be deleted one after another.
    LoadExpressions(0, row);
    AddToTotalExpressions(-1);
}

QString TfrmHlavni::SupportAdvice() const
{
    return QStringLiteral("Bude-li se chyba vyskytovat opakovaně, kontaktujte nás, prosím, na adrese ") +
           m_app.Env().supportEmail + QStringLiteral(", abychom Vám pomohli tento problém vyřešit.");
}

void TfrmHlavni::ReportDataError(const TDataError& error)
{
    m_app.Messages().Error(QStringLiteral("Chyba"), error.Message());
}

void TfrmHlavni::ChangeUser()
{
    hide();
    m_app.ShowStartWindow();
}

// ---- Placement and column layout --------------------------------------------------------------------------

void TfrmHlavni::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    if (showing)
        ApplyPlacement();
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

void TfrmHlavni::closeEvent(QCloseEvent* event)
{
    SaveLayout();
    event->accept();
    QMainWindow::closeEvent(event);
    m_app.ShowStartWindow();
}

void TfrmHlavni::SaveLayout()
{
    SaveColumns();
    SavePlacement();
}

void TfrmHlavni::ApplyPlacement()
{
    const TIniFile& options = m_app.Options();
    const QString& section = m_app.OptionsSection();
    const bool maximized = options.ReadBool(section, QStringLiteral("Maximized"), true);
    const bool minimized = options.ReadBool(section, QStringLiteral("Minimized"), false);
    resize(options.ReadInteger(section, QStringLiteral("Width"), 800),
           options.ReadInteger(section, QStringLiteral("Height"), 600));
    move(options.ReadInteger(section, QStringLiteral("Left"), 0), options.ReadInteger(section, QStringLiteral("Top"), 0));
    if (maximized)
        setWindowState(Qt::WindowMaximized);
    else if (minimized)
        setWindowState(Qt::WindowMinimized);
    else
        setWindowState(Qt::WindowNoState);
}

void TfrmHlavni::SavePlacement()
{
    TIniFile& options = m_app.Options();
    const QString& section = m_app.OptionsSection();
    const bool maximized = isMaximized();
    const bool minimized = !maximized && isMinimized();
    options.WriteBool(section, QStringLiteral("Maximized"), maximized);
    options.WriteBool(section, QStringLiteral("Minimized"), minimized);
    if (!maximized && !minimized) {
        options.WriteInteger(section, QStringLiteral("Width"), width());
        options.WriteInteger(section, QStringLiteral("Height"), height());
        options.WriteInteger(section, QStringLiteral("Left"), x());
        options.WriteInteger(section, QStringLiteral("Top"), y());
    }
    if (m_app.Session().SignedIn())
        options.WriteString(section, QStringLiteral("User"), m_app.Session().userName);
}

void TfrmHlavni::LoadColumns()
{
    QFile file(m_app.Path(kColumnsFile));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QHeaderView* header = m_dbgVyrazy->horizontalHeader();
    // A file the grid cannot read (damaged, or from another version) leaves the default columns.
    if (!header->restoreState(file.readAll()) || header->count() != TExpressionModel::ColumnCount)
        header->restoreState(m_defaultColumns);
    // The question column follows the book, whatever the file says.
    ApplyBookColumns();
}

void TfrmHlavni::SaveColumns()
{
    QDir(m_app.Env().programFolder).mkdir(QStringLiteral("config_db"));
    QSaveFile file(m_app.Path(kColumnsFile));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(m_dbgVyrazy->horizontalHeader()->saveState());
    file.commit();
}
