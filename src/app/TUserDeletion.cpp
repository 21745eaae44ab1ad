#include "app/TUserDeletion.h"

#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"

namespace {

// The condition of each class besides the owner.
QString ClassCondition(TUserDeletion::BookClass bookClass)
{
    switch (bookClass) {
    case TUserDeletion::Private: return QStringLiteral("COALESCE(Global_view,0)=0");
    case TUserDeletion::SharedForViewing: return QStringLiteral("COALESCE(Global_view,0)<>0 AND COALESCE(Global_edit,0)=0");
    case TUserDeletion::SharedForEditing: return QStringLiteral("COALESCE(Global_view,0)<>0 AND COALESCE(Global_edit,0)<>0");
    }
    return QStringLiteral("0");
}

} // namespace

bool TUserDeletion::OwnsBooksToDecide(int user)
{
    return m_store
               .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Uzivatel=? AND COALESCE(Global_edit,0)=0")
                           .arg(TSchema::Books()),
                       {user})
               .toInt() > 0;
}

void TUserDeletion::Delete(int user, const Choices& choices)
{
    m_store.Transaction([&] {
        for (int c = Private; c <= SharedForEditing; ++c) {
            const auto bookClass = static_cast<BookClass>(c);
            const Choice& choice = choices[c];
            if (choice.handOver && choice.receiver > 0 && choice.receiver != user) {
                m_store.Exec(QStringLiteral("UPDATE %1 SET Uzivatel=? WHERE Uzivatel=? AND %2")
                                 .arg(TSchema::Books(), ClassCondition(bookClass)),
                             {choice.receiver, user});
            } else {
                DeleteClass(user, bookClass);
            }
        }
        m_store.DropTable(TSchema::AnswerLog(user));
        m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Users()), {user});
    });
    DeleteProfiles(user);
}

void TUserDeletion::DeleteClass(int user, BookClass bookClass)
{
    const QString condition = ClassCondition(bookClass);
    const QString books = QStringLiteral("SELECT Cislo FROM %1 WHERE Uzivatel=? AND %2").arg(TSchema::Books(), condition);
    // Content lives in the tables of the book's creator; only what this user created goes from this user's
    // tables, while a book another user created and handed over leaves its content where it is.
    if (m_store.TableExists(TSchema::Expressions(user)))
        m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kapitola IN (SELECT Cislo FROM %2 WHERE ID_kniha IN (%3))")
                         .arg(TSchema::Expressions(user), TSchema::Chapters(user), books),
                     {user});
    if (m_store.TableExists(TSchema::Chapters(user)))
        m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE ID_kniha IN (%2)").arg(TSchema::Chapters(user), books), {user});
    m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE Uzivatel=? AND %2").arg(TSchema::Books(), condition), {user});
}

void TUserDeletion::DeleteProfiles(int user)
{
    TProfileFiles(m_programFolder + QStringLiteral("/settings"), user).EraseAll();
}
