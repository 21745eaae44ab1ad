#include "library/TfrmArchiv.h"

#include "app/TMemorinApp.h"
#include "app/TfrmCekaci.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "library/TfrmHlavni.h"
#include "platform/TIniFile.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

// Columns of both grids; only the title is shown.
enum Column { ColTitle, ColCislo, ColIdUser, ColGlobalEdit, ColArchivovana, ColumnCount };

const QString kGreyNote = QStringLiteral("color: gray;");

} // namespace

TfrmArchiv::TfrmArchiv(TMemorinApp& app) : QDialog(nullptr), m_app(app)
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
    m_speedButton1->setAccessibleName(m_speedButton1->toolTip());
    m_speedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_speedButton1->setFocusPolicy(Qt::NoFocus); // the grid that had the focus decides the direction
    m_speedButton1->resize(32, 56);
    connect(m_speedButton1, &QToolButton::clicked, this, [this] { Move(); });

    m_bottomNote = new QLabel(
        QStringLiteral("Knihu, kterou chcete přesunout, označte a stiskem tlačítka mezi panely přesuňte."), this);
    m_bottomNote->setObjectName(QStringLiteral("Label3"));
    m_bottomNote->setAlignment(Qt::AlignCenter);
    m_bottomNote->setStyleSheet(kGreyNote);
    resize(603, 587);
}

void TfrmArchiv::BuildSide(Side& side, const QString& objectName, const QString& caption, const QString& note,
                           const QString& layoutFile)
{
    side.panel = new QGroupBox(caption, this);
    side.note = new QLabel(note, side.panel);
    side.note->setWordWrap(true);
    side.note->setStyleSheet(kGreyNote);
    side.grid = new QTableView(side.panel);
    side.grid->setObjectName(objectName);
    side.grid->setAccessibleName(caption);
    side.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    side.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    side.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    side.grid->verticalHeader()->hide();
    side.model = new QStandardItemModel(0, ColumnCount, side.grid);
    side.model->setHorizontalHeaderLabels({QStringLiteral("Název knihy"), QStringLiteral("Cislo"),
                                           QStringLiteral("ID_user"), QStringLiteral("Global_edit"),
                                           QStringLiteral("Archivovana")});
    side.grid->setModel(side.model);
    for (int c = ColCislo; c < ColumnCount; ++c)
        side.grid->setColumnHidden(c, true);
    side.grid->setColumnWidth(ColTitle, 200);
    side.layoutFile = layoutFile;
    connect(side.grid, &QTableView::doubleClicked, this, [this, grid = side.grid] {
        grid->setFocus();
        Move();
    });
}

void TfrmArchiv::Open()
{
    exec();
}

void TfrmArchiv::showEvent(QShowEvent* event)
{
    RestoreLayouts();
    ApplyPlacement();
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

void TfrmArchiv::Fill(Side& side, bool archived)
{
    const int row = side.grid->currentIndex().isValid() ? side.grid->currentIndex().row() : 0;
    side.model->removeRows(0, side.model->rowCount());
    QSqlQuery q = m_app.Store().Exec(
        QStringLiteral("SELECT Nazev_kniha, Cislo, ID_user, Global_edit, Archivovana FROM %1"
                       " WHERE (Uzivatel=? OR COALESCE(Global_edit,0)<>0) AND COALESCE(Archivovana,0)=?"
                       " ORDER BY Nazev_kniha, Cislo")
            .arg(TSchema::Books()),
        {m_app.Session().userNumber, archived ? 1 : 0});
    while (q.next()) {
        QList<QStandardItem*> items;
        for (int c = 0; c < ColumnCount; ++c)
            items << new QStandardItem(q.value(c).toString());
        side.model->appendRow(items);
    }
    if (side.model->rowCount() > 0)
        side.grid->setCurrentIndex(side.model->index(std::min(row, side.model->rowCount() - 1), ColTitle));
}

void TfrmArchiv::Move()
{
    QWidget* focused = focusWidget();
    if (focused == m_left.grid)
        MoveFrom(m_left, true);
    else if (focused == m_right.grid)
        MoveFrom(m_right, false);
}

void TfrmArchiv::MoveFrom(Side& side, bool toArchive)
{
    const QModelIndex current = side.grid->currentIndex();
    if (!current.isValid() || side.model->rowCount() == 0)
        return;
    const int book = side.model->item(current.row(), ColCislo)->text().toInt();
    m_app.Store().Exec(QStringLiteral("UPDATE %1 SET Archivovana=? WHERE Cislo=?").arg(TSchema::Books()),
                       {toArchive ? 1 : 0, book});
    ReadLists();
    m_changed = true;
    side.grid->setFocus();
}

void TfrmArchiv::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int panelWidth = (w - 70) / 2;
    const int panelHeight = h - 45;
    ArrangeSide(m_left, 8, panelWidth, panelHeight);
    ArrangeSide(m_right, panelWidth + 55, panelWidth, panelHeight);
    m_speedButton1->move(panelWidth + 12, h / 2 - 28);
    m_bottomNote->setGeometry(9, panelHeight + 22, w - 18, 18);
}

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

