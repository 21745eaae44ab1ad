#pragma once

#include "data/TBookTable.h"
#include "library/TChapterModel.h"
#include "platform/TAddEditDialog.h"

#include <QString>

class QLineEdit;
class TDataStore;
class TMessageService;

// Adds a chapter to the chosen book or renames the chosen chapter, in the chapter table of the book's creator.
class TfrmPridatKapitolu : public TAddEditDialog
{
    Q_OBJECT

public:
    TfrmPridatKapitolu(TDataStore& store, TMessageService& messages);

    // Shows the dialog modally for a new chapter of the book.
    void OpenForAdd(const TBookRow& book);
    // Shows the dialog modally for the chapter of the book, with the caption "Upravit kapitolu".
    void OpenForEdit(const TBookRow& book, const TChapterRow& chapter);

Q_SIGNALS:
    // The chapter was saved: the number of the new or renamed chapter.
    void ChapterSaved(int number);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Save();
    bool Checked(int creator, int book);

    TDataStore& m_store;
    TMessageService& m_messages;
    TBookRow m_book;
    TChapterRow m_chapter;
    QString m_nameAtOpening;
    QLineEdit* m_eNazevKapitoly;
};
