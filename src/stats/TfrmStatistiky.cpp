/*
 * The statistics window of one user: a selection panel on the left (book, chapter, expression,
 * optional date limits), three pages (totals with a per-expression grid, the list of answers, a
 * weekly chart) and the export and close buttons. Open runs Prepare, which resets every control
 * without refreshing. Refresh builds a TStatsSelection from the controls, opens both grids' row
 * sets through TStatisticsQueries, counts the totals, and keeps what it showed in m_shown for the
 * export and the chart. The chart comes from a module loaded when first needed, and it is rebuilt
 * only when stale and on its page. Column layouts and placement are saved on close and restored by
 * the next Prepare.
 */
#include "stats/TfrmStatistiky.h"

#include "data/TContentLists.h"
#include "data/TDataError.h"
#include "data/TDataStore.h"
#include "data/TDateText.h"
#include "data/TTextForms.h"
#include "platform/TClock.h"
#include "platform/TColumnLayout.h"
#include "platform/TIniFile.h"
#include "platform/TMessageService.h"
#include "platform/TModules.h"
#include "platform/TOptionKeys.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"
#include "stats/TDateArrows.h"
#include "stats/TStatisticsModel.h"
#include "stats/TSuccessText.h"
#include "stats/TWeeklyChart.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Its item data is 0, which the selection reads as "all" for the book, the chapter and the
// expression alike.
const QString kAll = QStringLiteral("< Všechny >");
// Paths relative to the environment's folder, one file per grid, read by RestoreLayouts and
// written on close.
const QString kAnswersLayout = QStringLiteral("config_db/stats1.dat");
const QString kExpressionsLayout = QStringLiteral("config_db/stats2.dat");

// Maximised at first; a maximised window keeps the size and place it returns to.
const TWindowPlacement::TRule kPlacement{.keys = TOptionKeys::TPlacementKeys::kStatistics,
                                         .size = QSize(800, 600),
                                         .maximized = true,
                                         .storesNormalWhenMaximized = true};
// The chart fills the weeks without answers between the first and the last one up to this many weeks.
constexpr int kMaxFilledWeeks = 520;

using TWidgets::NamedLabel;

