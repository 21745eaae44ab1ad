/*
 * Lets the signed-in user move books between two side-by-side grids: books in use on the left,
 * archived books on the right. A book moves with the arrow button, a double click or Enter. Each
 * move writes the archive flag through TLibraryRecords, reads both lists afresh and marks the
 * dialog as changed. showEvent restores the column layouts and the placement and fills the grids
 * each time the dialog is shown, so the lists are read at show time rather than at construction.
 * done() saves both layouts and the placement and, after a move, emits BooksChanged once the
 * dialog has closed; resizeEvent places every widget by hand.
 */
#include "library/TfrmArchiv.h"

#include "data/TSession.h"
#include "library/TLibraryRecords.h"
#include "platform/TColumnLayout.h"
#include "platform/TOptionKeys.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Columns of both grids; only the title is shown.
enum Column { ColTitle, ColCislo, ColIdUser, ColGlobalEdit, ColArchivovana, ColumnCount };


// Size and position are kept under the archive's keys; the 603×587 default matches the resize at
// the end of the constructor, and the window opens centred.
const TWindowPlacement::TRule kPlacement{
    .keys = TOptionKeys::TPlacementKeys::kArchive, .size = QSize(603, 587), .centred = true};

} // namespace

// The dialog has no parent, so it is a top-level window; modality comes from setModal and exec.
// The two sides are built first, then the move button and the bottom note, whose geometry is set
// only in resizeEvent.
TfrmArchiv::TfrmArchiv(TDataStore& store, const TSession& session, TIniFile& options, QString section,
                       QString programFolder)
    : QDialog(nullptr), m_store(store), m_session(session), m_options(options), m_section(std::move(section)),
      m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmArchiv"));
    setWindowTitle(QStringLiteral("Archiv knih"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumSize(410, 250);

    BuildSide(m_left, QStringLiteral("dbgOstatni"), QStringLiteral("Používané knihy"),
              QStringLiteral("Lze je upravovat a používat pro zkoušení a výuku. Zobrazují se ve statistikách."),
              QStringLiteral("config_db/archive1.dat"));
    BuildSide(m_right, QStringLiteral("dbgArchivovane"), QStringLiteral("Archivované knihy"),
              QStringLiteral("Nelze je upravovat ani používat pro zkoušení a výuku. Zobrazují se pouze ve "
                             "statistikách. "),
              QStringLiteral("config_db/archive2.dat"));

    m_speedButton1 = new QToolButton(this);
    m_speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    m_speedButton1->setToolTip(QStringLiteral("Stiskem tlačítka přesunete označenou knihu mezi panely"));
    m_speedButton1->setAccessibleName(QStringLiteral("Přesunout knihu"));
    m_speedButton1->setAccessibleDescription(m_speedButton1->toolTip());
    m_speedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_speedButton1->setFocusPolicy(Qt::NoFocus); // the grid that had the focus decides the direction
    m_speedButton1->resize(32, 56);
    connect(m_speedButton1, &QToolButton::clicked, this, [this] { Move(); });

    m_bottomNote = new QLabel(
        QStringLiteral("Knihu, kterou chcete přesunout, označte a stiskem tlačítka mezi panely přesuňte."), this);
    m_bottomNote->setObjectName(QStringLiteral("Label3"));
    m_bottomNote->setAlignment(Qt::AlignCenter);
    m_bottomNote->setWordWrap(true);
    TWidgets::Grey(m_bottomNote);
    // Gives the default size that resizeEvent uses to place the panels, the button and the note.
    resize(603, 587);
}

// Builds one half: a group box holding a grey note and a read-only table with single-row
// selection. Its model keeps all five columns, though only the title is shown; MoveFrom reads the
// book number back from the hidden ColCislo cell. layoutFile is relative to the program folder and
// names the file that holds this grid's header state.
void TfrmArchiv::BuildSide(Side& side, const QString& objectName, const QString& caption, const QString& note,
                           const QString& layoutFile)
{
    side.panel = new QGroupBox(caption, this);
    side.note = new QLabel(note, side.panel);
    side.note->setWordWrap(true);
    TWidgets::Grey(side.note);
    side.grid = new QTableView(side.panel);
    side.grid->setObjectName(objectName);
    side.grid->setAccessibleName(caption);
    side.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    side.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    side.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    side.grid->verticalHeader()->hide();
    // Tab goes from grid to grid; Enter moves the current book to the other side, as the button does.
    side.grid->setTabKeyNavigation(false);
    // The dialog filters the grid's key presses, so Enter moves the book instead of being handled
    // by the view.
    side.grid->installEventFilter(this);
    side.model = new QStandardItemModel(0, ColumnCount, side.grid);
    side.model->setHorizontalHeaderLabels({QStringLiteral("Název knihy"), QStringLiteral("Číslo knihy"),
                                           QStringLiteral("Autor"), QStringLiteral("Úpravy všem"),
                                           QStringLiteral("Archivovaná")});
    side.grid->setModel(side.model);
    // Every column from ColCislo onwards is hidden; these columns carry data for MoveFrom and are
    // not meant to be seen.
    for (int c = ColCislo; c < ColumnCount; ++c)
        side.grid->setColumnHidden(c, true);
    side.grid->setColumnWidth(ColTitle, 200);
    side.layoutFile = layoutFile;
    // A double click first gives this grid the focus, because Move picks the source side from the
    // focused widget; this way the book comes from the grid that was clicked.
    connect(side.grid, &QTableView::doubleClicked, this, [this, grid = side.grid] {
        grid->setFocus();
        Move();
    });
}

// exec blocks until the dialog closes, so done() has run and any BooksChanged has been emitted
// before Open returns.
void TfrmArchiv::Open()
{
    exec();
}

// The column layouts and the placement are restored before the lists are filled. m_changed is
// reset so that only moves made during this showing lead to BooksChanged. The left grid takes the
// focus, so the button and Enter act on it at once.
void TfrmArchiv::showEvent(QShowEvent* event)
{
    RestoreLayouts();
    TWindowPlacement::Restore(*this, m_options, m_section, kPlacement);
    ReadLists();
    m_changed = false;
    QDialog::showEvent(event);
    m_left.grid->setFocus();
}

void TfrmArchiv::ReadLists()
{
    Fill(m_left, false);
    Fill(m_right, true);
}

// Rebuilds one grid from the store and keeps the cursor near where it was by clamping the old row
// to the new last row. Example: with the cursor on row 4 and a list that shrank to 3 books, row 2
// becomes current; an empty list leaves no current row. The flags are stored as the text "1" or
// "0".
void TfrmArchiv::Fill(Side& side, bool archived)
{
    // Read before removeRows, because removing every row leaves the grid without a valid current
    // index.
    const int row = side.grid->currentIndex().isValid() ? side.grid->currentIndex().row() : 0;
    side.model->removeRows(0, side.model->rowCount());
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const TBookRow& book : TLibraryRecords::ArchiveList(m_store, m_session.userNumber, archived)) {
        side.model->appendRow({new QStandardItem(book.nazevKniha), new QStandardItem(QString::number(book.cislo)),
                               new QStandardItem(QString::number(book.idUser)),
                               new QStandardItem(flag(book.globalEdit)), new QStandardItem(flag(book.archivovana))});
    }
    if (side.model->rowCount() > 0)
        side.grid->setCurrentIndex(side.model->index(std::min(row, side.model->rowCount() - 1), ColTitle));
}

