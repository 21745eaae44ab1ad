#pragma once

#include <QString>

class TDataStore;

// Deleting books, chapters and expressions. Each deletion is all or nothing: when a statement fails, every
// row stays and TDataError tells the caller, which shows its message.
namespace TLibraryDeletion {

// The book with its chapters and expressions from the creator's tables, and the profiles of the signed-in
// user that name the book (settings/<user>.ini and their descriptions in settings/popis_<user>). The
// profiles are removed only after the rows are gone for good; a profile that cannot be removed then stays
// as a harmless leftover for RemoveLeftoverProfiles.
void DeleteBook(TDataStore& store, int book, int creator, int user, const QString& settingsFolder);
// Removes the profiles of users and books whose deletion was recorded (TDataStore::RecordDeletion): what a
// deletion killed between its commit and its files left behind, and the profiles other users kept of a
// deleted book. Profiles of numbers a database merely lacks (rebuilt, restored) stay. Does nothing when the
// tables cannot be read.
void RemoveLeftoverProfiles(TDataStore& store, const QString& settingsFolder);
// Removes chapters and expressions of books that no longer exist, from every creator's tables (older versions
// left those of a handed-over book behind when its receiver was deleted). Writes nothing when there are none.
void RemoveOrphanContent(TDataStore& store);
// The chapter with its expressions.
void DeleteChapter(TDataStore& store, int creator, int chapter);
void DeleteExpression(TDataStore& store, int creator, int expression);

} // namespace TLibraryDeletion
