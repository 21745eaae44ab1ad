#pragma once

#include <QString>

class TDataStore;

// The languages in which a book's questions and answers are pronounced (locale names such as "cs_CZ"; empty:
// that side is not pronounced). Kept in their own table beside Knihy, so a shared book speaks alike for every
// user and on the server.
struct TBookLanguages
{
    QString question;
    QString answer;

    bool IsEmpty() const { return question.isEmpty() && answer.isEmpty(); }
    bool operator==(const TBookLanguages&) const = default;

    // The languages of what a run asks and expects: swapped runs ask the answer.
    QString Asked(bool swapped) const { return swapped ? answer : question; }
    QString Expected(bool swapped) const { return swapped ? question : answer; }

    // The book's languages; none for a book without a row, or when the table cannot be read (the book is then
    // simply not pronounced).
    static TBookLanguages Read(TDataStore& store, int book);
    // Stores the book's languages (no row when both are empty); throws TDataError when the engine refuses.
    static void Write(TDataStore& store, int book, const TBookLanguages& languages);
    // Drops the book's row, with the book.
    static void Forget(TDataStore& store, int book);
    // Makes the table where a database from before it has none; false when the engine refuses (a
    // write-protected file): no book is then pronounced until it can be made.
    static bool EnsureTable(TDataStore& store);
};