// Only key presses in the two grids are taken. Return and Enter are consumed so the view does not
// act on them as well, and every other event goes on to QDialog.
bool TfrmArchiv::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_left.grid || watched == m_right.grid) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Move();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The source side is the grid that holds the focus: from the left grid the book goes into the
// archive, from the right grid back into use. With the focus anywhere else, nothing happens.
void TfrmArchiv::Move()
{
    QWidget* focused = focusWidget();
    if (focused == m_left.grid)
        MoveFrom(m_left, true);
    else if (focused == m_right.grid)
        MoveFrom(m_right, false);
}

// Reads the book number from the current row, sets its archive flag, then refills both grids,
// since the book leaves one list and joins the other. The focus goes back to the source grid, so
// repeated presses keep moving books from the same side.
void TfrmArchiv::MoveFrom(Side& side, bool toArchive)
{
    const QModelIndex current = side.grid->currentIndex();
    if (!current.isValid() || side.model->rowCount() == 0)
        return;
    const int book = side.model->item(current.row(), ColCislo)->text().toInt();
    TLibraryRecords::SetArchived(m_store, book, toArchive);
    ReadLists();
    m_changed = true;
    side.grid->setFocus();
}

// Example at the default 603×587 with a one-line note of height 18: each panel is (603−70)/2 = 266
// wide and 587−27−18 = 542 high. The left panel sits at x 8 and the right at 266+55 = 321. The
// button sits at x 278 and y 587/2−28 = 265. The note sits at y 542+22 = 564 and is 585 wide.
void TfrmArchiv::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int panelWidth = (w - 70) / 2;
    // The note takes the lines its text needs at the window's width (two at a large font).
    const int noteHeight = std::max(18, m_bottomNote->heightForWidth(w - 18));
    const int panelHeight = h - 27 - noteHeight;
    ArrangeSide(m_left, 8, panelWidth, panelHeight);
    ArrangeSide(m_right, panelWidth + 55, panelWidth, panelHeight);
    m_speedButton1->move(panelWidth + 12, h / 2 - 28);
    m_bottomNote->setGeometry(9, panelHeight + 22, w - 18, noteHeight);
}

