/*
 * Runs the two-step teaching settings window on a QStackedWidget. Step 1 (Panel3) fills the book
 * combo in Prepare; choosing a book loads its answer-field names and chapters and selects them
 * all, and each change of chapter selection refetches the expression choices. Next reads the
 * ticked expressions anew as the teaching list and sets up step 2 (Panel12). Start checks the
 * number fields, builds a TTeachingSettings, hides the window and emits TeachingStarted. m_books
 * and m_chapters match the combo and list rows by index, and a failed read is reported, keeping
 * whatever was read before it.
 */
#include "teaching/TfrmNastaveniVyuky.h"

#include "data/TBookLanguages.h"
#include "data/TDataError.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"
#include "platform/TWindowPlacement.h"
#include "questions/TNumberField.h"
#include "teaching/TTeachingTexts.h"
#include "widgets/TNumberEdit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using TWidgets::NamedLabel;

// Also handed to each TNumberEdit and shown in both wizard headers.
const QString kTitle = QStringLiteral("Nastavení výuky");
// Upper bound of the group size even when more expressions are chosen: with 12000 chosen the group
// field stops at 10000.
constexpr int kMaxGroupSize = 10000;
constexpr int kMaxPasses = 1000;
constexpr int kMaxDisplaySeconds = 1000;
constexpr int kDefaultDisplaySeconds = 5;

// A word-wrapped grey label for the explanation under each field.
QLabel* GreyNote(const char* name, const QString& text, QWidget* parent)
{
    QLabel* note = NamedLabel(name, text, parent);
    note->setWordWrap(true);
    TWidgets::Grey(note);
    return note;
}

QToolButton* SpeedButton(const char* name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    return TWidgets::IconButton(name, hint, parent->style()->standardIcon(icon), parent);
}

} // namespace

TfrmNastaveniVyuky::TfrmNastaveniVyuky(TDataStore& store, TMessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_store(store), m_messages(messages)
{
    setObjectName(QStringLiteral("frmNastaveniVyuky"));
    setWindowTitle(kTitle);

    // Panel3 is added first and Panel12 second; Prepare, Next and Previous switch between them
    // with setCurrentWidget.
    m_steps = new QStackedWidget(this);
    m_panel3 = BuildStep1();
    m_panel12 = BuildStep2();
    m_steps->addWidget(m_panel3);
    m_steps->addWidget(m_panel12);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_steps);

    // Enter goes on (Další, then Zahájit výuku), Escape ends the teaching settings as Storno does.
    TWidgets::PrepareKeyboard(this, {findChild<QPushButton*>(QStringLiteral("Button6")), m_bZahajit},
                              findChild<QPushButton*>(QStringLiteral("Button2")));

    // Fixed at the layouts' size hint, grown to at least 600 × 470.
    setFixedSize(sizeHint().expandedTo(QSize(600, 470)));
}

