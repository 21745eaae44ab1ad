/*
 * Keeps a book combo box and a chapter list widget in step with two lists of records, so a combo
 * row or a list index maps back to a book or chapter number. The combo's first row is a
 * placeholder, so book rows are offset by one in ChosenBook and RowOf. LoadChapters refills the
 * chapter list from the data store for the chosen book. Two free helpers build the select-all and
 * clear button column and fill a combo with a book's answer columns.
 */
#include "testing/TChapterPicker.h"

#include "data/TBookTable.h"
#include "platform/TWidgets.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNoBook = QStringLiteral("< Vyberte knihu ze seznamu >");

} // namespace

TChapterPicker::TChapterPicker(QComboBox* books, QListWidget* chapters)
    : m_bookCombo(books), m_chapterList(chapters)
{
}

void TChapterPicker::SetBooks(const QList<TBookChoice>& books)
{
    m_books = books;
    // The blocker stops the combo from signalling the clear and refill until the function returns.
    const QSignalBlocker block(m_bookCombo);
    m_bookCombo->clear();
    m_bookCombo->addItem(kNoBook);
    for (const TBookChoice& book : m_books)
        m_bookCombo->addItem(book.title);
    m_bookCombo->setCurrentIndex(0);
}

const TBookChoice* TChapterPicker::ChosenBook() const
{
    // Row 0 is the placeholder, so row 2 maps to book index 1; the -1 of an empty combo also gives
    // nullptr.
    const int index = m_bookCombo->currentIndex() - 1;
    return index >= 0 && index < m_books.size() ? &m_books[index] : nullptr;
}

int TChapterPicker::RowOf(int bookNumber) const
{
    // The first matching book wins; the +1 skips the placeholder row.
    for (int i = 0; i < m_books.size(); ++i)
        if (m_books[i].cislo == bookNumber)
            return i + 1;
    return 0;
}

void TChapterPicker::ClearChapters()
{
    m_chapters.clear();
    m_chapterList->clear();
}

void TChapterPicker::LoadChapters(TDataStore& store)
{
    // Clearing before the query means an exception from Chapters leaves both lists empty and
    // aligned.
    ClearChapters();
    const TBookChoice* book = ChosenBook();
    if (!book)
        return;
    m_chapters = TTestSelection::Chapters(store, book->creator, book->cislo);
    for (const TChapterChoice& chapter : m_chapters)
        m_chapterList->addItem(chapter.name);
    m_chapterList->selectAll();
}

QList<int> TChapterPicker::ChosenChapters() const
{
    QList<int> chosen;
    // Bounded by both sizes, so a list out of step with m_chapters is never indexed past either
    // end.
    for (int i = 0; i < m_chapterList->count() && i < m_chapters.size(); ++i)
        if (m_chapterList->item(i)->isSelected())
            chosen << m_chapters[i].cislo;
    return chosen;
}

void TChapterPicker::SelectChapters(const QList<int>& numbers)
{
    // Clearing first makes the selection exactly the given numbers; numbers not in the list are
    // ignored.
    m_chapterList->clearSelection();
    for (int i = 0; i < m_chapterList->count() && i < m_chapters.size(); ++i)
        if (numbers.contains(m_chapters[i].cislo))
            m_chapterList->item(i)->setSelected(true);
}

QVBoxLayout* ChapterSelectionButtons(QListWidget* list, const char* allName, const char* noneName,
                                     const QString& noneHint, QWidget* parent)
{
    QToolButton* all =
        TWidgets::IconButton(allName, QStringLiteral("Vybrat všechny kapitoly"),
                             parent->style()->standardIcon(QStyle::SP_DialogYesButton), parent);
    QToolButton* none = TWidgets::IconButton(
        noneName, noneHint, parent->style()->standardIcon(QStyle::SP_DialogNoButton), parent);
    QObject::connect(all, &QToolButton::clicked, list, &QListWidget::selectAll);
    QObject::connect(none, &QToolButton::clicked, list, &QListWidget::clearSelection);
    // The layout is returned without a parent; the caller adds it to a layout, which then owns it.
    auto* column = new QVBoxLayout;
    column->addWidget(all);
    column->addWidget(none);
    column->addStretch();
    return column;
}

void FillAnswerColumns(QComboBox* combo, const TBookRow& book)
{
    combo->clear();
    // Index 0 is always the answer column; index 1, the question, is added only when textOtazka is
    // set.
    combo->addItem(book.nazevOdpoved);
    if (book.textOtazka)
        combo->addItem(book.nazevOtazka);
    combo->setCurrentIndex(0);
}