// Places one group box and, inside it, the note and the grid below it; gridWidth never drops below
// 0 in a tiny window. The note gets its width first, so heightForWidth measures the wrapped text.
// Example: a 266-wide panel gives a 250-wide grid. With a note 30 high, the note sits at y 20 and
// the grid at y 63, with height 542−30−27−14 = 471.
void TfrmArchiv::ArrangeSide(Side& side, int x, int width, int height)
{
    side.panel->setGeometry(x, 8, width, height);
    const int gridWidth = std::max(0, width - 16);
    side.note->setFixedWidth(gridWidth);
    const int noteHeight = side.note->heightForWidth(gridWidth);
    // Below the group's caption: the note, then the grid under it.
    constexpr int kCaption = 14;
    side.note->setGeometry(8, kCaption + 6, gridWidth, noteHeight);
    side.grid->setGeometry(8, kCaption + noteHeight + 19, gridWidth, std::max(0, height - noteHeight - 27 - kCaption));
}

// Both saved header states are read before either is applied. Apply receives the header's present
// state together with the expected column count.
void TfrmArchiv::RestoreLayouts()
{
    // Restored only as a pair, as they were saved; a damaged file keeps that grid's columns as they are.
    const std::optional<QByteArray> left = TColumnLayout::Read(m_programFolder + QLatin1Char('/') + m_left.layoutFile);
    const std::optional<QByteArray> right =
        TColumnLayout::Read(m_programFolder + QLatin1Char('/') + m_right.layoutFile);
    if (!left || !right)
        return;
    const std::pair<Side*, QByteArray> saved[] = {{&m_left, *left}, {&m_right, *right}};
    for (const auto& [side, state] : saved) {
        QHeaderView* header = side->grid->horizontalHeader();
        TColumnLayout::Apply(*header, state, ColumnCount, header->saveState());
        // Hidden again after applying, whatever the saved state held, so the title stays the only
        // visible column.
        for (int c = ColCislo; c < ColumnCount; ++c)
            side->grid->setColumnHidden(c, true);
    }
}

// Writes each grid's header state to its own file under the program folder; RestoreLayouts reads
// the files back at the next showEvent.
void TfrmArchiv::SaveLayouts()
{
    for (Side* side : {&m_left, &m_right})
        TColumnLayout::Save(*side->grid->horizontalHeader(), m_programFolder + QLatin1Char('/') + side->layoutFile);
}

// Layouts and placement are saved on every close, accepted or not. BooksChanged is emitted only
// after QDialog::done has closed the dialog. The flag is cleared before the signal, so it is back
// to false whatever the receivers do.
void TfrmArchiv::done(int result)
{
    SaveLayouts();
    TWindowPlacement::Save(*this, m_options, m_section, kPlacement);
    QDialog::done(result);
    if (m_changed) {
        m_changed = false;
        Q_EMIT BooksChanged();
    }
}