// A data grid whose columns the user may move and size.
QTableView* Grid(const char* name, const QString& caption, QWidget* parent)
{
    // Moving and interactive sizing are what RestoreLayouts and SaveLayouts keep between sessions.
    QTableView* grid = TWidgets::DataGrid(name, caption, parent);
    grid->horizontalHeader()->setSectionsMovable(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return grid;
}

// A bold figure the user can select and copy; it stays empty until Refresh sets it.
QLabel* Figure(const char* name, QWidget* parent)
{
    QLabel* label = NamedLabel(name, QString(), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The chart's figures in words, for those who cannot see it: each week with answers, its count and success.
QString ChartDescription(const TWeeklyChartData& data)
{
    // Weeks with no answers, including the gaps BuildChart fills in, are skipped. A week reads
    // like "Týden od <label>: 12 odpovědi, úspěšnost 75,00 %", with the per cent always in Czech
    // form at two decimals, whatever the regional settings.
    QStringList weeks;
    for (const TWeeklyChartData::TWeek& week : data.weeks) {
        if (week.answers <= 0)
            continue;
        QString text = QStringLiteral("%1 %2: %3 %4").arg(data.weeksAxis, week.label).arg(week.answers).arg(data.answersName.toLower());
        if (week.success)
            text += QStringLiteral(", úspěšnost %1 %").arg(QLocale(QLocale::Czech).toString(*week.success, 'f', 2));
        weeks << text;
    }
    // The title comes first, then the weeks joined by "; ", ending with a full stop.
    return data.title + QStringLiteral(". ") + weeks.join(QStringLiteral("; ")) + QLatin1Char('.');
}

} // namespace

TfrmStatistiky::TfrmStatistiky(TDataStore& store, TIniFile& options, QString optionsSection,
                               const TEnvironment& env, const TClock& clock, TMessageService& messages)
    : QWidget(nullptr), m_store(store), m_options(options), m_section(std::move(optionsSection)), m_env(env),
      m_clock(clock), m_messages(messages), m_queries(store)
{
    setObjectName(QStringLiteral("frmStatistiky"));
    setWindowTitle(QStringLiteral("Statistiky uživatele "));
    setMinimumSize(605, 500);

    // The hidden columns have Czech titles too: assistive technology may list them.
    m_answers = new TStatisticsModel(
        {QStringLiteral("Datum"), QStringLiteral("Výraz"), QStringLiteral("Správně"), QStringLiteral("Číslo odpovědi"),
         QStringLiteral("Číslo výrazu"), QStringLiteral("Číslo kapitoly"), QStringLiteral("Věděl"),
         QStringLiteral("Číslo knihy"), QStringLiteral("Číslo autora")},
        this);
    m_answers->SetDateColumn(TStatisticsQueries::A_Datum);
    m_answers->SetRegional(m_env.regional);
    m_perExpression = new TStatisticsModel({QStringLiteral("Číslo výrazu"), QStringLiteral("Výraz"),
                                            QStringLiteral("Memorin"), QStringLiteral("Správně"),
                                            QStringLiteral("Špatně"), QStringLiteral("Úspěšnost")},
                                           this);
    // The success column is formatted from the row's correct and total columns, with the regional
    // separator set below.
    m_perExpression->SetSuccessColumn(TStatisticsQueries::E_Uspesnost, TStatisticsQueries::E_Spravne,
                                      TStatisticsQueries::E_Celkem);
    m_perExpression->SetRegional(m_env.regional);

    // BuildSelection must run before BuildButtons, which connects m_bAktualizovat.
    // ConnectAutomaticRefresh comes last, once every control it connects exists.
    m_selection = BuildSelection();
    m_pcHlavni = qobject_cast<QTabWidget*>(BuildPages());
    m_panel = BuildButtons();
    ConnectAutomaticRefresh();
    // Until a book is chosen, the chapter and expression lists hold only the "all" entry and stay
    // disabled.
    ResetList(m_cbKapitola, m_lKapitola, false);
    ResetList(m_cbVyraz, m_lVyraz, false);
    // Only a starting size; Prepare applies the saved placement on each opening.
    resize(800, 600);
}

TfrmStatistiky::~TfrmStatistiky() = default;

QGroupBox* TfrmStatistiky::BuildSelection()
{
    auto* group = new QGroupBox(QStringLiteral("Výběr dat"), this);
    group->setObjectName(QStringLiteral("gbVyber"));
    auto* layout = new QGridLayout(group);

    // Each list takes two grid rows (label at row × 2, combo below), so the three lists fill rows
    // 0 to 5 and the date caption goes on row 6.
    auto list = [&](const char* name, const char* labelName, const QString& caption, QLabel*& label,
                    int row) {
        auto* combo = new TElidingComboBox(group);
        combo->setObjectName(QLatin1String(name));
        combo->setMaxVisibleItems(20);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        label = NamedLabel(labelName, caption, group);
        label->setBuddy(combo);
        layout->addWidget(label, row * 2, 0, 1, 4);
        layout->addWidget(combo, row * 2 + 1, 0, 1, 4);
        return combo;
    };
    m_cbKniha = list("cbKniha", "lKniha", QStringLiteral("Kniha"), m_lKniha, 0);
    m_cbKapitola = list("cbKapitola", "lKapitola", QStringLiteral("Kapitola"), m_lKapitola, 1);
    m_cbVyraz = list("cbVyraz", "lVyraz", QStringLiteral("Výraz"), m_lVyraz, 2);

    layout->addWidget(NamedLabel("lDatum", QStringLiteral("Datum zkoušení"), group), 6, 0, 1, 4);
    // One date limit row: checkbox, text field, arrows and a red "invalid date" note hidden until
    // DateLimit rejects the text. The widgets come back through the reference parameters and the
    // note as the result.
    auto dateRow = [&](const char* boxName, const QString& caption, const char* editName,
                       const char* upDownName, const char* invalidName, QCheckBox*& box, QLineEdit*& edit,
                       TDateArrows*& upDown, int row) {
        box = new QCheckBox(caption, group);
        box->setObjectName(QLatin1String(boxName));
        edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(editName));
        edit->setAccessibleName(QStringLiteral("Datum zkoušení ") + caption);
        edit->setFixedWidth(84);
        upDown = new TDateArrows(upDownName, QStringLiteral("Datum zkoušení ") + caption, group);
        QLabel* invalid = NamedLabel(invalidName, QStringLiteral("neplatné datum!"), group);
        TWidgets::Tint(invalid, Qt::red);
        invalid->hide();
        layout->addWidget(box, row, 0);
        layout->addWidget(edit, row, 1);
        layout->addWidget(upDown, row, 2);
        layout->addWidget(invalid, row, 3);
        return invalid;
    };
    m_lblFrom = dateRow("cbOd", QStringLiteral("od"), "eDatumOd", "udDatumOd", "Label1", m_cbOd, m_eDatumOd,
                       m_udDatumOd, 7);
    m_lblTo = dateRow("cbDo", QStringLiteral("do"), "eDatumDo", "udDatumDo", "Label7", m_cbDo, m_eDatumDo,
                       m_udDatumDo, 8);
    // Column 3 holds the invalid-date notes and takes the spare width.
    layout->setColumnStretch(3, 1);

    m_bAktualizovat = new QPushButton(QStringLiteral("Aktualizovat statistiky"), group);
    m_bAktualizovat->setObjectName(QStringLiteral("bAktualizovat"));
    layout->addWidget(m_bAktualizovat, 9, 0, 1, 4);
    m_cbAktualizace = new QCheckBox(QStringLiteral("Aktualizovat po změně výběru"), group);
    m_cbAktualizace->setObjectName(QStringLiteral("cbAktualizace"));
    layout->addWidget(m_cbAktualizace, 10, 0, 1, 4);
    // The empty stretching row 11 keeps all the controls packed at the top of the group.
    layout->setRowStretch(11, 1);
    return group;
}

QWidget* TfrmStatistiky::BuildPages()
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcHlavni"));

    auto* statistika = new QWidget(pages);
    statistika->setObjectName(QStringLiteral("tsStatistika"));
    auto* layout = new QVBoxLayout(statistika);
    layout->setContentsMargins(12, 12, 12, 12);
    m_totals = new QGroupBox(QStringLiteral("Celková statistika"), statistika);
    m_totals->setObjectName(QStringLiteral("gbCelkova"));
    auto* figures = new QFormLayout(m_totals);
    auto figure = [&](const char* name, const QString& caption) {
        QLabel* value = Figure(name, m_totals);
        QLabel* label = new QLabel(caption, m_totals);
        // The caption names the figure (its buddy); the figure itself reads its value.
        label->setBuddy(value);
        figures->addRow(label, value);
        return value;
    };
    m_lCelkem = figure("lCelkem", QStringLiteral("Zkoušených výrazů"));
    m_lSpravne = figure("lSpravne", QStringLiteral("Správně"));
    m_lSpatne = figure("lSpatne", QStringLiteral("Špatně"));
    m_lUspesnost = figure("lUspesnost", QStringLiteral("Úspěšnost"));
    layout->addWidget(m_totals);
    m_dbGrid2 = Grid("DBGrid2", QStringLiteral("Statistika"), statistika);
    m_dbGrid2->setModel(m_perExpression);
    // The key column is hidden; it stays in the model for the export.
    m_dbGrid2->horizontalHeader()->hideSection(TStatisticsQueries::E_ID);
    m_dbGrid2->horizontalHeader()->resizeSection(TStatisticsQueries::E_Vyraz, 220);
    for (int column = TStatisticsQueries::E_Celkem; column <= TStatisticsQueries::E_Uspesnost; ++column)
        m_dbGrid2->horizontalHeader()->resizeSection(column, 75);
    // Saved after hiding and sizing, so that RestoreLayouts can fall back to exactly this layout.
    m_defaultExpressionColumns = m_dbGrid2->horizontalHeader()->saveState();
    layout->addWidget(m_dbGrid2, 1);
    pages->addTab(statistika, QStringLiteral("Statistika"));

    auto* prehled = new QWidget(pages);
    prehled->setObjectName(QStringLiteral("tsPrehled"));
    auto* prehledLayout = new QVBoxLayout(prehled);
    prehledLayout->setContentsMargins(12, 12, 12, 12);
    m_dbGrid1 = Grid("DBGrid1", QStringLiteral("Přehled zkoušení"), prehled);
    m_dbGrid1->setModel(m_answers);
    QHeaderView* header = m_dbGrid1->horizontalHeader();
    // Only the date, the expression and the correctness are shown; columns A_Cislo through A_ID
    // stay hidden.
    for (int column = TStatisticsQueries::A_Cislo; column <= TStatisticsQueries::A_ID; ++column)
        header->hideSection(column);
    header->resizeSection(TStatisticsQueries::A_Vyraz, 150);
    header->resizeSection(TStatisticsQueries::A_Spravne, 50);
    m_defaultAnswerColumns = header->saveState();
    prehledLayout->addWidget(m_dbGrid1);
    pages->addTab(prehled, QStringLiteral("Přehled zkoušení"));

    auto* graf = new QWidget(pages);
    graf->setObjectName(QStringLiteral("tsGraf"));
    auto* grafLayout = new QVBoxLayout(graf);
    grafLayout->setContentsMargins(12, 12, 12, 12);
    // The page starts empty; EnsureChart later adds either the chart's widget or a label saying
    // why it is missing.
    m_chartPage = graf;
    pages->addTab(graf, QStringLiteral("Graf"));

    // Switching tabs builds the chart only when it is stale and its page is now current (see
    // ShowChart).
    connect(pages, &QTabWidget::currentChanged, this, [this] { ShowChart(); });
    return pages;
}

