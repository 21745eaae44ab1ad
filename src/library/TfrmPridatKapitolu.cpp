#include "library/TfrmPridatKapitolu.h"

#include "app/TMemorinApp.h"
#include "data/TDataStore.h"
#include "library/TLibraryRecords.h"
#include "library/TfrmHlavni.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaptionAdd = QStringLiteral("Přidat kapitolu");

} // namespace

TfrmPridatKapitolu::TfrmPridatKapitolu(TMemorinApp& app) : QDialog(nullptr), m_app(app)
{
    setObjectName(QStringLiteral("frmPridatKapitolu"));
    setWindowTitle(kCaptionAdd);
    setModal(true);

    auto* label1 = new QLabel(QStringLiteral("Název kapitoly"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_eNazevKapitoly = new QLineEdit(this);
    m_eNazevKapitoly->setObjectName(QStringLiteral("eNazevKapitoly"));
    label1->setBuddy(m_eNazevKapitoly);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("bStorno"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    auto* root = new QVBoxLayout(this);
    root->addWidget(label1);
    root->addWidget(m_eNazevKapitoly);
    root->addLayout(buttons);
    setMinimumWidth(360);

    connect(ok, &QPushButton::clicked, this, [this] { Save(); });
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPridatKapitolu::OpenForAdd()
{
    m_mode = Mode::Add;
    setWindowTitle(kCaptionAdd);
    exec();
}

void TfrmPridatKapitolu::OpenForEdit()
{
    m_mode = Mode::Edit;
    setWindowTitle(QStringLiteral("Upravit kapitolu"));
    exec();
}

void TfrmPridatKapitolu::showEvent(QShowEvent* event)
{
    const TfrmHlavni* main = m_app.frmHlavni();
    const std::optional<TChapterRow> chapter = main ? main->CurrentChapter() : std::nullopt;
    if (m_mode == Mode::Edit && chapter) {
        m_eNazevKapitoly->setText(chapter->nazev);
        m_nameAtOpening = m_eNazevKapitoly->text();
    } else {
        m_mode = Mode::Add;
        m_eNazevKapitoly->clear();
        m_nameAtOpening.clear();
    }
    m_eNazevKapitoly->setFocus();
    QDialog::showEvent(event);
}

void TfrmPridatKapitolu::done(int result)
{
    setWindowTitle(kCaptionAdd);
    m_mode = Mode::Add;
    QDialog::done(result);
}

bool TfrmPridatKapitolu::Checked(int creator, int book)
{
    TMessageService& messages = m_app.Messages();
    const QString name = m_eNazevKapitoly->text();
    if (name.isEmpty()) {
        messages.Information(
            QStringLiteral("Název kapitoly"),
            m_mode == Mode::Edit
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
    const bool taken = TLibraryRecords::BookHasChapterNamed(m_app.Store(), creator, book, name);
    if (taken && (m_mode == Mode::Add || name != m_nameAtOpening)) {
        messages.Information(QStringLiteral("Duplicitní kapitola"),
                             QStringLiteral("Kapitola s tímto názvem již existuje.\nZadejte jiný název kapitoly."));
        return false;
    }
    return true;
}

void TfrmPridatKapitolu::Save()
{
    TfrmHlavni* main = m_app.frmHlavni();
    const std::optional<TBookRow> book = main ? main->CurrentBook() : std::nullopt;
    if (!book) {
        reject();
        return;
    }
    // The chapters live in the table of the book's creator, whoever edits the book.
    const int creator = book->idUser;
    const QString name = m_eNazevKapitoly->text();
    try {
        if (!Checked(creator, book->cislo))
            return;
        if (m_mode == Mode::Add)
            TLibraryRecords::InsertChapter(m_app.Store(), creator, book->cislo, name);
        else
            TLibraryRecords::RenameChapter(m_app.Store(), creator, book->cislo, m_nameAtOpening, name);
    } catch (const TDataError& e) {
        // Nothing was saved; the dialog stays open with the name as typed.
        m_app.Messages().Error(QStringLiteral("Chyba"), e.Message());
        return;
    }
    m_mode = Mode::Add;
    // The chapter that was current stays current; a new chapter is not chosen.
    main->RefreshChapters();
    accept();
}