QWidget* TfrmNastaveniVyuky::BuildStep1()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));

    auto* bookGroup = new QGroupBox(QStringLiteral("Kniha"), panel);
    m_cbKniha = new QComboBox(bookGroup);
    m_cbKniha->setObjectName(QStringLiteral("cbKniha"));
    m_cbKniha->setAccessibleName(bookGroup->title());
    (new QVBoxLayout(bookGroup))->addWidget(m_cbKniha);

    // Chapters: each click toggles one chapter.
    auto* chaptersLabel = NamedLabel("lKapitoly", QStringLiteral("Kapitoly"), panel);
    m_listBox1 = new QListWidget(panel);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    // MultiSelection makes every click toggle one chapter without Ctrl; each change runs
    // ChapterSelectionChanged.
    m_listBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    chaptersLabel->setBuddy(m_listBox1);
    QToolButton* speedButton1 = SpeedButton("SpeedButton1", QStringLiteral("Vybrat všechny kapitoly"),
                                            QStyle::SP_DialogYesButton, panel);
    QToolButton* speedButton2 =
        SpeedButton("SpeedButton2", QStringLiteral("Zrušit výběr kapitol"), QStyle::SP_DialogNoButton, panel);

    // Expressions: a check box each; a model, so that tens of thousands fill in at once.
    auto* expressionsLabel = NamedLabel("lVyrazy", QStringLiteral("Výrazy"), panel);
    m_clbVyrazy = new QListView(panel);
    m_clbVyrazy->setObjectName(QStringLiteral("clbVyrazy"));
    m_clbVyrazy->setUniformItemSizes(true);
    // The view shows m_choices directly; the speed buttons and RefillExpressions change the model,
    // not the view.
    m_clbVyrazy->setModel(&m_choices);
    expressionsLabel->setBuddy(m_clbVyrazy);
    QToolButton* speedButton5 = SpeedButton("SpeedButton5", QStringLiteral("Označit všechny výrazy"),
                                            QStyle::SP_DialogYesButton, panel);
    QToolButton* speedButton6 = SpeedButton("SpeedButton6", QStringLiteral("Zrušit označení výrazů"),
                                            QStyle::SP_DialogNoButton, panel);

    auto* button2 = new QPushButton(QStringLiteral("Storno"), panel);
    button2->setObjectName(QStringLiteral("Button2"));
    auto* button6 = new QPushButton(QStringLiteral("Další >"), panel);
    button6->setObjectName(QStringLiteral("Button6"));

    auto* lists = new QGridLayout;
    auto* chapterBar = new QHBoxLayout;
    chapterBar->addWidget(chaptersLabel);
    chapterBar->addStretch();
    chapterBar->addWidget(speedButton1);
    chapterBar->addWidget(speedButton2);
    auto* expressionBar = new QHBoxLayout;
    expressionBar->addWidget(expressionsLabel);
    expressionBar->addStretch();
    expressionBar->addWidget(speedButton5);
    expressionBar->addWidget(speedButton6);
    lists->addLayout(chapterBar, 0, 0);
    lists->addLayout(expressionBar, 0, 1);
    lists->addWidget(m_listBox1, 1, 0);
    lists->addWidget(m_clbVyrazy, 1, 1);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button2);
    buttons->addWidget(button6);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(bookGroup);
    body->addLayout(lists, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TWidgets::WizardHeader(
        kTitle, {QStringLiteral("Krok 1 - vyberte knihu, kapitoly a výrazy k výuce")}, this));
    layout->addLayout(body, 1);

    // Prepare fills the combo, and BookChosen and SelectAllChapters change the list, under
    // QSignalBlocker, so only the user's changes reach these handlers.
    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, [this] { BookChosen(); });
    connect(m_listBox1, &QListWidget::itemSelectionChanged, this, [this] { ChapterSelectionChanged(); });
    connect(speedButton1, &QToolButton::clicked, this, [this] { SelectAllChapters(true); });
    connect(speedButton2, &QToolButton::clicked, this, [this] { SelectAllChapters(false); });
    connect(speedButton5, &QToolButton::clicked, this, [this] { m_choices.SetAllChecked(true); });
    connect(speedButton6, &QToolButton::clicked, this, [this] { m_choices.SetAllChecked(false); });
    // Storno closes the window, so closeEvent emits Closed.
    connect(button2, &QPushButton::clicked, this, &QWidget::close);
    connect(button6, &QPushButton::clicked, this, [this] { Next(); });
    return panel;
}