QWidget* TfrmStatistiky::BuildButtons()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bExport = new QPushButton(QStringLiteral("Export statistik"), panel);
    m_bExport->setObjectName(QStringLiteral("bExport"));
    m_bZavrit = new QPushButton(QStringLiteral("Zavřít"), panel);
    m_bZavrit->setObjectName(QStringLiteral("bZavrit"));
    layout->addWidget(m_bExport);
    layout->addWidget(m_bZavrit);
    connect(m_bExport, &QPushButton::clicked, this, &TfrmStatistiky::RequestExport);
    connect(m_bZavrit, &QPushButton::clicked, this, &TfrmStatistiky::close);
    // Escape closes the statistics as Zavřít does.
    TWidgets::PrepareKeyboard(this, {}, m_bZavrit);
    // The refresh button lives in the selection group, so this connection needs BuildSelection to
    // have run first.
    connect(m_bAktualizovat, &QPushButton::clicked, this, &TfrmStatistiky::Refresh);
    return panel;
}

void TfrmStatistiky::ConnectAutomaticRefresh()
{
    // BookChosen refills the chapter list with its signals blocked, so one choice of book leads to
    // at most one refresh.
    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, [this] {
        BookChosen();
        AutomaticRefresh();
    });
    connect(m_cbKapitola, &QComboBox::currentIndexChanged, this, [this] {
        ChapterChosen();
        AutomaticRefresh();
    });
    connect(m_cbVyraz, &QComboBox::currentIndexChanged, this, &TfrmStatistiky::AutomaticRefresh);
    // Toggling a limit enables or disables its field and arrows and may refresh.
    connect(m_cbOd, &QCheckBox::toggled, this, [this] { DateBoxToggled(true); });
    connect(m_cbDo, &QCheckBox::toggled, this, [this] { DateBoxToggled(false); });
    for (QLineEdit* edit : {m_eDatumOd, m_eDatumDo}) {
        // With automatic refresh on, each keystroke in a date field refreshes. Unreadable text
        // only shows the red note and drops that limit.
        connect(edit, &QLineEdit::textChanged, this, &TfrmStatistiky::AutomaticRefresh);
        connect(edit, &QLineEdit::editingFinished, this, &TfrmStatistiky::AutomaticRefresh);
    }
    connect(m_udDatumOd, &TDateArrows::Up, this, [this] { MoveDate(true, 1); });
    connect(m_udDatumOd, &TDateArrows::Down, this, [this] { MoveDate(true, -1); });
    connect(m_udDatumDo, &TDateArrows::Up, this, [this] { MoveDate(false, 1); });
    connect(m_udDatumDo, &TDateArrows::Down, this, [this] { MoveDate(false, -1); });
    // Ticking automatic refresh refreshes at once; unticking it does nothing.
    connect(m_cbAktualizace, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Refresh();
    });
}

