#include "data/TSchema.h"

#include "data/TSqlDialect.h"

#include <QRegularExpression>

namespace TSchema {

namespace {

QString Table(const QString& name, const QString& columns)
{
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns);
}

// The statements in the engine's form: the file keeps a text of any length whatever its declared size, the
// server would refuse a longer one, so that its text columns have no size.
QStringList ForEngine(const TSqlDialect& d, QStringList statements)
{
    if (d.IsServer()) {
        static const QRegularExpression sized(QStringLiteral("\\b(VARCHAR|CHAR)\\(\\d+\\)"));
        for (QString& sql : statements)
            sql.replace(sized, QStringLiteral("TEXT"));
    }
    return statements;
}

QString Index(const QString& table, const QString& suffix, const QString& columns)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(IndexName(table, suffix), table, columns);
}

} // namespace

QString IndexName(const QString& table, const QString& suffix)
{
    return QStringLiteral("ix_%1_%2").arg(table, suffix);
}

QStringList CreateUsers(const TSqlDialect& d)
{
    return ForEngine(
        d, {Table(Users(), d.KeyColumn() + QStringLiteral(", Jmeno_user %1 DEFAULT '', Heslo TEXT DEFAULT ''")
                                               .arg(d.CzechText(QStringLiteral("TEXT")))),
            Index(Users(), QStringLiteral("jmeno"), QStringLiteral("Jmeno_user"))});
}

QStringList CreateBooks(const TSqlDialect& d)
{
    return ForEngine(
        d, {Table(Books(), d.KeyColumn() + QStringLiteral(", Nazev_kniha %1 DEFAULT '',"
                                                          " Predmet VARCHAR(255) DEFAULT '',"
                                                          " Nazev_otazka VARCHAR(255) DEFAULT '',"
                                                          " Nazev_odpoved VARCHAR(255) DEFAULT '',"
                                                          " Text_otazka BOOLEAN, Zvuk_otazka BOOLEAN,"
                                                          " Obrazek_otazka BOOLEAN, Chyby_diakritika BOOLEAN,"
                                                          " Chyby_iy BOOLEAN, Chyby_tecka BOOLEAN,"
                                                          " Chyby_pismena BOOLEAN, Chyby_mezery BOOLEAN,"
                                                          " Chyby_pismenaZ BOOLEAN, Chyby_mezeryZK BOOLEAN,"
                                                          " Global_view BOOLEAN, Global_edit BOOLEAN,"
                                                          " Archivovana BOOLEAN, Uzivatel INTEGER,"
                                                          " ID_user INTEGER, Prohodit BOOLEAN")
                                               .arg(d.CzechText(QStringLiteral("VARCHAR(255)")))),
            Index(Books(), QStringLiteral("uzivatel"), QStringLiteral("Uzivatel"))});
}

QStringList CreateBookLanguages(const TSqlDialect& d)
{
    return ForEngine(d, {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ID_kniha INTEGER PRIMARY KEY,"
                                        " Jazyk_otazka VARCHAR(40) DEFAULT '', Jazyk_odpoved VARCHAR(40) DEFAULT '')")
                             .arg(BookLanguages())});
}

QStringList CreateChapters(int user, const TSqlDialect& d)
{
    const QString name = Chapters(user);
    return ForEngine(
        d, {Table(name, d.KeyColumn() + QStringLiteral(", Nazev_kapitola %1 DEFAULT '', ID_kniha INTEGER")
                                            .arg(d.CzechText(QStringLiteral("TEXT")))),
            Index(name, QStringLiteral("kniha"), QStringLiteral("ID_kniha"))});
}

QStringList CreateExpressions(int user, const TSqlDialect& d)
{
    const QString name = Expressions(user);
    return ForEngine(
        d, QStringList{Table(name,
                             d.KeyColumn() +
                                 QStringLiteral(", Text_otazka %1 DEFAULT '', Odpoved %1 DEFAULT '',"
                                                " Poznamka VARCHAR(255) DEFAULT '',"
                                                " Zvuk VARCHAR(255) DEFAULT '',"
                                                " Obrazek VARCHAR(255) DEFAULT '',"
                                                " ID_kapitola INTEGER, ID_kniha INTEGER,"
                                                " ID VARCHAR(40) DEFAULT '',"
                                                " Posledni_zkouseni DATE, Pocet_zkouseni INTEGER DEFAULT 0,"
                                                " Spravne INTEGER DEFAULT 0, Uspesnost INTEGER DEFAULT 0,"
                                                " Uroven SMALLINT, Priste DATE")
                                     .arg(d.CzechText(QStringLiteral("VARCHAR(255)")))),
                       Index(name, QStringLiteral("kapitola"), QStringLiteral("ID_kapitola")),
                       Index(name, QStringLiteral("kniha"), QStringLiteral("ID_kniha")),
                       // Smart testing counts the due expressions of chapters from this index alone.
                       Index(name, QStringLiteral("kapitola_priste"), QStringLiteral("ID_kapitola, Priste")),
                       ExpressionOrderIndex(user, d)} +
               ExpressionIndexes(user));
}

