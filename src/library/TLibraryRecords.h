#pragma once

#include "data/TBookTable.h"

#include <QString>
#include <QVector>

class TDataStore;

// The writes of the book and chapter editors and the look-ups their checks need. Texts are stored as typed;
// every statement throws TDataError when the engine refuses it.
namespace TLibraryRecords {

// The user owns a book of this name (archived books included, other users' books not).
bool UserHasBookNamed(TDataStore& store, int user, const QString& name);
// Inserts a book owned and created by book.uzivatel; returns its number.
int InsertBook(TDataStore& store, const TBookRow& book);
// Rewrites the book's texts and options; owner and creator stay.
void UpdateBook(TDataStore& store, const TBookRow& book);

// The book has a chapter of this name in its creator's table.
bool BookHasChapterNamed(TDataStore& store, int creator, int book, const QString& name);
int InsertChapter(TDataStore& store, int creator, int book, const QString& name);
// Renames the book's chapters called oldName (chapter names are unique within a book).
void RenameChapter(TDataStore& store, int creator, int book, const QString& oldName, const QString& newName);

// The books the archive shows the user, in order of title: their own and those any user shares for editing,
// either the archived ones or the ones in use. Each row holds the title, number, creator and both flags.
QVector<TBookRow> ArchiveList(TDataStore& store, int user, bool archived);
// Moves the book into the archive or back into use.
void SetArchived(TDataStore& store, int book, bool archived);

} // namespace TLibraryRecords