void TfrmStatistiky::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The selection on the left with the buttons at its foot, the pages filling the rest.
    const int w = width();
    const int h = height();
    // A fixed layout: the selection and buttons are 248 px wide at x 8, and the pages start at x
    // 264. For an 800 × 600 window, the pages are 532 × 583, the button row sits at y 558, and the
    // selection is 542 high. std::max keeps each part at least 100 px on small windows.
    m_pcHlavni->setGeometry(264, 8, std::max(100, w - 268), std::max(100, h - 17));
    m_panel->setGeometry(8, h - 42, 248, 30);
    m_selection->setGeometry(8, 8, 248, std::max(100, h - 58));
}

void TfrmStatistiky::Open(const TSession& user)
{
    // An open window is only brought to the front; its selection and figures stay as they were.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Prepare(user);
    show();
    raise();
    activateWindow();
}

void TfrmStatistiky::Prepare(const TSession& user)
{
    // Set so that the toggles and edits below do not start AutomaticRefresh while the controls are
    // being reset.
    m_preparing = true;
    m_user = user;
    RestoreLayouts();
    setWindowTitle(QStringLiteral("Statistiky uživatele ") + user.userName);
    ApplyPlacement();

    FillBooks();
    {
        // Blocked so that BookChosen does not run; the two lower lists are reset explicitly right
        // after.
        QSignalBlocker blockBook(m_cbKniha);
        m_cbKniha->setCurrentIndex(0);
    }
    ResetList(m_cbKapitola, m_lKapitola, false);
    ResetList(m_cbVyraz, m_lVyraz, false);

    // Both fields hold today's date, but both limit boxes are unticked, so no date limit applies
    // until the user ticks one.
    const QString today = WriteDateText(m_clock.Today(), m_env.regional);
    {
        const QSignalBlocker blockOd(m_eDatumOd);
        const QSignalBlocker blockDo(m_eDatumDo);
        m_eDatumOd->setText(today);
        m_eDatumDo->setText(today);
    }
    m_cbOd->setChecked(false);
    m_cbDo->setChecked(false);
    // Called directly, because setChecked(false) emits nothing when the box is already unticked,
    // and the fields' enabled state must still follow the boxes.
    DateBoxToggled(true);
    DateBoxToggled(false);
    m_lblFrom->hide();
    m_lblTo->hide();
    // The old row sets are closed and m_shown cleared, so export stays off and the chart asks for
    // a refresh until Refresh runs.
    CloseSets();
    ClearTotals();
    m_bExport->setEnabled(false);
    m_pcHlavni->setCurrentIndex(0);
    m_preparing = false;
}