QString ExpressionOrderIndex(int user, const TSqlDialect& d)
{
    // The list reads a screenful of a chapter through it, and counts the rows before an expression from it
    // alone.
    return Index(Expressions(user), QStringLiteral("kapitola_otazka"),
                 QStringLiteral("ID_kapitola, %1, Cislo").arg(d.InCzech(QStringLiteral("Text_otazka"))));
}

QStringList ExpressionIndexes(int user)
{
    // The statistics find an answered expression's text by its key.
    return {Index(Expressions(user), QStringLiteral("id"), QStringLiteral("ID"))};
}

QStringList CreateAnswerLog(int user, const TSqlDialect& d)
{
    const QString name = AnswerLog(user);
    return ForEngine(
        d,
        QStringList{Table(
            name, d.KeyColumn() + QStringLiteral(", ID_vyraz INTEGER, ID_kapitola INTEGER, ID_kniha INTEGER,"
                                                 " Datum DATE, Vedel INTEGER,"
                                                 " ID VARCHAR(40) DEFAULT ''"))} +
            AnswerLogIndexes(user));
}

QStringList AnswerLogIndexes(int user)
{
    const QString name = AnswerLog(user);
    // Covering indexes, chosen by measurement (bench/bench_statistics.cpp), each in the order of what it
    // serves, so that the first rows of both lists are there at once and every count is made from an index
    // alone:
    // - all books: the answers newest first (ties by outcome, then newest recorded) and the days counted;
    // - a book or one of its chapters: the same within the book, the chapter being checked in the index;
    // - a book or one of its chapters: the results per expression in the order of their keys;
    // - all books, and one expression by its key: the results per expression, the expression's answers.
    return {Index(name, QStringLiteral("datum_vedel"), QStringLiteral("Datum, Vedel")),
            Index(name, QStringLiteral("kniha_datum_kapitola"),
                  QStringLiteral("ID_kniha, Datum, Vedel, ID_kapitola")),
            Index(name, QStringLiteral("kniha_id_kapitola"),
                  QStringLiteral("ID_kniha, ID, ID_kapitola, Datum, Vedel")),
            Index(name, QStringLiteral("id_datum_vedel"), QStringLiteral("ID, Datum, Vedel"))};
}

// Indexes of older databases that the ones above replace.
QStringList ObsoleteAnswerLogIndexes(int user)
{
    const QString name = AnswerLog(user);
    QStringList statements;
    for (const char* suffix : {"kniha_datum", "id", "kniha_datum_vedel", "kniha_id", "kapitola"})
        statements << QStringLiteral("DROP INDEX IF EXISTS %1").arg(IndexName(name, QLatin1String(suffix)));
    return statements;
}

QStringList CreateTemp(bool smart, const TSqlDialect& d)
{
    // The file engine keeps any text whole in a CHAR column; the server would pad it with blanks.
    const QString text =
        d.CzechText(d.IsServer() ? QStringLiteral("VARCHAR(255)") : QStringLiteral("CHAR(255)"));
    QString columns = QStringLiteral("Cislo INTEGER PRIMARY KEY, ID_kapitola INTEGER,"
                                     " Text_otazka %1, Odpoved %1, Poznamka %1, Zvuk %1, Obrazek %1")
                          .arg(text);
    if (smart)
        columns += d.IsServer() ? QStringLiteral(", Uroven INTEGER, Priste VARCHAR(30)")
                                : QStringLiteral(", Uroven INTEGER, Priste CHAR(30)");
    return ForEngine(d, {QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(Temp(), columns)});
}

QStringList CreateDeletions(const TSqlDialect& d)
{
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, Uzivatel INTEGER DEFAULT 0, Kniha INTEGER DEFAULT 0)")
                .arg(Deletions(), d.KeyColumn())};
}

QStringList PerUserTablePatterns()
{
    return {QStringLiteral("Vyrazy_*"), QStringLiteral("Kapitoly_*"), QStringLiteral("Zkouseni_*")};
}

} // namespace TSchema