QWidget* TfrmNastaveniVyuky::BuildStep2()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel12"));

    m_lVyrazuKVyuce = NamedLabel("lVyrazuKVyuce", {}, panel);
    QFont bold = m_lVyrazuKVyuce->font();
    bold.setBold(true);
    m_lVyrazuKVyuce->setFont(bold);

    // The group field's range depends on how many expressions were chosen and is set in Next; the
    // other two ranges are fixed here.
    m_eBlokPo = new TNumberEdit("eBlokPo", "UpDown1", QStringLiteral("Počet výrazů ve skupině"), kTitle,
                                m_messages, panel);
    m_eOpakovat = new TNumberEdit("eOpakovat", "UpDown2", QStringLiteral("Počet opakování skupiny výrazů"),
                                  kTitle, m_messages, panel);
    m_eInterval = new TNumberEdit("eInterval", "UpDown3", QStringLiteral("Doba zobrazení správné odpovědi"),
                                  kTitle, m_messages, panel);
    m_eOpakovat->SetRange(1, kMaxPasses);
    m_eInterval->SetRange(1, kMaxDisplaySeconds);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(4);
    int row = 0;
    // Each field takes three grid rows: caption, field and optional unit; the grey note across all
    // three columns; then an 8-pixel spacer, leaving row at the next free row.
    const auto addField = [&](const char* labelName, const QString& label, TNumberEdit* field,
                              const char* unitName, const QString& unit, const char* noteName,
                              const QString& note) {
        QLabel* caption = NamedLabel(labelName, label, panel);
        caption->setBuddy(field->Edit());
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        if (unitName)
            grid->addWidget(NamedLabel(unitName, unit, panel), row, 2);
        ++row;
        grid->addWidget(GreyNote(noteName, note, panel), row, 0, 1, 3);
        ++row;
        grid->setRowMinimumHeight(row++, 8);
    };
    addField("lBlokPo", QStringLiteral("Počet výrazů ve skupině"), m_eBlokPo, nullptr, {}, "lBlokPoPozn",
             QStringLiteral("Vybrané výrazy je možné rozdělit pro výuku do menších skupin. "));
    addField(
        "lOpakovat", QStringLiteral("Počet opakování výuky skupiny výrazů"), m_eOpakovat, "lKrat",
        QStringLiteral("–krát"), "lOpakovatPozn",
        QStringLiteral("Výuku každé skupiny lze několikrát zopakovat, než se přejde k výuce další skupiny "
                       "výrazů."));
    addField("lInterval", QStringLiteral("Doba zobrazení správné odpovědi"), m_eInterval, "lSekund",
             QStringLiteral("sekund"), "lIntervalPozn",
             QStringLiteral("Pro zapamatování je po určitou dobu zobrazena správná odpověď."));

    // The answer-field row follows the three fields; Next shows it only for books whose prohodit
    // flag is set.
    m_lblAnswerField = NamedLabel("Label26", QStringLiteral("Jako odpověď použít políčko"), panel);
    m_cbOdpoved = new QComboBox(panel);
    m_cbOdpoved->setObjectName(QStringLiteral("cbOdpoved"));
    m_lblAnswerField->setBuddy(m_cbOdpoved);
    m_lblAnswerFieldNote = GreyNote(
        "Label14", QStringLiteral("Vyberte políčko pro porovnání správné odpovědi s vaším zápisem."), panel);
    grid->addWidget(m_lblAnswerField, row, 0);
    grid->addWidget(m_cbOdpoved, row, 1, 1, 2);
    ++row;
    grid->addWidget(m_lblAnswerFieldNote, row, 0, 1, 3);

    m_bZahajit = new QPushButton(QStringLiteral("Zahájit výuku"), panel);
    m_bZahajit->setObjectName(QStringLiteral("bZahajit"));
    auto* button12 = new QPushButton(QStringLiteral("< Předchozí"), panel);
    button12->setObjectName(QStringLiteral("Button12"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button12);
    buttons->addWidget(m_bZahajit);
    // Puts Předchozí before Zahájit výuku in tab order, matching their order on screen.
    setTabOrder(button12, m_bZahajit);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(m_lVyrazuKVyuce);
    body->addSpacing(10);
    body->addLayout(grid);
    body->addStretch();
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TWidgets::WizardHeader(
        kTitle, {QStringLiteral("Krok 2 - rozdělení výrazů do skupin a zadání parametrů výuky")}, this));
    layout->addLayout(body, 1);

    connect(button12, &QPushButton::clicked, this, [this] { Previous(); });
    connect(m_bZahajit, &QPushButton::clicked, this, [this] { Start(); });
    return panel;
}

void TfrmNastaveniVyuky::Prepare(int user)
{
    {
        // Blocking the combo keeps clearing and refilling from running BookChosen; if the read
        // fails, m_books stays empty, the combo gets no items and the window still opens on step
        // 1.
        const QSignalBlocker blocker(m_cbKniha);
        m_cbKniha->clear();
        m_books.clear();
        try {
            m_books = TTeachingRecords::Books(m_store, user);
        } catch (const TDataError& e) {
            ReportDataError(e);
        }
        for (const TTeachingBook& book : m_books)
            m_cbKniha->addItem(book.nazev);
        // No book is chosen, so no chapters or expressions load until the user picks one.
        m_cbKniha->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker blocker(m_listBox1);
        m_listBox1->clear();
    }
    // Dropping the chapters, choices, answer fields and teaching list means nothing of an earlier
    // opening carries over, and Panel3 is shown even if the window was left on step 2.
    m_chapters.clear();
    m_choices.Clear();
    m_cbOdpoved->clear();
    m_items.clear();
    m_steps->setCurrentWidget(m_panel3);
    TWindowPlacement::CenterOnScreen(this);
}

