/*
 * Exports the expressions of the chosen chapters of one book into a CSV file. Open fills the book
 * combo from TContentLists and shows the dialog modally; choosing a book fills the chapter list
 * and selects all of it. Export checks the book, the chapters and the target, then hands the
 * writing to TCsvExportRun with a callback that runs TExpressionCsv. m_books and the combo are
 * filled together, so a combo index is also an index into m_books. done() clears the chapter list,
 * the target path and the book choice on every close, so the next Open finds the form empty.
 */
#include "library/TfrmExportVyrazu.h"

#include "data/TContentLists.h"
#include "data/TDataError.h"
#include "export/TCsvExportRun.h"
#include "export/TWindows1250Writer.h"
#include "export/TfrmExportPrubeh.h"
#include "library/TExpressionCsv.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using TWidgets::GreyNote;

// Builds the widgets from top to bottom into one vertical layout: the book group, the target file
// row from CsvFileTarget, and the export and close buttons. No data is read here; Open fills the
// lists.
TfrmExportVyrazu::TfrmExportVyrazu(TDataStore& store, TMessageService& messages,
                                   TFileDialogService& fileDialogs, const TEnvironment& env, QWidget* parent)
    : QDialog(parent), m_store(store), m_messages(messages), m_fileDialogs(fileDialogs), m_env(env)
{
    setObjectName(QStringLiteral("frmExportVyrazu"));
    setWindowTitle(QStringLiteral("Export výrazů do souboru CSV"));
    setModal(true);
    auto* root = new QVBoxLayout(this);

    auto* bookGroup = new QGroupBox(QStringLiteral("Výběr knihy"), this);
    auto* bookLayout = new QGridLayout(bookGroup);
    m_cbKniha = new QComboBox(bookGroup);
    m_cbKniha->setObjectName(QStringLiteral("cbKniha"));
    m_cbKniha->setAccessibleName(QStringLiteral("Výběr knihy"));
    m_cbKniha->setMinimumContentsLength(30);
    bookLayout->addWidget(m_cbKniha, 0, 0, 1, 3);
    QLabel* chaptersLabel = TWidgets::NamedLabel("lKapitoly", QStringLiteral("Výběr kapitol"), bookGroup);
    m_sbOdznacit = TWidgets::IconButton("sbOdznacit", QStringLiteral("Odznačit vše"),
                                        style()->standardIcon(QStyle::SP_DialogResetButton), bookGroup);
    m_sbOznacit = TWidgets::IconButton("sbOznacit", QStringLiteral("Označit vše"),
                                       style()->standardIcon(QStyle::SP_DialogApplyButton), bookGroup);
    bookLayout->addWidget(chaptersLabel, 1, 0);
    bookLayout->addWidget(m_sbOdznacit, 1, 1);
    bookLayout->addWidget(m_sbOznacit, 1, 2);
    m_lbKapitola = new QListWidget(bookGroup);
    m_lbKapitola->setObjectName(QStringLiteral("lbKapitola"));
    // Extended selection lets the user pick any set of chapters with Shift and Ctrl.
    m_lbKapitola->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lbKapitola->setMinimumHeight(180);
    chaptersLabel->setBuddy(m_lbKapitola);
    bookLayout->addWidget(m_lbKapitola, 2, 0, 1, 3);
    bookLayout->addWidget(
        GreyNote(QStringLiteral("Zvolte knihu a jednotlivé kapitoly pro export."), bookGroup), 3, 0, 1, 3);
    bookLayout->setColumnStretch(0, 1);
    root->addWidget(bookGroup);

    const TWidgets::TFileTarget target = TWidgets::CsvFileTarget(this);
    m_eCil = target.path;
    m_sbProchazet = target.browse;
    root->addWidget(target.group);

    // The export always writes the CSV form; the list of forms stays hidden.
    m_cbFormat = new QComboBox(this);
    m_cbFormat->setObjectName(QStringLiteral("cbFormat"));
    m_cbFormat->addItems({QStringLiteral("CSV (oddělený středníky)"), QStringLiteral("HTML (barevné)"),
                          QStringLiteral("HTML (černobílé, vhodné pro tisk)"),
                          QStringLiteral("TXT (oddělený tabulátory)")});
    m_cbFormat->hide();

    const TWidgets::TDialogButtons buttons = TWidgets::ExportCloseRow(
        this, "bExport", QStringLiteral("Zahájit export vybraných výrazů"), "bZavrit");
    m_bExport = buttons.ok;
    m_bZavrit = buttons.storno;
    root->addLayout(buttons.row);

    // Changing the book reloads the chapters. Open and done block this signal while they refill or
    // reset the combo, so no chapter query runs at those times.
    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, &TfrmExportVyrazu::BookChosen);
    connect(m_sbOznacit, &QToolButton::clicked, m_lbKapitola, &QListWidget::selectAll);
    connect(m_sbOdznacit, &QToolButton::clicked, m_lbKapitola, &QListWidget::clearSelection);
    connect(m_sbProchazet, &QToolButton::clicked, this, &TfrmExportVyrazu::Browse);
    connect(m_bExport, &QPushButton::clicked, this, &TfrmExportVyrazu::Export);
    connect(m_bZavrit, &QPushButton::clicked, this, &TfrmExportVyrazu::reject);
}

