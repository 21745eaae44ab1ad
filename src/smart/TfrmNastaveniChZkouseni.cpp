/*
 * A two-step dialog that prepares a smart test. PrepareShow resets it and loads the user's books.
 * In step 1 the user picks a book and chapters, and Next counts the due expressions and those of
 * the coming days before showing step 2. Start reads the book again, refills temp with what is due
 * at that moment and, when enough rows are there, hides the dialog and emits TestRequested.
 * m_book, m_chosen and m_due hold what Next found, for Start and the count check.
 */
#include "smart/TfrmNastaveniChZkouseni.h"

#include "data/TDataError.h"
#include "data/TDataMessages.h"
#include "data/TSession.h"
#include "platform/TClock.h"
#include "platform/TMessageService.h"
#include "platform/TWidgets.h"
#include "questions/TNumberField.h"
#include "smart/TSmartSelection.h"
#include "testing/TChapterPicker.h"
#include "widgets/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TWidgets::NamedLabel;

// The values are page indexes, matching the order in which the constructor adds the pages to
// m_pages.
enum TStep
{
    Step1 = 0,
    Step2 = 1,
};

const QString kTitle = TNumberFieldTitles::Smart();
const QString kCountLabel = QStringLiteral("Počet výrazů ke zkoušení");

using TWidgets::Button;

// Shows the upper limit of the count field, set from the due number by ShowDue.
QString Maximum(int due)
{
    return QStringLiteral("( maximálně ") + QString::number(due) + QStringLiteral(" )");
}

// "zítra" for the first day, then the short day name and the day: "čt 17.12.".
QString DayCaption(QDate day, int offset)
{
    // Offset 1 is tomorrow; every later day gets the Czech short day name.
    if (offset == 1)
        return QStringLiteral("zítra");
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    // Day and month have no leading zeros: 5 January gives 5.1.
    return czech.dayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
           QString::number(day.day()) + QLatin1Char('.') + QString::number(day.month()) + QLatin1Char('.');
}

} // namespace

