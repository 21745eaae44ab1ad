/*
 * Reads and writes the books table and a creator's chapters table through TDataStore, each
 * function issuing one statement with bound values. The name checks count matching rows and turn
 * any count above zero into true. InsertBook and InsertChapter return the value of store.Insert.
 * ArchiveList builds its filter from the SQL dialect's IsSet and IsNotSet forms, so the same text
 * serves every engine the store supports.
 */
#include "library/TLibraryRecords.h"

#include "data/TDataStore.h"
#include "data/TSchema.h"

namespace TLibraryRecords {

// Compares the name exactly; a user with several books of that name also gives true.
bool UserHasBookNamed(TDataStore& store, int user, const QString& name)
{
    return store
               .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Uzivatel=? AND Nazev_kniha=?")
                           .arg(TSchema::Books()),
                       {user, name})
               .toInt() > 0;
}

int InsertBook(TDataStore& store, const TBookRow& book)
{
    // book.uzivatel is bound to both ID_user and Uzivatel; the 18 values must stay in the order of
    // the column list.
    return store.Insert(
        QStringLiteral(
            "INSERT INTO %1 (Nazev_kniha, ID_user, Uzivatel, Predmet, Nazev_otazka, Nazev_odpoved,"
            " Text_otazka, Zvuk_otazka, Obrazek_otazka, Chyby_diakritika, Chyby_pismena, Chyby_mezery,"
            " Chyby_tecka, Chyby_iy, Global_edit, Global_view, Archivovana, Prohodit)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(TSchema::Books()),
        {book.nazevKniha, book.uzivatel, book.uzivatel, book.predmet, book.nazevOtazka, book.nazevOdpoved,
         book.textOtazka, book.zvukOtazka, book.obrazekOtazka, book.chybyDiakritika, book.chybyPismena,
         book.chybyMezery, book.chybyTecka, book.chybyIy, book.globalEdit, book.globalView, book.archivovana,
         book.prohodit});
}

void UpdateBook(TDataStore& store, const TBookRow& book)
{
    // The SET list has its own column order (Chyby_iy before Chyby_tecka), which the bound values
    // follow; ID_user and Uzivatel are not changed.
    store.Exec(
        QStringLiteral("UPDATE %1 SET Nazev_kniha=?, Predmet=?, Nazev_otazka=?, Nazev_odpoved=?,"
                       " Text_otazka=?, Zvuk_otazka=?, Obrazek_otazka=?, Chyby_diakritika=?, Chyby_iy=?,"
                       " Chyby_tecka=?, Chyby_pismena=?, Chyby_mezery=?, Archivovana=?, Prohodit=?,"
                       " Global_edit=?, Global_view=? WHERE Cislo=?")
            .arg(TSchema::Books()),
        {book.nazevKniha, book.predmet, book.nazevOtazka, book.nazevOdpoved, book.textOtazka, book.zvukOtazka,
         book.obrazekOtazka, book.chybyDiakritika, book.chybyIy, book.chybyTecka, book.chybyPismena,
         book.chybyMezery, book.archivovana, book.prohodit, book.globalEdit, book.globalView, book.cislo});
}

// The check covers only the given book within the creator's chapters table.
bool BookHasChapterNamed(TDataStore& store, int creator, int book, const QString& name)
{
    return store
               .Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=? AND Nazev_kapitola=?")
                           .arg(TSchema::Chapters(creator)),
                       {book, name})
               .toInt() > 0;
}

int InsertChapter(TDataStore& store, int creator, int book, const QString& name)
{
    return store.Insert(QStringLiteral("INSERT INTO %1 (Nazev_kapitola, ID_kniha) VALUES (?, ?)")
                            .arg(TSchema::Chapters(creator)),
                        {name, book});
}

void RenameChapter(TDataStore& store, int creator, int book, const QString& oldName, const QString& newName)
{
    // Matches by old name within the book, so every chapter of that name is renamed, and no match
    // is no error.
    store.Exec(QStringLiteral("UPDATE %1 SET Nazev_kapitola=? WHERE ID_kniha=? AND Nazev_kapitola=?")
                   .arg(TSchema::Chapters(creator)),
               {newName, book, oldName});
}

QVector<TBookRow> ArchiveList(TDataStore& store, int user, bool archived)
{
    // Lists the user's own books plus any user's books with Global_edit set, keeps those whose
    // Archivovana matches archived, and sorts them by name, then Cislo.
    QSqlQuery q =
        store.Exec(QStringLiteral("SELECT Nazev_kniha, Cislo, ID_user, Global_edit, Archivovana FROM %1"
                                  " WHERE (Uzivatel=? OR %2) AND %3"
                                  " ORDER BY Nazev_kniha, Cislo")
                       .arg(TSchema::Books(), store.Dialect().IsSet(QStringLiteral("Global_edit")),
                            archived ? store.Dialect().IsSet(QStringLiteral("Archivovana"))
                                     : store.Dialect().IsNotSet(QStringLiteral("Archivovana"))),
                   {user});
    QVector<TBookRow> books;
    while (q.next()) {
        // Only the five selected fields are filled; the rest keep TBookRow's defaults.
        TBookRow book;
        book.nazevKniha = q.value(0).toString();
        book.cislo = q.value(1).toInt();
        book.idUser = q.value(2).toInt();
        book.globalEdit = q.value(3).toBool();
        book.archivovana = q.value(4).toBool();
        books << book;
    }
    return books;
}

void SetArchived(TDataStore& store, int book, bool archived)
{
    // Changes only the archive flag of the one book with that Cislo.
    store.Exec(QStringLiteral("UPDATE %1 SET Archivovana=? WHERE Cislo=?").arg(TSchema::Books()),
               {archived, book});
}

} // namespace TLibraryRecords
