/*
 * Adds a chapter to a book or renames an existing one, asking only for the chapter's name. The
 * caller picks the mode with OpenForAdd or OpenForEdit, which store the book and chapter and then
 * call OpenIn. showEvent then fills the name field and remembers it in m_nameAtOpening. OK calls
 * Save, which runs Checked and then inserts or renames the chapter in the creator's table. After a
 * successful write Save emits ChapterSaved and closes the dialog. m_nameAtOpening does two jobs:
 * it lets Checked accept an unchanged name, and it tells RenameChapter which row to rename.
 */
#include "library/TfrmPridatKapitolu.h"

#include "data/TDataStore.h"
#include "library/TLibraryRecords.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaptionAdd = QStringLiteral("Přidat kapitolu");

} // namespace

TfrmPridatKapitolu::TfrmPridatKapitolu(TDataStore& store, TMessageService& messages)
    : TAddEditDialog(kCaptionAdd, QStringLiteral("Upravit kapitolu")), m_store(store), m_messages(messages)
{
    setObjectName(QStringLiteral("frmPridatKapitolu"));

    auto* label1 = new QLabel(QStringLiteral("Název kapitoly"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_eNazevKapitoly = new QLineEdit(this);
    m_eNazevKapitoly->setObjectName(QStringLiteral("eNazevKapitoly"));
    label1->setBuddy(m_eNazevKapitoly);
    const TWidgets::TDialogButtons buttons = TWidgets::OkStornoRow(this);
    auto* root = new QVBoxLayout(this);
    root->addWidget(label1);
    root->addWidget(m_eNazevKapitoly);
    root->addLayout(buttons.row);
    setMinimumWidth(360);

    connect(buttons.ok, &QPushButton::clicked, this, [this] { Save(); });
}

void TfrmPridatKapitolu::OpenForAdd(const TBookRow& book)
{
    m_book = book;
    // Cleared so that the chapter from an earlier edit cannot carry over; Save starts from
    // m_chapter.cislo.
    m_chapter = {};
    OpenIn(Mode::Add);
}

void TfrmPridatKapitolu::OpenForEdit(const TBookRow& book, const TChapterRow& chapter)
{
    m_book = book;
    m_chapter = chapter;
    OpenIn(Mode::Edit);
}

void TfrmPridatKapitolu::showEvent(QShowEvent* event)
{
    if (CurrentMode() == Mode::Edit) {
        m_eNazevKapitoly->setText(m_chapter.nazev);
        // Read back from the edit rather than copied from m_chapter, so that Checked compares
        // against exactly what the field held at opening.
        m_nameAtOpening = m_eNazevKapitoly->text();
    } else {
        m_eNazevKapitoly->clear();
        m_nameAtOpening.clear();
    }
    m_eNazevKapitoly->setFocus();
    QDialog::showEvent(event);
}

bool TfrmPridatKapitolu::Checked(int creator, int book)
{
    TMessageService& messages = m_messages;
    const QString name = m_eNazevKapitoly->text();
    if (name.isEmpty()) {
        messages.Information(
            QStringLiteral("Název kapitoly"),
            CurrentMode() == Mode::Edit
                ? QStringLiteral("Nevyplnili jste název kapitoly.\nZadejte název; pokud nechcete nic měnit, stiskněte "
                                 "na formuláři tlačítko Storno.")
                : QStringLiteral("Nevyplnili jste název kapitoly.\nZadejte název; pokud nechcete přidat kapitolu, "
                                 "stiskněte na formuláři tlačítko Storno."));
        return false;
    }
    if (name.contains(QLatin1Char('"'))) {
        messages.Information(QStringLiteral("Chybný znak"),
                             QStringLiteral("V názvu kapitoly nelze použít znak uvozovky (\").\nMísto tohoto znaku "
                                            "můžete použít následující znak -  '."));
        return false;
    }
    const bool taken = TLibraryRecords::BookHasChapterNamed(m_store, creator, book, name);
    // A name that is taken is refused when adding, or when renaming to a different name. An edit
    // that keeps "Úvod" unchanged is found as taken, but name equals m_nameAtOpening, so it
    // passes.
    if (taken && (CurrentMode() == Mode::Add || name != m_nameAtOpening)) {
        messages.Information(QStringLiteral("Duplicitní kapitola"),
                             QStringLiteral("Kapitola s tímto názvem již existuje.\nZadejte jiný název kapitoly."));
        return false;
    }
    return true;
}

void TfrmPridatKapitolu::Save()
{
    // The chapters live in the table of the book's creator, whoever edits the book.
    const int creator = m_book.idUser;
    const QString name = m_eNazevKapitoly->text();
    // The chapter being edited keeps its number on rename; only an insert replaces it with the new
    // number.
    int saved = m_chapter.cislo;
    try {
        if (!Checked(creator, m_book.cislo))
            return;
        // The rename finds the row by the name it had at opening, so m_nameAtOpening must not
        // change between showEvent and here.
        if (CurrentMode() == Mode::Add)
            saved = TLibraryRecords::InsertChapter(m_store, creator, m_book.cislo, name);
        else
            TLibraryRecords::RenameChapter(m_store, creator, m_book.cislo, m_nameAtOpening, name);
    } catch (const TDataError& e) {
        // Nothing was saved; the dialog stays open with the name as typed.
        m_messages.Error(QStringLiteral("Chyba"), e.Message());
        return;
    }
    // Reached only after a successful write; any TDataError returned earlier with the dialog still
    // open.
    Q_EMIT ChapterSaved(saved);
    accept();
}