void TfrmArchiv::RestoreLayouts()
{
    // Restored only as a pair, as they were saved.
    QByteArray states[2];
    Side* sides[2] = {&m_left, &m_right};
    for (int i = 0; i < 2; ++i) {
        QFile file(m_app.Path(sides[i]->layoutFile));
        if (!file.open(QIODevice::ReadOnly))
            return;
        states[i] = file.readAll();
    }
    for (int i = 0; i < 2; ++i) {
        QHeaderView* header = sides[i]->grid->horizontalHeader();
        const QByteArray before = header->saveState();
        if (!header->restoreState(states[i]) || header->count() != ColumnCount)
            header->restoreState(before); // a damaged file keeps the columns as they are
        for (int c = ColCislo; c < ColumnCount; ++c)
            sides[i]->grid->setColumnHidden(c, true);
    }
}

void TfrmArchiv::SaveLayouts()
{
    QDir(m_app.Env().programFolder).mkdir(QStringLiteral("config_db"));
    for (Side* side : {&m_left, &m_right}) {
        QFile file(m_app.Path(side->layoutFile));
        if (file.open(QIODevice::WriteOnly))
            file.write(side->grid->horizontalHeader()->saveState());
    }
}

void TfrmArchiv::ApplyPlacement()
{
    TIniFile& options = m_app.Options();
    const QString section = m_app.OptionsSection();
    const int w = std::max(410, options.ReadInteger(section, QStringLiteral("Width3"), 603));
    const int h = std::max(250, options.ReadInteger(section, QStringLiteral("Height3"), 587));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    const int left = options.ReadInteger(section, QStringLiteral("Left3"), screenSize.width() / 2 - w / 2);
    const int top = options.ReadInteger(section, QStringLiteral("Top3"), screenSize.height() / 2 - h / 2);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(left, top, w, h);
    if (options.ReadBool(section, QStringLiteral("Maximized3"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmArchiv::SavePlacement()
{
    TIniFile& options = m_app.Options();
    const QString section = m_app.OptionsSection();
    const bool maximized = isMaximized();
    options.WriteBool(section, QStringLiteral("Maximized3"), maximized);
    if (!maximized) {
        options.WriteInteger(section, QStringLiteral("Left3"), geometry().x());
        options.WriteInteger(section, QStringLiteral("Top3"), geometry().y());
        options.WriteInteger(section, QStringLiteral("Width3"), width());
        options.WriteInteger(section, QStringLiteral("Height3"), height());
    }
}

void TfrmArchiv::done(int result)
{
    SaveLayouts();
    SavePlacement();
    QDialog::done(result);
    if (m_changed) {
        m_changed = false;
        RefreshMainWindow();
    }
}

void TfrmArchiv::RefreshMainWindow()
{
    TfrmCekaci* wait = m_app.frmCekaci();
    if (wait)
        wait->ShowWait(15);
    if (TfrmHlavni* main = m_app.frmHlavni()) {
        const std::optional<TBookRow> current = main->CurrentBook();
        main->LoadBookList(current ? current->cislo : 0);
        if (main->isHidden())
            main->show();
    }
    m_app.Marks().testSettingsBooks = true;
    m_app.Marks().smartSettingsBooks = true;
    if (wait)
        wait->hide();
}
