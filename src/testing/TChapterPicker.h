#pragma once

#include "testing/TTestSelection.h"

#include <QList>

class QComboBox;
class QListWidget;
class QString;
class QVBoxLayout;
class QWidget;
class TDataStore;
struct TBookRow;

// The book and chapter choosing of the settings dialogs: a combo box of the books this user sees, below
// "< Vyberte knihu ze seznamu >", and the list of the chosen book's chapters. Each dialog lays out and names
// the two controls itself; this keeps the books and chapters aligned with their rows.
class TChapterPicker
{
public:
    TChapterPicker(QComboBox* books, QListWidget* chapters);

    // Lists the books afresh with none chosen, without signalling the change; the chapters stay as they are.
    void SetBooks(const QList<TBookChoice>& books);
    const QList<TBookChoice>& Books() const { return m_books; }
    // The chosen book, or nullptr while "< Vyberte knihu ze seznamu >" is chosen.
    const TBookChoice* ChosenBook() const;
    // The combo box row of a listed book, or 0 (no book) when it is not listed.
    int RowOf(int bookNumber) const;

    // Empties the chapter list.
    void ClearChapters();
    // Lists the chosen book's chapters, all of them selected; throws TDataError (the list then stays empty).
    void LoadChapters(TDataStore& store);
    // The numbers of the selected chapters, in list order.
    QList<int> ChosenChapters() const;
    // Selects exactly the listed chapters whose numbers are given.
    void SelectChapters(const QList<int>& numbers);

private:
    QComboBox* m_bookCombo;
    QListWidget* m_chapterList;
    QList<TBookChoice> m_books;       // aligned with the combo box after its first row
    QList<TChapterChoice> m_chapters; // aligned with the chapter list
};

// The column beside a chapter list: a picture button that selects every chapter ("Vybrat všechny kapitoly")
// and one that clears the choice (its name and hint are the dialog's), over a stretch.
QVBoxLayout* ChapterSelectionButtons(QListWidget* list, const char* allName, const char* noneName,
                                     const QString& noneHint, QWidget* parent);

// The answer columns of a book into a combo box ("Jako odpověď použít ..."): the answer, and the question
// when the book has a text question; the first is chosen.
void FillAnswerColumns(QComboBox* combo, const TBookRow& book);
