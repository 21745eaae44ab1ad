#pragma once

#include <QString>

#include <array>

class TDataStore;

// Deleting a user: the row, the answer log, the test profiles, and per class of the user's books either
// their deletion or their hand-over to another user.
class TUserDeletion
{
public:
    // The classes of a user's books, in the order they are handled.
    enum BookClass { Private = 0, SharedForViewing = 1, SharedForEditing = 2 };
    struct Choice
    {
        bool handOver = false;
        int receiver = 0; // user number, when handing over
    };
    using Choices = std::array<Choice, 3>;

    TUserDeletion(TDataStore& store, QString programFolder) : m_store(store), m_programFolder(std::move(programFolder)) {}

    // The user owns a book that is private or shared for viewing only (archived ones included): then the
    // person is asked what should happen to the books.
    bool OwnsBooksToDecide(int user);
    // Deletes the user. The tables change all together or not at all (TDataError is thrown then); the
    // profile files go afterwards, and one that cannot be deleted is skipped.
    void Delete(int user, const Choices& choices);

private:
    void DeleteClass(int user, BookClass bookClass);
    void DeleteProfiles(int user);

    TDataStore& m_store;
    QString m_programFolder;
};