void TfrmStatistiky::FillBooks()
{
    // Each book item carries its number as data, which Refresh and BookChosen read.
    const QSignalBlocker block(m_cbKniha);
    m_cbKniha->clear();
    m_cbKniha->addItem(kAll, 0);
    m_creators.clear();
    try {
        const QVector<TBookRow> books = TContentLists::BooksSeenBy(m_store, m_user.userNumber);
        QList<int> creators;
        for (const TBookRow& book : books) {
            m_cbKniha->addItem(book.nazevKniha, book.cislo);
            creators << book.idUser;
        }
        // The expression lookup reads the tables of every creator of the listed books.
        m_creators = m_queries.LookupCreators(creators);
        // The first opening for a learner counts every answer into the day summary: on years of answers that
        // takes seconds, so the wait window says what happens.
        const bool building = m_queries.SummaryMissing(m_user.userNumber);
        if (building)
            Q_EMIT WaitShown(kWaitSummary);
        m_queries.EnsureIndexes(m_user.userNumber, m_creators);
        if (building)
            Q_EMIT WaitHidden();
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Statistiky"),
                         QStringLiteral("Seznam knih se nepodařilo načíst.\n\n") + e.Message());
    }
}

void TfrmStatistiky::ResetList(QComboBox* list, QLabel* label, bool enabled)
{
    // Blocked so that clearing and refilling a list starts no refresh of its own.
    const QSignalBlocker block(list);
    list->clear();
    list->addItem(kAll, 0);
    list->setCurrentIndex(0);
    list->setEnabled(enabled);
    label->setEnabled(enabled);
}

