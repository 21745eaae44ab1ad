// Times what the main window reads on sign-in (the users, the book list with its expression count, the first
// book's chapters and first chapter), on a switch of book and on a switch of chapter; beside each, the same
// statements in the sqlite3 program. Usage: bench_booklist <folder made by bench_generate>
#include "TBenchRun.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"
#include "data/TUserAccounts.h"
#include "library/TChapterModel.h"
#include "library/TExpressionModel.h"

namespace {

const QString kExpressionColumns =
    QStringLiteral("Cislo, ID_kapitola, Posledni_zkouseni, Pocet_zkouseni, Spravne,"
                   " Poznamka, Text_otazka, Zvuk, Obrazek, Odpoved, Uroven, Priste");

struct TSignIn
{
    int books = 0;
    qint64 expressions = 0;
    int firstBook = 0;
    int creator = 0;
    int firstChapter = 0;
};

// What the sign-in window and the main window read for this user, up to the first chapter's expressions.
TSignIn SignIn(TDataStore& store, const QString& name, TChapterModel& chapters, TExpressionModel& expressions)
{
    TUserAccounts accounts(store);
    accounts.List();
    const std::optional<TUserRow> user = accounts.FindByName(name);
    TSignIn result;
    if (!user)
        return result;
    TBookTable& books = store.taKnihy();
    books.Close();
    books.Open();
    const TBookList list = store.FillBookList(user->cislo);
    result.books = int(list.books.size());
    result.expressions = list.expressions;
    if (list.books.isEmpty())
        return result;
    result.firstBook = list.books.first().cislo;
    result.creator = list.books.first().idUser;
    chapters.Load(store, result.creator, result.firstBook);
    if (const TChapterRow* chapter = chapters.Row(0)) {
        result.firstChapter = chapter->cislo;
        expressions.Load(store, result.creator, chapter->cislo);
    }
    return result;
}

// The same statements for the sqlite3 program.
QStringList SignInSql(TDataStore& store, const QString& name, int user, const TSignIn& seen)
{
    QStringList sql{QStringLiteral("SELECT Cislo, Jmeno_user, Heslo FROM Uzivatele ORDER BY Jmeno_user;"),
                    TBenchRun::Inline(QStringLiteral("SELECT Cislo, Jmeno_user, Heslo FROM Uzivatele WHERE"
                                                     " Jmeno_user=? ORDER BY Cislo;"),
                                      {name}, store.Dialect()),
                    QStringLiteral("SELECT * FROM Knihy;")};
    const TSqlDialect& d = store.Dialect();
    QSqlQuery q = store.Exec(
        QStringLiteral("SELECT Cislo, ID_user FROM Knihy WHERE (Uzivatel=? OR %1) AND %2")
            .arg(d.IsSet(QStringLiteral("Global_view")), d.IsNotSet(QStringLiteral("Archivovana"))),
        {user});
    while (q.next())
        sql << QStringLiteral("SELECT count(*) FROM %1 WHERE ID_kniha=%2;")
                   .arg(TSchema::Expressions(q.value(1).toInt()))
                   .arg(q.value(0).toInt());
    sql << QStringLiteral("SELECT Cislo, Nazev_kapitola, ID_kniha FROM %1 WHERE ID_kniha=%2 ORDER BY"
                          " Nazev_kapitola;")
               .arg(TSchema::Chapters(seen.creator))
               .arg(seen.firstBook);
    sql << QStringLiteral("SELECT %1 FROM %2 WHERE ID_kapitola=%3 ORDER BY Text_otazka;")
               .arg(kExpressionColumns, TSchema::Expressions(seen.creator))
               .arg(seen.firstChapter);
    return sql;
}

} // namespace

static int Run(const TBenchData::TInfo& info, const QString& /*folder*/, TDataStore& store,
               const TBenchRun::TCliTimer& cli)
{
    const int runs = TBenchRun::Runs(info, 21);
    TBenchRun::Header("Sign-in, book switch, chapter switch", info);

    TChapterModel chapters;
    TExpressionModel expressions;
    // The heavy learner (whose first book holds the big chapter) and a learner of an ordinary library.
    for (int user : {info.heavyUser, 3}) {
        const std::optional<TUserRow> row = TUserAccounts(store).FindByNumber(user);
        if (!row)
            return 1;
        TSignIn seen;
        const TBenchRun::TStats ours =
            TBenchRun::Measure(runs, [&](int) { seen = SignIn(store, row->jmeno, chapters, expressions); });
        const TBenchRun::TStats plain = cli.Time(SignInSql(store, row->jmeno, user, seen), runs);
        TBenchRun::Line(QStringLiteral("sign-in of user %1: %2 books, %3 expressions, first chapter %4 rows")
                            .arg(user)
                            .arg(seen.books)
                            .arg(seen.expressions)
                            .arg(expressions.rowCount()),
                        ours, plain);
    }

    // Switching between the books of an ordinary learner: their chapters and the first chapter's expressions.
    const TBookList list = store.FillBookList(3);
    QList<TBookRow> books;
    for (const TBookRow& b : list.books)
        if (b.cislo != info.bigBook)
            books << b;
    if (books.isEmpty())
        return 1;
    QList<QStringList> bookSql;
    const TBenchRun::TStats bookSwitch = TBenchRun::Measure(runs, [&](int run) {
        const TBookRow& b = books[run % books.size()];
        chapters.Load(store, b.idUser, b.cislo);
        if (const TChapterRow* c = chapters.Row(0))
            expressions.Load(store, b.idUser, c->cislo);
        bookSql << QStringList{
            QStringLiteral("SELECT Cislo, Nazev_kapitola, ID_kniha FROM %1 WHERE ID_kniha=%2 ORDER BY"
                           " Nazev_kapitola;")
                .arg(TSchema::Chapters(b.idUser))
                .arg(b.cislo),
            QStringLiteral("SELECT %1 FROM %2 WHERE ID_kapitola=%3 ORDER BY Text_otazka;")
                .arg(kExpressionColumns, TSchema::Expressions(b.idUser))
                .arg(chapters.Row(0) ? chapters.Row(0)->cislo : 0)};
    });
    const TBenchRun::TStats bookPlain = cli.TimeRuns(bookSql);
    TBenchRun::Line(QStringLiteral("book switch: chapters and the first chapter's expressions"), bookSwitch,
                    bookPlain);

    // Switching chapter within the heavy learner's first ordinary book.
    const TBookRow& book = books.first();
    chapters.Load(store, book.idUser, book.cislo);
    const int chapterCount = chapters.rowCount();
    QList<QStringList> chapterSql;
    for (int i = 0; i < runs; ++i)
        chapterSql << QStringList{
            QStringLiteral("SELECT %1 FROM %2 WHERE ID_kapitola=%3 ORDER BY Text_otazka;")
                .arg(kExpressionColumns, TSchema::Expressions(book.idUser))
                .arg(chapters.Row(i % chapterCount)->cislo)};
    const TBenchRun::TStats chapterSwitch = TBenchRun::Measure(runs, [&](int run) {
        expressions.Load(store, book.idUser, chapters.Row(run % chapterCount)->cislo);
    });
    // The sqlite3 program reads the same chapters in the same order.
    const TBenchRun::TStats chapterPlain = cli.TimeRuns(chapterSql);
    TBenchRun::Line(
        QStringLiteral("chapter switch: one chapter of about %1 expressions").arg(expressions.rowCount()),
        chapterSwitch, chapterPlain);
    TBenchRun::Footer();
    return 0;
}

int main(int argc, char* argv[])
{
    return TBenchRun::Main(argc, argv, Run);
}