const TTeachingBook* TfrmNastaveniVyuky::ChosenBook() const
{
    const int index = m_cbKniha->currentIndex();
    // Null when no book is chosen (index −1) or the index has no matching entry in m_books.
    return index >= 0 && index < m_books.size() ? &m_books[index] : nullptr;
}

void TfrmNastaveniVyuky::BookChosen()
{
    {
        // The old chapters, choices and answer fields go first, so a book whose reads fail shows
        // empty lists rather than the previous book's.
        const QSignalBlocker blocker(m_listBox1);
        m_listBox1->clear();
    }
    m_chapters.clear();
    m_choices.Clear();
    m_cbOdpoved->clear();
    const TTeachingBook* book = ChosenBook();
    if (!book)
        return;
    try {
        // The answer field: the answer designation first, the question's only where text questions are used.
        if (const std::optional<TBookRow> row = TTeachingRecords::Book(m_store, book->cislo)) {
            m_cbOdpoved->addItem(row->nazevOdpoved);
            if (row->textOtazka)
                m_cbOdpoved->addItem(row->nazevOtazka);
            // Index 0 is the answer designation, and Start treats any other index as a swapped
            // run; a book row that is gone leaves the combo empty.
            m_cbOdpoved->setCurrentIndex(0);
        }
        // If Book succeeded and this throws, the answer fields stay and the chapter list stays
        // empty.
        m_chapters = TTeachingRecords::Chapters(m_store, book->creator, book->cislo);
    } catch (const TDataError& e) {
        ReportDataError(e);
    }
    {
        const QSignalBlocker blocker(m_listBox1);
        for (const TTeachingChapter& chapter : m_chapters)
            m_listBox1->addItem(chapter.nazev);
    }
    // Selecting every chapter at once also fills the expression list once, for all of them.
    SelectAllChapters(true);
}

void TfrmNastaveniVyuky::SelectAllChapters(bool select)
{
    {
        // selectAll and clearSelection run with signals blocked, so ChapterSelectionChanged does
        // not fire; RefillExpressions then runs exactly once.
        const QSignalBlocker blocker(m_listBox1);
        if (select)
            m_listBox1->selectAll();
        else
            m_listBox1->clearSelection();
    }
    RefillExpressions();
}

void TfrmNastaveniVyuky::ChapterSelectionChanged()
{
    RefillExpressions();
}

void TfrmNastaveniVyuky::RefillExpressions()
{
    // The model is emptied before the new read, so a failed read, no book or no selected chapter
    // leaves no expressions offered.
    m_choices.Clear();
    const TTeachingBook* book = ChosenBook();
    QList<int> chapters;
    // Rows map to m_chapters by index; the size check skips any list row without a chapter entry.
    for (int row = 0; row < m_listBox1->count(); ++row)
        if (m_listBox1->item(row)->isSelected() && row < m_chapters.size())
            chapters << m_chapters[row].cislo;
    if (!book || chapters.isEmpty())
        return;
    try {
        m_choices.SetChoices(TTeachingRecords::Choices(m_store, book->creator, chapters));
    } catch (const TDataError& e) {
        ReportDataError(e);
    }
}