void TfrmStatistiky::BookChosen()
{
    // Any book change empties the expression list, because that list depends on the chapter.
    ResetList(m_cbVyraz, m_lVyraz, false);
    const int book = m_cbKniha->currentData().toInt();
    // "All books" leaves both lower lists at "all" and disabled.
    if (book == 0) {
        ResetList(m_cbKapitola, m_lKapitola, false);
        return;
    }
    ResetList(m_cbKapitola, m_lKapitola, true);
    try {
        // The chapters are read through the book's creator, whose tables hold the book's content.
        const int creator = m_queries.CreatorOf(book);
        const QSignalBlocker block(m_cbKapitola);
        for (const TChapterEntry& chapter : TContentLists::ChaptersOf(m_store, creator, book))
            m_cbKapitola->addItem(chapter.nazev, chapter.cislo);
        m_cbKapitola->setCurrentIndex(0);
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Statistiky"),
                         QStringLiteral("Seznam kapitol se nepodařilo načíst.\n\n") + e.Message());
    }
}

// The expression items carry their Cislo, which Refresh puts into TStatsSelection::expression.
void TfrmStatistiky::ChapterChosen()
{
    const int chapter = m_cbKapitola->currentData().toInt();
    if (chapter == 0) {
        ResetList(m_cbVyraz, m_lVyraz, false);
        return;
    }
    ResetList(m_cbVyraz, m_lVyraz, true);
    try {
        const int creator = m_queries.CreatorOf(m_cbKniha->currentData().toInt());
        const QSignalBlocker block(m_cbVyraz);
        for (const TStatsExpressionEntry& expression : m_queries.ExpressionsOf(creator, chapter))
            m_cbVyraz->addItem(expression.text, expression.cislo);
        m_cbVyraz->setCurrentIndex(0);
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Statistiky"),
                         QStringLiteral("Seznam výrazů se nepodařilo načíst.\n\n") + e.Message());
    }
}

void TfrmStatistiky::DateBoxToggled(bool from)
{
    // The field and the arrows follow the box, and the arrows are cast only to choose a common
    // type in the conditional.
    QCheckBox* box = from ? m_cbOd : m_cbDo;
    (from ? m_eDatumOd : m_eDatumDo)->setEnabled(box->isChecked());
    (from ? static_cast<QWidget*>(m_udDatumOd) : m_udDatumDo)->setEnabled(box->isChecked());
    AutomaticRefresh();
}

void TfrmStatistiky::MoveDate(bool from, int days)
{
    QLineEdit* edit = from ? m_eDatumOd : m_eDatumDo;
    // Setting the text emits textChanged, so stepping a date also leads to AutomaticRefresh.
    edit->setText(MoveDateText(edit->text(), days, m_env.regional));
}

void TfrmStatistiky::AutomaticRefresh()
{
    // No refresh during Prepare, with automatic refresh unticked, or while the window is hidden.
    if (!m_preparing && m_cbAktualizace->isChecked() && isVisible())
        Refresh();
}

// An unticked box gives no limit. A ticked box with unreadable text shows its red note and also
// gives no limit, and the refresh goes on without it.
std::optional<QDate> TfrmStatistiky::DateLimit(QCheckBox* box, QLineEdit* edit, QLabel* invalid)
{
    if (!box->isChecked())
        return std::nullopt;
    const QDate date = ReadDateText(edit->text(), m_env.regional);
    if (!date.isValid()) {
        invalid->show();
        return std::nullopt;
    }
    return date;
}

