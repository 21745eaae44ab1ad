/*
 * Deletes a user and everything of theirs inside one transaction of the data store, then erases
 * the user's profile files. Delete walks the three book classes in enum order and, for each class,
 * either moves the books to the chosen receiver with one UPDATE or calls DeleteClass. DeleteClass
 * removes the books' expressions and chapters from each creator's tables, then the book rows.
 * ClassCondition gives the condition on Global_view and Global_edit that selects one class, so
 * handing over and deleting pick the same rows.
 */
#include "app/TUserDeletion.h"

#include "data/TDataStore.h"
#include "data/TProfileFiles.h"
#include "data/TSchema.h"
#include "stats/TStatisticsQueries.h"

#include <QList>
#include <QSqlQuery>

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
    // A value outside the three classes gives a condition that no row meets, so nothing is moved
    // or deleted for it.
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
            // A hand-over needs a positive receiver other than the deleted user. A receiver of 0
            // (the default of Choice) or the user's own number falls through to deletion, so the
            // class's books never stay with the user being deleted.
            if (choice.handOver && choice.receiver > 0 && choice.receiver != user) {
                m_store.Exec(QStringLiteral("UPDATE %1 SET Uzivatel=? WHERE Uzivatel=? AND %2")
                                 .arg(TSchema::Books(), ClassCondition(m_store.Dialect(), bookClass)),
                             {choice.receiver, user});
            } else {
                DeleteClass(user, bookClass);
            }
        }
        // The user's own answer-log and day-summary tables are dropped in the same transaction as
        // the user row, so a failure leaves all of them in place.
        m_store.DropTable(TSchema::AnswerLog(user));
        m_store.DropTable(TStatisticsQueries::DaySummary(user));
        m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Users()), {user});
        m_store.RecordDeletion(user, 0);
    });
    // The profile files are outside the transaction and come after it, so a deletion that throws
    // and rolls back keeps them.
    DeleteProfiles(user);
}

void TUserDeletion::DeleteClass(int user, BookClass bookClass)
{
    const QString condition = ClassCondition(m_store.Dialect(), bookClass);
    // Content lives in the tables of the book's creator: the user's own tables for what the user created,
    // another user's for a book handed over to this user earlier. Each creator's tables lose the chapters and
    // expressions of the books deleted here, so that nothing of them is left anywhere.
    QList<int> creators;
    for (QSqlQuery q = m_store.Exec(QStringLiteral("SELECT DISTINCT ID_user FROM %1 WHERE Uzivatel=? AND %2")
                                        .arg(TSchema::Books(), condition),
                                    {user});
         q.next();)
        creators << q.value(0).toInt();
    for (int creator : std::as_const(creators)) {
        const QString books = QStringLiteral("SELECT Cislo FROM %1 WHERE Uzivatel=? AND ID_user=? AND %2")
                                  .arg(TSchema::Books(), condition);
        // Expressions go first because their condition reads the chapter table. The {user,
        // creator} values fill the two placeholders of the books subquery. A creator lacking
        // either table is skipped for that step.
        if (m_store.TableExists(TSchema::Expressions(creator)) && m_store.TableExists(TSchema::Chapters(creator)))
            m_store.Exec(QStringLiteral(
                             "DELETE FROM %1 WHERE ID_kapitola IN (SELECT Cislo FROM %2 WHERE ID_kniha IN (%3))")
                             .arg(TSchema::Expressions(creator), TSchema::Chapters(creator), books),
                         {user, creator});
        if (m_store.TableExists(TSchema::Chapters(creator)))
            m_store.Exec(
                QStringLiteral("DELETE FROM %1 WHERE ID_kniha IN (%2)").arg(TSchema::Chapters(creator), books),
                {user, creator});
    }
    // The book numbers are collected and recorded before the rows are deleted, because after the
    // DELETE the query would find none.
    QList<int> deleted;
    for (QSqlQuery q = m_store.Exec(
             QStringLiteral("SELECT Cislo FROM %1 WHERE Uzivatel=? AND %2").arg(TSchema::Books(), condition), {user});
         q.next();)
        deleted << q.value(0).toInt();
    for (int book : std::as_const(deleted))
        m_store.RecordDeletion(0, book);
    m_store.Exec(QStringLiteral("DELETE FROM %1 WHERE Uzivatel=? AND %2").arg(TSchema::Books(), condition),
                 {user});
}

void TUserDeletion::DeleteProfiles(int user)
{
    TProfileFiles(m_programFolder + QStringLiteral("/settings"), user).EraseAll();
}