void TfrmNastaveniVyuky::Next()
{
    const auto nothingChosen = [this] {
        m_messages.Information(
            QStringLiteral("Výrazy k výuce"),
            QStringLiteral("Nevybrali jste žádné výrazy k výuce.\nVyberte jeden nebo více výrazů."));
    };
    const TTeachingBook* book = ChosenBook();
    // No chosen book and no ticked expression give the same message.
    if (!book || m_choices.CheckedCount() == 0) {
        nothingChosen();
        return;
    }

    bool prohodit = false;
    QVector<TTeachingItem> items;
    try {
        // The book row is read again for prohodit; if it is gone, prohodit stays false, so the
        // answer field is hidden and the run is not swapped.
        if (const std::optional<TBookRow> row = TTeachingRecords::Book(m_store, book->cislo))
            prohodit = row->prohodit;
        // Items are read anew by number instead of reused from the choices, and a failed read
        // keeps the window on step 1.
        items = TTeachingRecords::Items(m_store, book->creator, m_choices.CheckedNumbers());
    } catch (const TDataError& e) {
        ReportDataError(e);
        return;
    }
    // Ticked expressions that another copy of the program has deleted since are no longer there to learn.
    if (items.isEmpty()) {
        nothingChosen();
        return;
    }

    // With prohodit unset the answer-field row is hidden and index 0 is forced, so Start builds a
    // run that is not swapped.
    m_lblAnswerFieldNote->setVisible(prohodit);
    m_lblAnswerField->setVisible(prohodit);
    m_cbOdpoved->setVisible(prohodit);
    if (!prohodit)
        m_cbOdpoved->setCurrentIndex(0);

    m_items = std::move(items);
    const int count = int(m_items.size());
    m_lVyrazuKVyuce->setText(TeachingCountText(count));
    // By default one group holds every chosen expression.
    const int maxGroup = std::min(count, kMaxGroupSize);
    m_eBlokPo->SetRange(1, maxGroup);
    m_eBlokPo->SetValue(maxGroup);
    // Each Next resets passes to 1 and the display time to 5 seconds, so step-2 edits made before
    // Previous are lost.
    m_eOpakovat->SetValue(1);
    m_eInterval->SetValue(kDefaultDisplaySeconds);

    m_steps->setCurrentWidget(m_panel12);
    m_bZahajit->setFocus();
}

void TfrmNastaveniVyuky::Previous()
{
    // Keeps m_items and every step-1 choice; only Next rebuilds the teaching list.
    m_steps->setCurrentWidget(m_panel3);
}

void TfrmNastaveniVyuky::Start()
{
    // Leaving a field for the button checks it; with the keyboard the button can be reached without leaving,
    // so the fields are checked here as well. A corrected field is shown before anything starts.
    for (TNumberEdit* field : {m_eBlokPo, m_eOpakovat, m_eInterval})
        if (!field->Validate())
            return;
    // Start needs the list that Next prepared; without it nothing happens.
    if (m_items.isEmpty())
        return;

    TTeachingSettings settings;
    settings.items = m_items;
    settings.groupSize = m_eBlokPo->Value();
    settings.passes = m_eOpakovat->Value();
    // The field holds whole seconds, so 5 gives 5000 ms.
    settings.displayMs = m_eInterval->Value() * 1000;
    // An empty combo reports −1, which becomes 0, and itemText then gives an empty caption. With
    // [answer, question] and index 1, the run is swapped, the answer caption is the question's
    // designation and the question caption is item 0.
    const int answerField = std::max(0, m_cbOdpoved->currentIndex());
    settings.swapped = answerField != 0;
    settings.answerCaption = m_cbOdpoved->itemText(answerField);
    // The other field is the question; a book with one field has no question caption.
    settings.questionCaption =
        m_cbOdpoved->count() > 1 ? m_cbOdpoved->itemText(answerField == 0 ? 1 : 0) : QString();
    // Without a chosen book the languages keep their default value.
    if (const TTeachingBook* book = ChosenBook())
        settings.languages = TBookLanguages::Read(m_store, book->cislo);

    // Hidden, not closed: the start flag stays for the teaching window.
    hide();
    emit TeachingStarted(settings);
}

void TfrmNastaveniVyuky::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows the program itself asks for, on step 1, move focus to the book combo; shows from
    // the window system, such as restoring, keep focus where it was.
    if (!event->spontaneous() && m_steps->currentWidget() == m_panel3)
        m_cbKniha->setFocus();
}

void TfrmNastaveniVyuky::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; every close, whether by Storno or the close box, emits Closed.
    event->accept();
    emit Closed();
}

void TfrmNastaveniVyuky::ReportDataError(const TDataError& error)
{
    // Each data error becomes one message titled "Chyba" that carries the error's own text.
    m_messages.Error(QStringLiteral("Chyba"), error.Message());
}