void TfrmStatistiky::Refresh()
{
    // Both notes are hidden first, so only the limits unreadable in this refresh show one.
    m_lblFrom->hide();
    m_lblTo->hide();
    TStatsSelection selection;
    selection.user = m_user.userNumber;
    selection.creators = m_creators;
    selection.book = m_cbKniha->currentData().toInt();
    // A chapter is read only under a chosen book, and an expression only under a chosen chapter,
    // so lower lists never narrow an "all" above them.
    if (selection.book != 0) {
        selection.chapter = m_cbKapitola->currentData().toInt();
        if (selection.chapter != 0)
            selection.expression = m_cbVyraz->currentData().toInt();
    }
    selection.from = DateLimit(m_cbOd, m_eDatumOd, m_lblFrom);
    selection.to = DateLimit(m_cbDo, m_eDatumDo, m_lblTo);

    // The previous cursors are released before new ones are opened over the same log.
    CloseSets();
    TStatsTotals totals;
    try {
        // If any of the three reads fails, both grids are closed and the figures cleared, so
        // nothing half-refreshed stays on screen.
        m_answers->Show(m_queries.AnswerRows(selection, TStatisticsModel::kBatch));
        m_perExpression->Show(m_queries.PerExpressionRows(selection, TStatisticsModel::kBatch));
        totals = m_queries.Totals(selection);
    } catch (const TDataError& e) {
        CloseSets();
        ClearTotals();
        m_messages.Error(QStringLiteral("Statistiky"),
                         QStringLiteral("Statistiky se nepodařilo načíst.\n\n") + e.Message());
        return;
    }

    TStatsExportInput shown;
    shown.selection = selection;
    shown.celkem = QString::number(totals.answers);
    shown.spravne = QString::number(totals.correct);
    shown.spatne = QString::number(totals.Wrong());
    // For example, 2 correct of 3 answers gives "66,67 %" with a comma separator.
    shown.uspesnost = SuccessText(totals.correct, totals.answers, m_env.regional.decimalSeparator);
    if (selection.AllBooks()) {
        shown.celkem = TTextForms::GroupDigits(shown.celkem);
        shown.spravne = TTextForms::GroupDigits(shown.spravne);
        shown.spatne = TTextForms::GroupDigits(shown.spatne);
    }
    m_lCelkem->setText(shown.celkem);
    m_lSpravne->setText(shown.spravne);
    m_lSpatne->setText(shown.spatne);
    m_lUspesnost->setText(shown.uspesnost);
    // Kept for RequestExport and for the chart's weekly query, which uses this same selection.
    m_shown = shown;
    // The chart is marked stale; it is rebuilt now only if its page is showing, otherwise when the
    // user switches to it.
    m_chartStale = true;
    ShowChart();
    m_bExport->setEnabled(true);
}

void TfrmStatistiky::ShowChart()
{
    // Builds at most once per change, and only while the chart page is current.
    if (!m_chartStale || m_pcHlavni->currentWidget()->objectName() != QStringLiteral("tsGraf"))
        return;
    m_chartStale = false;
    BuildChart();
}

// Once made, the chart is reused. Once loading has failed, m_chartMissing stops further attempts
// for the window's lifetime.
bool TfrmStatistiky::EnsureChart()
{
    if (m_chart)
        return true;
    if (m_chartMissing)
        return false;
    QString why;
    // The factory is found by the module's exported entry name; why receives the reason when it
    // cannot be found.
    const auto create = reinterpret_cast<TWeeklyChartFactory>(
        TModules::Resolve(QStringLiteral("memorin_charts"), MEMORIN_CHARTS_ENTRY, &why));
    // The chart is made with the page as parent, so its widget is owned and deleted with the page.
    m_chart = create ? create(m_chartPage) : nullptr;
    if (!m_chart) {
        // The rest of the window works without the chart; its page says why it is empty.
        m_chartMissing = true;
        auto* missing = new QLabel(
            QStringLiteral("Modul grafů se nepodařilo načíst, graf nelze zobrazit.\n") + why, m_chartPage);
        missing->setObjectName(QStringLiteral("lGrafChyba"));
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        m_chartPage->layout()->addWidget(missing);
        missing->show(); // a child added to a page already on screen stays hidden until shown
        return false;
    }
    QWidget* widget = m_chart->Widget();
    widget->setObjectName(QStringLiteral("chGraf"));
    widget->setAccessibleName(QStringLiteral("Graf"));
    m_chartPage->layout()->addWidget(widget);
    widget->show();
    return true;
}