// The buttons are enabled first because a successful Export leaves them disabled when the dialog
// closes.
void TfrmExportVyrazu::Open(int user, qint64 expressionCount)
{
    EnableButtons(true);
    {
        // The blocker keeps clear and the refill from running BookChosen. setCurrentIndex(-1) then
        // leaves no book chosen, so Export asks for one.
        const QSignalBlocker block(m_cbKniha);
        m_cbKniha->clear();
        m_books.clear();
        // On a read error the message is shown and the dialog carries on with an empty book list.
        try {
            m_books = TContentLists::BooksSeenBy(m_store, user);
        } catch (const TDataError& e) {
            m_messages.Error(QStringLiteral("Export výrazů"),
                             QStringLiteral("Seznam knih se nepodařilo načíst.\n\n") + e.Message());
        }
        for (const TBookRow& book : m_books)
            m_cbKniha->addItem(book.nazevKniha);
        m_cbKniha->setCurrentIndex(-1);
    }
    m_lbKapitola->clear();
    // The empty database is checked only after the lists are prepared; done() then clears the form
    // again and the dialog is not shown.
    if (expressionCount == 0) {
        m_messages.Information(
            QStringLiteral("Export výrazů"),
            QStringLiteral("Databáze výrazů je prázdná - neexistují výrazy, které by bylo možné "
                           "exportovat."));
        done(QDialog::Rejected);
        return;
    }
    m_cbKniha->setFocus();
    exec();
}

// Resets the form for the next Open. The combo's signal is blocked while its index is reset, so
// BookChosen does not run. The progress window, if one was set, is reset as well.
void TfrmExportVyrazu::done(int result)
{
    m_lbKapitola->clear();
    m_eCil->clear();
    {
        const QSignalBlocker block(m_cbKniha);
        m_cbKniha->setCurrentIndex(-1);
    }
    if (m_progress)
        m_progress->Reset();
    QDialog::done(result);
}

void TfrmExportVyrazu::EnableButtons(bool enabled)
{
    m_bExport->setEnabled(enabled);
    m_bZavrit->setEnabled(enabled);
}

// Fills the chapter list for the chosen book and keeps each chapter's number in Qt::UserRole, so
// Export can pass it on together with the name. An index of −1, as after a reset, leaves the list
// empty. The chapters are read by the book's idUser and cislo.
void TfrmExportVyrazu::BookChosen()
{
    m_lbKapitola->clear();
    const int index = m_cbKniha->currentIndex();
    if (index < 0 || index >= m_books.size())
        return;
    const TBookRow& book = m_books.at(index);
    try {
        for (const TChapterEntry& chapter : TContentLists::ChaptersOf(m_store, book.idUser, book.cislo)) {
            auto* item = new QListWidgetItem(chapter.nazev, m_lbKapitola);
            item->setData(Qt::UserRole, chapter.cislo);
        }
    } catch (const TDataError& e) {
        m_messages.Error(QStringLiteral("Export výrazů"),
                         QStringLiteral("Seznam kapitol se nepodařilo načíst.\n\n") + e.Message());
    }
    // Everything is selected by default, so pressing Export without further clicks writes the
    // whole book.
    m_lbKapitola->selectAll();
}

// The file dialog is given the path typed so far and the program folder; an empty result leaves
// the field as it was.
void TfrmExportVyrazu::Browse()
{
    const QString path = TCsvExportRun::BrowseTarget(m_fileDialogs, m_eCil->text(), m_env.programFolder,
                                                     QStringLiteral("CSV soubory (*.csv)"));
    if (!path.isEmpty())
        m_eCil->setText(path);
}

// Checks the book, then the chapters, then the target path, each with its own message, and only
// then disables the buttons and writes. On failure the buttons come back and the dialog stays open
// for another try; on success it closes with accept.
void TfrmExportVyrazu::Export()
{
    const int index = m_cbKniha->currentIndex();
    if (index < 0 || index >= m_books.size()) {
        m_messages.Information(
            QStringLiteral("Kniha pro export výrazů"),
            QStringLiteral("Neurčili jste knihu pro export výrazů.\nVyberte ze seznamu knihu pro "
                           "export."));
        return;
    }
    // The chapters in the order of the list, whatever the order of selecting.
    QVector<TChapterEntry> chapters;
    for (int row = 0; row < m_lbKapitola->count(); ++row) {
        const QListWidgetItem* item = m_lbKapitola->item(row);
        if (item->isSelected())
            chapters.push_back({item->data(Qt::UserRole).toInt(), item->text()});
    }
    if (chapters.isEmpty()) {
        m_messages.Information(
            QStringLiteral("Kapitoly pro export výrazů"),
            QStringLiteral("Neurčili jste kapitoly pro export výrazů.\nVyberte ze seznamu jednu nebo "
                           "více kapitol pro export."));
        return;
    }
    const TCsvExportRun run(QStringLiteral("výrazů"), m_messages, m_env.programFolder, m_env.supportEmail);
    if (!run.TargetGiven(m_eCil->text()))
        return;
    EnableButtons(false);
    QString path = m_eCil->text();
    // path goes in by reference, and the field shows whatever Run leaves in it, written or not.
    // The callback captures index and chapters by reference; both stay alive for the whole call.
    const bool written =
        run.Run(this, m_progress, path, TCsvDestination::Extension::AnyCaseCsv,
                [&](TWindows1250Writer& writer, TExportProgress& progress) {
                    return TExpressionCsv(m_store).Write(writer, m_books.at(index), chapters, progress);
                });
    m_eCil->setText(path);
    if (!written) {
        EnableButtons(true);
        return;
    }
    accept();
}
