#include "app/TUserDeletion.h"

#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"
#include "stats/TStatisticsQueries.h"

namespace {

// The condition of each class besides the owner.
QString ClassCondition(const TSqlDialect& d, TUserDeletion::BookClass bookClass)
{
    const QString view = QStringLiteral("Global_view");
    const QString edit = QStringLiteral("Global_edit");
    switch (bookClass) {
    case TUserDeletion::Private:
        return d.IsNotSet(view);
    case TUserDeletion::SharedForViewing:
        return d.IsSet(view) + QStringLiteral(" AND ") + d.IsNotSet(edit);
    case TUserDeletion::SharedForEditing:
        return d.IsSet(view) + QStringLiteral(" AND ") + d.IsSet(edit);
    }
    return QStringLiteral("1=0");
}

} // namespace

bool TUserDeletion::OwnsBooksToDecide(int user)
{
    return m_store
               .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Uzivatel=? AND %2")
                           .arg(TSchema::Books(), m_store.Dialect().IsNotSet(QStringLiteral("Global_edit"))),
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
                                 .arg(TSchema::Books(), ClassCondition(m_store.Dialect(), bookClass)),
                             {choice.receiver, user});
            } else {
                DeleteClass(user, bookClass);
            }
        }
        m_store.DropTable(TSchema::AnswerLog(user));
        m_store.DropTable(TStatisticsQueries::DaySummary(user));
        m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Users()), {user});
    });
    DeleteProfiles(user);
}

void TUserDeletion::DeleteClass(int user, BookClass bookClass)
{
    const QString condition = ClassCondition(m_store.Dialect(), bookClass);
    const QString books =
        QStringLiteral("SELECT Cislo FROM %1 WHERE Uzivatel=? AND %2").arg(TSchema::Books(), condition);
    // Content lives in the tables of the book's creator; only what this user created goes from this user's
    // tables, while a book another user created and handed over leaves its content where it is.
    if (m_store.TableExists(TSchema::Expressions(user)))
        m_store.Exec(QStringLiteral(
                         "DELETE FROM %1 WHERE ID_kapitola IN (SELECT Cislo FROM %2 WHERE ID_kniha IN (%3))")
                         .arg(TSchema::Expressions(user), TSchema::Chapters(user), books),
                     {user});
    if (m_store.TableExists(TSchema::Chapters(user)))
        m_store.Exec(
            QStringLiteral("DELETE FROM %1 WHERE ID_kniha IN (%2)").arg(TSchema::Chapters(user), books),
            {user});
    m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE Uzivatel=? AND %2").arg(TSchema::Books(), condition),
                 {user});
}

void TUserDeletion::DeleteProfiles(int user)
{
    TProfileFiles(m_programFolder + QStringLiteral("/settings"), user).EraseAll();
}