void TfrmStatistiky::BuildChart()
{
    if (!EnsureChart())
        return;
    QList<TWeekFigure> weeks;
    // Without a refresh there is no selection, so the chart only asks for one.
    if (m_shown) {
        try {
            weeks = m_queries.Weekly(m_shown->selection);
        } catch (const TDataError& e) {
            m_messages.Error(QStringLiteral("Statistiky"),
                             QStringLiteral("Graf se nepodařilo sestavit.\n\n") + e.Message());
        }
    }
    // This happens with no answers in the selection, after a failed query, or before any refresh.
    // The description is cleared so that screen readers do not read stale figures.
    if (weeks.isEmpty()) {
        m_chart->Widget()->setAccessibleDescription({});
        m_chart->ShowEmpty(m_shown ? QStringLiteral("Ve vybraných datech nejsou žádné odpovědi.")
                                   : QStringLiteral("Graf se ukáže po aktualizaci statistik."));
        return;
    }

    // Every week from the first to the last one with answers, so that the axis runs evenly through time.
    QList<TWeekFigure> shown;
    // If the first and last Mondays are 21 days apart, the span is 21 / 7 + 1 = 4 weeks. With
    // answers only in the first and fourth, the loop inserts two zero weeks between them.
    const qint64 span = weeks.first().monday.daysTo(weeks.last().monday) / 7 + 1;
    if (span <= kMaxFilledWeeks) {
        qsizetype next = 0;
        // This relies on Weekly returning Mondays oldest first; each step either takes the next
        // returned week or adds an empty one.
        for (QDate monday = weeks.first().monday; monday <= weeks.last().monday; monday = monday.addDays(7)) {
            if (next < weeks.size() && weeks.at(next).monday == monday)
                shown << weeks.at(next++);
            else
                shown << TWeekFigure{monday, 0, 0, 0};
        }
    } else {
        shown = weeks;
    }

    TWeeklyChartData data;
    data.title = QStringLiteral("Odpovědi a úspěšnost po týdnech");
    data.answersName = QStringLiteral("Odpovědi");
    data.successName = QStringLiteral("Úspěšnost (%)");
    data.weeksAxis = QStringLiteral("Týden od");
    data.countAxis = QStringLiteral("Počet odpovědí");
    data.percentAxis = QStringLiteral("Úspěšnost (%)");
    for (const TWeekFigure& week : shown) {
        TWeeklyChartData::TWeek point;
        point.label = WriteDateText(week.monday, m_env.regional);
        point.answers = static_cast<qreal>(week.answers);
        // Weeks without answers get no success value, so the line skips them instead of dropping
        // to 0 %.
        if (week.answers > 0)
            point.success = week.success;
        data.weeks << point;
    }
    m_chart->ShowWeeks(data);
    m_chart->Widget()->setAccessibleDescription(ChartDescription(data));
}

void TfrmStatistiky::CloseSets()
{
    // Both grids let go of their cursors, freeing the log for others.
    m_answers->Close();
    m_perExpression->Close();
}

void TfrmStatistiky::ClearTotals()
{
    for (QLabel* label : {m_lCelkem, m_lSpravne, m_lSpatne, m_lUspesnost})
        label->clear();
    // Clearing m_shown leaves nothing for RequestExport and makes the chart show its "after
    // refresh" title if its page is current.
    m_shown.reset();
    m_chartStale = true;
    ShowChart();
}

void TfrmStatistiky::RequestExport()
{
    // The export gets the selection and figures of the last successful refresh, not the current
    // state of the controls.
    if (m_shown)
        Q_EMIT ExportRequested(*m_shown);
}

void TfrmStatistiky::closeEvent(QCloseEvent* event)
{
    // Layouts and placement are saved before the sets close, and Closed is emitted only after the
    // base handling.
    SaveLayouts();
    SavePlacement();
    CloseSets();
    QWidget::closeEvent(event);
    Q_EMIT Closed();
}

void TfrmStatistiky::ApplyPlacement()
{
    TWindowPlacement::Restore(*this, m_options, m_section, kPlacement);
}

void TfrmStatistiky::SavePlacement()
{
    TWindowPlacement::Save(*this, m_options, m_section, kPlacement);
}

void TfrmStatistiky::RestoreLayouts()
{
    // A file the grid cannot read (damaged, or of other columns) leaves the columns as they were made.
    TColumnLayout::Restore(*m_dbGrid1->horizontalHeader(), m_env.Path(kAnswersLayout),
                           m_dbGrid1->model()->columnCount(), m_defaultAnswerColumns);
    TColumnLayout::Restore(*m_dbGrid2->horizontalHeader(), m_env.Path(kExpressionsLayout),
                           m_dbGrid2->model()->columnCount(), m_defaultExpressionColumns);
}

void TfrmStatistiky::SaveLayouts()
{
    // Each grid's header state is written to its own file, read back by RestoreLayouts on the next
    // opening.
    TColumnLayout::Save(*m_dbGrid1->horizontalHeader(), m_env.Path(kAnswersLayout));
    TColumnLayout::Save(*m_dbGrid2->horizontalHeader(), m_env.Path(kExpressionsLayout));
}