TfrmNastaveniChZkouseni::TfrmNastaveniChZkouseni(TDataStore& store, TMessageService& messages,
                                                 const TClock& clock, const TSession& session,
                                                 QWidget* parent)
    : TWizardDialog(parent), m_store(store), m_messages(messages), m_clock(clock), m_session(session)
{
    setObjectName(QStringLiteral("frmNastaveniChZkouseni"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Page 0 is step 1 and page 1 is step 2, as TStep expects.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(BuildStep1());
    m_pages->addWidget(BuildStep2());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_pages);
    setFixedSize(480, 420);
}

TfrmNastaveniChZkouseni::~TfrmNastaveniChZkouseni() = default;

QWidget* TfrmNastaveniChZkouseni::BuildStep1()
{
    const auto [page, root, header] = TWidgets::WizardPage(
        "Panel3", kTitle, {QStringLiteral("Krok 1 - vyberte knihu a kapitoly ke zkoušení")}, this);

    auto* group = new QGroupBox(QStringLiteral("Knihy"), page);
    m_cbKniha = new QComboBox(group);
    m_cbKniha->setObjectName(QStringLiteral("cbKniha"));
    m_cbKniha->setAccessibleName(group->title());
    auto* books = new QVBoxLayout(group);
    books->addWidget(m_cbKniha);

    auto* labelKapitoly = new QLabel(QStringLiteral("Kapitoly"), page);
    m_listBox1 = new QListWidget(page);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    // Each click toggles one chapter.
    m_listBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    labelKapitoly->setBuddy(m_listBox1);
    QVBoxLayout* selection = ChapterSelectionButtons(m_listBox1, "bOznacit", "bOdznacit",
                                                     QStringLiteral("Odznačit všechny kapitoly"), page);
    auto* chapters = new QGridLayout;
    chapters->addWidget(labelKapitoly, 0, 0);
    chapters->addWidget(m_listBox1, 1, 0);
    chapters->addLayout(selection, 1, 1);

    auto* cancel = Button("Button1", QStringLiteral("Storno"), page);
    auto* next = Button("Button6", QStringLiteral("Další >"), page);
    QHBoxLayout* buttons = TWidgets::RightRow({cancel, next});
    TWidgets::MarkPageDefault(next);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(group);
    body->addLayout(chapters, 1);
    body->addLayout(buttons);
    root->addLayout(body, 1);

    // The picker ties the book box to the chapter list. It starts with no books until PrepareShow
    // reads them.
    m_picker = std::make_unique<TChapterPicker>(m_cbKniha, m_listBox1);
    m_picker->SetBooks({});
    // Every change of book reloads its chapters.
    connect(m_cbKniha, &QComboBox::currentIndexChanged, this, [this] { BookChanged(); });
    // Cancel closes the dialog without emitting anything.
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(next, &QPushButton::clicked, this, [this] { Next(); });
    return page;
}

QWidget* TfrmNastaveniChZkouseni::BuildStep2()
{
    const auto [page, root, header] = TWidgets::WizardPage(
        "Panel12", kTitle, {QStringLiteral("Krok 2 - zvolte počet výrazů ke zkoušení")}, this);

    auto* labelCount = new QLabel(kCountLabel, page);
    m_ePocetVyrazu = new QLineEdit(page);
    m_ePocetVyrazu->setObjectName(QStringLiteral("ePocetVyrazu"));
    m_ePocetVyrazu->setFixedWidth(64);
    labelCount->setBuddy(m_ePocetVyrazu);
    m_upDown2 = new TUpDown("UpDown2", page);
    // A placeholder range; ShowDue sets 1 to the due number before step 2 appears.
    m_upDown2->SetRange(1, 1);
    m_upDown2->BindNumberEdit(m_ePocetVyrazu);
    m_lMaximum = NamedLabel("lMaximum", Maximum(0), page);
    m_lMaximum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* count = new QHBoxLayout;
    count->setSpacing(1);
    count->addWidget(m_ePocetVyrazu);
    count->addWidget(m_upDown2);
    count->addStretch();
    count->addWidget(m_lMaximum);

    auto* label1 = NamedLabel("Label1", QStringLiteral("Doporučený počet výrazů ke zkoušení"), page);
    m_lblRecommended = NamedLabel("Label2", QStringLiteral("0"), page);
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    m_lblRecommended->setFont(bold);
    label1->setBuddy(m_lblRecommended);
    auto* recommended = new QHBoxLayout;
    recommended->addWidget(label1);
    recommended->addWidget(m_lblRecommended);
    recommended->addStretch();

    m_cbPoznamka = new QCheckBox(QStringLiteral("Zobrazovat poznámky u výrazů"), page);
    m_cbPoznamka->setObjectName(QStringLiteral("cbPoznamka"));
    m_cbPoznamka->setChecked(true);
    m_lblAnswerColumn = NamedLabel("Label26", QStringLiteral("Jako odpověď použít sloupec"), page);
    m_comboBox3 = new QComboBox(page);
    m_comboBox3->setObjectName(QStringLiteral("ComboBox3"));
    m_lblAnswerColumn->setBuddy(m_comboBox3);
    auto* column = new QHBoxLayout;
    column->addWidget(m_lblAnswerColumn);
    column->addWidget(m_comboBox3, 1);

    auto* back = Button("Button12", QStringLiteral("< Předchozí"), page);
    auto* start = Button("Button2", QStringLiteral("Zahájit zkoušení"), page);
    QHBoxLayout* buttons = TWidgets::RightRow({back, start});
    TWidgets::MarkPageDefault(start);
    setTabOrder(back, start);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->addLayout(recommended);
    body->addWidget(BuildDaysAhead(page));
    body->addWidget(labelCount);
    body->addLayout(count);
    body->addWidget(m_cbPoznamka);
    body->addLayout(column);
    body->addStretch();
    body->addLayout(buttons);
    root->addLayout(body, 1);

    // Going back keeps m_book and m_chosen; the next Next overwrites them.
    connect(back, &QPushButton::clicked, this, [this] { ShowStep(Step1); });
    connect(start, &QPushButton::clicked, this, [this] { Start(); });
    // Lets eventFilter check the count when the field loses focus.
    m_ePocetVyrazu->installEventFilter(this);
    return page;
}

QWidget* TfrmNastaveniChZkouseni::BuildDaysAhead(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Výrazy k opakování v příštích dnech"), parent);
    group->setObjectName(QStringLiteral("gbPristiDny"));
    auto* grid = new QGridLayout(group);
    // m_dayCaptions and m_dayCounts each get exactly kDaysAhead labels, indexed by day, which
    // ShowDue relies on.
    for (int i = 0; i < kDaysAhead; ++i) {
        auto* caption = NamedLabel(qPrintable(QStringLiteral("lDen%1").arg(i + 1)), QString(), group);
        auto* number =
            NamedLabel(qPrintable(QStringLiteral("lPocetDen%1").arg(i + 1)), QStringLiteral("0"), group);
        caption->setAlignment(Qt::AlignCenter);
        number->setAlignment(Qt::AlignCenter);
        TWidgets::Grey(caption);
        caption->setBuddy(number);
        grid->addWidget(caption, 0, i);
        grid->addWidget(number, 1, i);
        m_dayCaptions << caption;
        m_dayCounts << number;
    }
    return group;
}

void TfrmNastaveniChZkouseni::ShowStep(int step)
{
    // The page switches before focus moves, so eventFilter already sees the new page when the
    // count field loses focus.
    m_pages->setCurrentIndex(step);
    TWidgets::ApplyPageDefault(m_pages->currentWidget());
    if (step == Step1)
        m_cbKniha->setFocus();
    else
        m_ePocetVyrazu->setFocus();
}

void TfrmNastaveniChZkouseni::PrepareShow()
{
    // Forgets what the last Next found, so Start returns early until a new Next succeeds.
    m_book.reset();
    m_chosen.clear();
    m_due = 0;
    m_lMaximum->setText(Maximum(0));
    m_cbPoznamka->setChecked(true);
    m_ePocetVyrazu->clear();
    m_picker->ClearChapters();
    // The books afresh at every show, none chosen.
    QList<TBookChoice> books;
    try {
        books = TTestSelection::VisibleBooks(m_store, m_session.userNumber);
    } catch (const TDataError& e) {
        // On failure the message is shown and the picker gets an empty list, leaving step 1 with
        // no books.
        ShowDataError(e.Message());
    }
    m_picker->SetBooks(books);
    ShowStep(Step1);
}

void TfrmNastaveniChZkouseni::ShowDataError(const QString& text)
{
    m_messages.Error(kTitle, text);
}

void TfrmNastaveniChZkouseni::BookChanged()
{
    try {
        // A failure here is only reported; the dialog stays on its page.
        m_picker->LoadChapters(m_store);
    } catch (const TDataError& e) {
        ShowDataError(e.Message());
    }
}

void TfrmNastaveniChZkouseni::BookMissing()
{
    // Deleted or archived by another copy of the program since the list was read.
    TDataMessages::WarnBookGone(m_messages);
    // Reads the book list again, so the dialog returns to step 1 without the gone book.
    PrepareShow();
}

void TfrmNastaveniChZkouseni::Next()
{
    // Nothing is read from the store until at least one chapter is chosen.
    const QList<int> chosen = m_picker->ChosenChapters();
    if (chosen.isEmpty()) {
        m_messages.Information(
            QStringLiteral("Kapitoly ke zkoušení"),
            QStringLiteral("Nevybrali jste žádnou kapitolu ke zkoušení.\nVyberte alespoň jednu "
                           "kapitolu; pokud chcete ukončit chytré zkoušení, stiskněte na "
                           "formuláři tlačítko Storno."));
        return;
    }
    const TBookChoice& choice = *m_picker->ChosenBook();
    std::optional<TBookRow> book;
    int due = 0;
    QVector<int> ahead;
    // The book is read again by its number. All three reads share one try, so any failure shows
    // the message and stays on step 1.
    try {
        book = TTestSelection::ActiveBook(m_store, choice.cislo);
        if (book) {
            const QDate today = m_clock.Today();
            due = TSmartSelection::DueCount(m_store, book->idUser, chosen, today);
            ahead = TSmartSelection::DueAhead(m_store, book->idUser, chosen, today, kDaysAhead);
        }
    } catch (const TDataError& e) {
        ShowDataError(e.Message());
        return;
    }
    // ActiveBook gave nothing, so the book is treated as gone.
    if (!book) {
        BookMissing();
        return;
    }

    // The answer column choice is shown only for a book that allows swapping; the combo is filled
    // either way.
    m_lblAnswerColumn->setVisible(book->prohodit);
    m_comboBox3->setVisible(book->prohodit);
    FillAnswerColumns(m_comboBox3, *book);
    m_comboBox3->setEnabled(true);

    // With nothing due the dialog stays on step 1 and m_book is left as it was.
    if (due == 0) {
        m_messages.Information(
            QStringLiteral("Žádné výrazy ke zkoušení"),
            QStringLiteral("Ve vybraných kapitolách se nyní nenacházejí žádné výrazy, které by "
                           "bylo potřeba vyzkoušet.\nVyberte jiné kapitoly ke zkoušení, nebo "
                           "ukončete chytré zkoušením stisknutím tlačítka Storno."));
        return;
    }
    // Stored only after every check passed, for Start to use.
    m_book = book;
    m_chosen = chosen;
    ShowDue(due, ahead);
    ShowStep(Step2);
}

// Gives the count field its full range: with 12 due the range is 1..12 and the field and spinner
// start at 12.
void TfrmNastaveniChZkouseni::ShowDue(int due, const QVector<int>& ahead)
{
    m_due = due;
    m_lblRecommended->setText(QString::number(due));
    m_lMaximum->setText(Maximum(due));
    m_upDown2->SetRange(1, due);
    m_upDown2->SetPosition(due);
    m_ePocetVyrazu->setText(QString::number(due));
    const QDate today = m_clock.Today();
    for (int i = 0; i < kDaysAhead; ++i) {
        m_dayCaptions[i]->setText(DayCaption(today.addDays(i + 1), i + 1));
        // value(i) gives 0 past the end, so an empty ahead, as after a failed read, shows zeros.
        m_dayCounts[i]->setText(QString::number(ahead.value(i)));
    }
}

void TfrmNastaveniChZkouseni::Start()
{
    // The typed count is checked against the due number seen when step 2 appeared. A rejected
    // count shows the message and keeps step 2.
    const TTestCountCheck check = CheckTestCount(m_ePocetVyrazu->text(), m_due);
    if (!check.Count) {
        m_messages.Information(check.Title, check.Text);
        return;
    }
    const int count = *check.Count;
    if (!m_book)
        return;

    // What is due now: another copy may have answered expressions or deleted chapters since "Další >".
    std::optional<TBookRow> book;
    int filled = 0;
    try {
        book = TTestSelection::ActiveBook(m_store, m_book->cislo);
        if (book)
            filled = TSmartSelection::FillTemp(m_store, book->idUser, m_chosen, m_clock.Today());
    } catch (const TDataError& e) {
        ShowDataError(e.Message());
        return;
    }
    if (!book) {
        BookMissing();
        return;
    }
    // Fewer rows than asked for. For example, 12 were due, 10 typed and 8 filled: temp is dropped,
    // the range becomes 1..8, and the count check's message for 10 against 8 is shown with step 2
    // still open.
    if (filled < count) {
        try {
            TTestSelection::DropTemp(m_store);
        } catch (const TDataError&) {
            // Private to this connection and replaced by the next start anyway.
        }
        if (filled == 0) {
            m_messages.Information(
                QStringLiteral("Žádné výrazy ke zkoušení"),
                QStringLiteral("Ve vybraných kapitolách se nyní nenacházejí žádné výrazy, které "
                               "by bylo potřeba vyzkoušet.\nVyberte jiné kapitoly ke zkoušení, "
                               "nebo ukončete chytré zkoušením stisknutím tlačítka Storno."));
            // Reloads the book's chapters before returning to step 1.
            BookChanged();
            ShowStep(Step1);
            return;
        }
        // Fewer are due than when step 2 was shown: the new maximum, and the count to be chosen again.
        QVector<int> ahead;
        try {
            ahead = TSmartSelection::DueAhead(m_store, book->idUser, m_chosen, m_clock.Today(), kDaysAhead);
        } catch (const TDataError&) {
            // Without the day counts the new maximum still appears, with zeros for the coming
            // days.
            ahead.clear();
        }
        ShowDue(filled, ahead);
        const TTestCountCheck tooMany = CheckTestCount(QString::number(count), filled);
        m_messages.Information(tooMany.Title, tooMany.Text);
        return;
    }

    TTestSettings settings;
    settings.ApplyBook(*book);
    settings.user = m_session.userNumber;
    settings.chapters = m_chosen;
    // Swapped only when the book allows it and an entry after the first is chosen; otherwise
    // direction stays 0.
    settings.direction = book->prohodit && m_comboBox3->currentIndex() > 0 ? 1 : 0;
    settings.notesOn = m_cbPoznamka->isChecked();
    settings.count = count;
    // temp stays filled for the test window, whose ReadItems reads it; the dialog hides before the
    // request is emitted.
    hide();
    emit TestRequested(settings);
}

void TfrmNastaveniChZkouseni::ValidateOnLeave()
{
    // Guards against re-entry: while the message is up the field can lose focus again, which would
    // call this a second time.
    if (m_validating)
        return;
    const TNumberFieldCheck check =
        ValidateNumberField(m_ePocetVyrazu->text(), kCountLabel, m_upDown2->Position(), m_upDown2->Minimum(),
                            m_upDown2->Maximum(), kTitle);
    // The checked value goes back to both the spinner and the field, so they agree even when a
    // message follows.
    m_upDown2->SetPosition(check.Value);
    m_ePocetVyrazu->setText(QString::number(check.Value));
    if (check.HasMessage()) {
        m_validating = true;
        m_messages.Information(check.Title, check.Text);
        m_validating = false;
    }
}

bool TfrmNastaveniChZkouseni::eventFilter(QObject* watched, QEvent* event)
{
    // Checks only on step 2 and while visible. Going back through ShowStep(Step1) switches the
    // page first, so that focus change is not checked.
    if (watched == m_ePocetVyrazu && event->type() == QEvent::FocusOut && m_pages->currentIndex() == Step2 &&
        isVisible())
        ValidateOnLeave();
    // Every event is passed on to the base filter, whether checked or not.
    return TWizardDialog::eventFilter(watched, event);
}
