/*
 * Tests the data store's everyday work on a fresh database from TTestFolder. It covers the
 * per-user tables made for a new user, numbers that are not handed out twice, which books the book
 * list shows and in what order, and the text helpers for dates and digit groups. It also covers
 * exact storage of awkward names, all-or-nothing transactions, empty text that stays empty rather
 * than null, and sound folder names that cannot leave their parent. TRowReader is compared with Qt
 * SQL value by value. Two tests run only against a server, for Czech sort order and for row locks;
 * tests that need the file are skipped there.
 */
#include "TTestFolder.h"
#include "data/TRowReader.h"
#include "data/TSchema.h"
#include "data/TSoundFolders.h"
#include "data/TTextForms.h"
#include "data/TUserAccounts.h"
#include "library/TLibraryRecords.h"

#include <QDir>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

// Turns C string literals into a QStringList of expected column names.
QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list << QLatin1String(n);
    return list;
}

// One field of every listed book, in the order of the list.
template <typename Field> auto Column(const TBookList& list, Field field)
{
    // Applying the member pointer to a TBookRow gives a reference type; decay_t strips the
    // reference so the list holds plain values of the field's type.
    QList<std::decay_t<decltype(TBookRow{}.*field)>> values;
    for (const TBookRow& book : list.books)
        values << book.*field;
    return values;
}
QStringList Titles(const TBookList& list)
{
    // Titles, Numbers and Creators each pick one field of every listed book, in list order, for
    // QCOMPARE.
    return Column(list, &TBookRow::nazevKniha);
}
QList<int> Numbers(const TBookList& list)
{
    return Column(list, &TBookRow::cislo);
}
QList<int> Creators(const TBookList& list)
{
    return Column(list, &TBookRow::idUser);
}

} // namespace

class tst_DataStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newUserGetsEmptyTablesWithTheirColumns();
    void numbersAreNeverReused();
    void fillBookList_data();
    void fillBookList();
    void fillBookListKeepsFilterAndRow();
    void fillBookListWithNothingVisible();
    void dateText_data();
    void dateText();
    void groupDigits_data();
    void groupDigits();
    void awkwardNamesAreStoredExactly_data();
    void awkwardNamesAreStoredExactly();
    void transactionIsAllOrNothing();
    void emptyTextIsNotNull();
    void soundFolderStaysInside_data();
    void soundFolderStaysInside();
    void serverListsInCzechOrder();
    void serverRowHeldByAnotherCopyIsBusy();
    void rowReaderGivesWhatQtGives_data();
    void rowReaderGivesWhatQtGives();
};

void tst_DataStore::newUserGetsEmptyTablesWithTheirColumns()
{
    TTestFolder folder;
    const int n = folder.AddUser(QStringLiteral("Eva"));
    TDataStore& store = folder.Store();
    // The columns of a user's expressions table, in the order the table must have them.
    const QStringList expressions =
        Names({"Cislo", "Text_otazka", "Odpoved", "Poznamka", "Zvuk", "Obrazek", "ID_kapitola", "ID_kniha",
               "ID", "Posledni_zkouseni", "Pocet_zkouseni", "Spravne", "Uspesnost", "Uroven", "Priste"});
    const struct
    {
        QString table;
        QStringList columns;
    } tables[] = {
        {TSchema::Chapters(n), Names({"Cislo", "Nazev_kapitola", "ID_kniha"})},
        {TSchema::Expressions(n), expressions},
        {TSchema::AnswerLog(n),
         Names({"Cislo", "ID_vyraz", "ID_kapitola", "ID_kniha", "Datum", "Vedel", "ID"})},
    };
    for (const auto& t : tables) {
        // The table name goes into the failure message so it is clear which table failed.
        QVERIFY2(store.TableReadable(t.table), qPrintable(t.table));
        QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.table)).toInt(), 0);
        // A query that matches no row still carries the table's columns, in table order, in its
        // record.
        const QSqlRecord record =
            store.Exec(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(t.table)).record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        // The server folds names written without quotes to lower case; the file keeps them as written.
        QStringList expected = t.columns;
        if (TTestFolder::OnServer())
            std::transform(expected.begin(), expected.end(), expected.begin(),
                           [](const QString& c) { return c.toLower(); });
        QCOMPARE(columns, expected);
    }
}

void tst_DataStore::numbersAreNeverReused()
{
    TTestFolder folder;
    TDataStore& store = folder.Store();
    folder.AddUser(QStringLiteral("A"));
    const int b = folder.AddUser(QStringLiteral("B"));
    // B's row is deleted directly. C must then get a number above B, not B's freed number.
    store.Exec(QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"), {b});
    const int c = folder.AddUser(QStringLiteral("C"));
    QVERIFY(c > b);
    // The deleted user's tables are left for handed-over books; the new user must not get them.
    QVERIFY(store.TableExists(TSchema::Expressions(b)));

    const int book = folder.AddBook({.title = QStringLiteral("K"), .owner = c});
    const int chapter = folder.AddChapter({.creator = c, .book = book, .name = QStringLiteral("1")});
    folder.AddExpression({.creator = c,
                          .book = book,
                          .chapter = chapter,
                          .question = QStringLiteral("q1"),
                          .answer = QStringLiteral("a1")});
    const int last = folder.AddExpression({.creator = c,
                                           .book = book,
                                           .chapter = chapter,
                                           .question = QStringLiteral("q2"),
                                           .answer = QStringLiteral("a2")});
    // The highest expression is deleted, and the next one must still get a higher number. If q2
    // had number k, q3 gets more than k even though k is free.
    store.Exec(QStringLiteral("DELETE FROM %1 WHERE Cislo=?").arg(TSchema::Expressions(c)), {last});
    QVERIFY(folder.AddExpression({.creator = c,
                                  .book = book,
                                  .chapter = chapter,
                                  .question = QStringLiteral("q3"),
                                  .answer = QStringLiteral("a3")}) > last);
}

// The expected value of listed follows from the other three columns. An own book is listed unless
// it is archived; another user's book is listed only when it is shared and not archived.
void tst_DataStore::fillBookList_data()
{
    QTest::addColumn<bool>("owned");
    QTest::addColumn<bool>("globalView");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("listed");

    QTest::newRow("own private") << true << false << false << true;
    QTest::newRow("own archived") << true << false << true << false;
    QTest::newRow("other's private") << false << false << false << false;
    QTest::newRow("other's shared") << false << true << false << true;
    QTest::newRow("other's shared archived") << false << true << true << false;
}

void tst_DataStore::fillBookList()
{
    QFETCH(bool, owned);
    QFETCH(bool, globalView);
    QFETCH(bool, archived);
    QFETCH(bool, listed);

    TTestFolder folder;
    const int me = folder.AddUser(QStringLiteral("Já"));
    const int other = folder.AddUser(QStringLiteral("Druhý"));
    const int owner = owned ? me : other;
    const int book = folder.AddBook(
        {.title = QStringLiteral("Němčina"), .owner = owner, .globalView = globalView, .archived = archived});
    const int chapter =
        folder.AddChapter({.creator = owner, .book = book, .name = QStringLiteral("Lekce 1")});
    // Three expressions go into the book under test.
    for (int i = 0; i < 3; ++i)
        folder.AddExpression({.creator = owner,
                              .book = book,
                              .chapter = chapter,
                              .question = QStringLiteral("q%1").arg(i),
                              .answer = QStringLiteral("a")});
    // A book of my own, always listed, with expressions in my table.
    const int mine = folder.AddBook({.title = QStringLiteral("Angličtina"), .owner = me});
    folder.AddExpression(
        {.creator = me,
         .book = mine,
         .chapter = folder.AddChapter({.creator = me, .book = mine, .name = QStringLiteral("A")}),
         .question = QStringLiteral("x"),
         .answer = QStringLiteral("y")});

    // The list holds the books this user may see and counts the expressions of those books.
    const TBookList list = folder.Store().FillBookList(me);
    if (listed) {
        // Angličtina comes first even though it was added after Němčina.
        QCOMPARE(Titles(list), (QStringList{QStringLiteral("Angličtina"), QStringLiteral("Němčina")}));
        QCOMPARE(Numbers(list), (QList<int>{mine, book}));
        QCOMPARE(Creators(list), (QList<int>{me, owner}));
        QCOMPARE(list.books.last().uzivatel, owner);
        QCOMPARE(list.books.last().globalView, globalView);
        // The tested book's 3 expressions plus the own book's 1 make 4; when the tested book is
        // hidden, only the own book's 1 is counted.
        QCOMPARE(list.expressions, 4);
    } else {
        QCOMPARE(Titles(list), QStringList{QStringLiteral("Angličtina")});
        QCOMPARE(list.expressions, 1);
    }
}

void tst_DataStore::fillBookListKeepsFilterAndRow()
{
    TTestFolder folder;
    const int me = folder.AddUser(QStringLiteral("Já"));
    const int a = folder.AddBook({.title = QStringLiteral("A"), .owner = me});
    const int b = folder.AddBook({.title = QStringLiteral("B"), .owner = me});
    TBookTable& books = folder.Store().taKnihy();
    books.Open();
    // Filtered to book b, so b is the table's only row and its current one.
    books.SetFilter({TRowFilter::Kind::BookNumber, b});
    books.SetFiltered(true);
    QVERIFY(books.Current() && books.Current()->cislo == b);

    // The list still holds both books even though the table shows only b.
    QCOMPARE(Numbers(folder.Store().FillBookList(me)), (QList<int>{a, b}));
    // The filter, the filtered flag, the row count and the current row are all the same as before
    // the call.
    QCOMPARE(books.Filter(), (TRowFilter{TRowFilter::Kind::BookNumber, b}));
    QVERIFY(books.Filtered());
    QCOMPARE(books.Rows().size(), 1);
    QCOMPARE(books.Current()->cislo, b);
}

void tst_DataStore::fillBookListWithNothingVisible()
{
    TTestFolder folder;
    const int me = folder.AddUser(QStringLiteral("Já"));
    const int other = folder.AddUser(QStringLiteral("Druhý"));
    folder.AddBook({.title = QStringLiteral("Cizí"), .owner = other});
    TBookTable& books = folder.Store().taKnihy();
    books.Open();
    const TBookList list = folder.Store().FillBookList(me);
    QCOMPARE(list.expressions, 0);
    QVERIFY(list.books.isEmpty());
    // With nothing listable, the books table stays unfiltered and still shows the other user's
    // book as its one row.
    QVERIFY(!books.Filtered());
    QCOMPARE(books.Rows().size(), 1);
}

// Day and month get no leading zero; the year is padded to four digits and longer years are kept
// whole. An invalid date gives a null string.
void tst_DataStore::dateText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("never tested") << QDate(1900, 1, 1) << QStringLiteral(".") << QStringLiteral("1.1.1900");
    QTest::newRow("two-digit day and month")
        << QDate(2026, 12, 31) << QStringLiteral(".") << QStringLiteral("31.12.2026");
    QTest::newRow("year after a one-digit month")
        << QDate(2007, 2, 1) << QStringLiteral(".") << QStringLiteral("1.2.2007");
    QTest::newRow("other separator") << QDate(2027, 1, 10) << QStringLiteral("/")
                                     << QStringLiteral("10/1/2027");
    QTest::newRow("invalid") << QDate() << QStringLiteral(".") << QString();
    QTest::newRow("year of three digits")
        << QDate(987, 3, 5) << QStringLiteral(".") << QStringLiteral("5.3.0987");
    QTest::newRow("year of five digits")
        << QDate(12345, 11, 2) << QStringLiteral(".") << QStringLiteral("2.11.12345");
    QTest::newRow("last day of a year")
        << QDate(1999, 12, 31) << QStringLiteral("-") << QStringLiteral("31-12-1999");
}

void tst_DataStore::dateText()
{
    QFETCH(QDate, date);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    // Only the first character of the separator column is passed.
    QCOMPARE(TTextForms::DateText(date, separator.at(0)), text);
}

// A space goes before every group of three digits counted from the right, so 1234567 becomes 1 234
// 567; fewer than four digits stay as they are.
void tst_DataStore::groupDigits_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("three") << QStringLiteral("123") << QStringLiteral("123");
    QTest::newRow("four") << QStringLiteral("1000") << QStringLiteral("1 000");
    QTest::newRow("six") << QStringLiteral("500000") << QStringLiteral("500 000");
    QTest::newRow("seven") << QStringLiteral("1234567") << QStringLiteral("1 234 567");
}

void tst_DataStore::groupDigits()
{
    QFETCH(QString, plain);
    QFETCH(QString, grouped);
    QCOMPARE(TTextForms::GroupDigits(plain), grouped);
    // RemoveSpaces undoes the grouping, so every row comes back to its plain digits.
    QCOMPARE(TTextForms::RemoveSpaces(grouped), plain);
}

void tst_DataStore::awkwardNamesAreStoredExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("double quote") << QStringLiteral("Jan \"Honza\" Novák");
    QTest::newRow("sql") << QStringLiteral("x\"; DROP TABLE Uzivatele; --");
    QTest::newRow("long") << QString(1000, QLatin1Char('a'));
    QTest::newRow("cyrillic") << QStringLiteral("Александр");
    QTest::newRow("emoji") << QStringLiteral("Petr 🎓");
}

void tst_DataStore::awkwardNamesAreStoredExactly()
{
    QFETCH(QString, name);
    TTestFolder folder;
    TUserAccounts accounts(folder.Store());
    const int n = accounts.Add(name, QStringLiteral("heslo"));
    const auto found = accounts.FindByName(name);
    QVERIFY(found);
    QCOMPARE(found->cislo, n);
    QCOMPARE(found->jmeno, name);
    // The users table is still readable after the SQL-like name, which shows the name went in as a
    // value and not as statement text.
    QVERIFY(folder.Store().TableReadable(TSchema::Users()));
    // Exactly one account exists, so the name was neither split nor duplicated.
    QCOMPARE(accounts.List().size(), 1);
}

void tst_DataStore::transactionIsAllOrNothing()
{
    TTestFolder folder;
    TDataStore& store = folder.Store();
    const int n = folder.AddUser(QStringLiteral("Eva"));
    bool thrown = false;
    try {
        store.Transaction([&] {
            store.Exec(QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"), {n});
            // The missing table makes the second statement fail after the first one has already
            // deleted the user, so the whole transaction must roll back.
            store.Exec(QStringLiteral("DELETE FROM NoSuchTable"));
        });
    } catch (const TDataError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(TUserAccounts(store).FindByNumber(n).has_value());
    // The store is usable again after the rollback.
    store.Transaction([&] { store.Exec(QStringLiteral("DELETE FROM Uzivatele WHERE Cislo=?"), {n}); });
    QVERIFY(!TUserAccounts(store).FindByNumber(n).has_value());
}

void tst_DataStore::emptyTextIsNotNull()
{
    TTestFolder folder;
    TDataStore& store = folder.Store();
    store.Exec(QStringLiteral("INSERT INTO Uzivatele (Jmeno_user, Heslo) VALUES (?, ?)"),
               {QStringLiteral("Eva"), QString()});
    // A null QString bound as the password is stored as empty text, so the comparison with ''
    // finds the row; a NULL would not match it.
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele WHERE Heslo=''")).toInt(), 1);
}

// Characters that could lead out of the folder become percent escapes: a dot becomes %2E, a slash
// %2F and a backslash %5C. A percent sign becomes %25, so a typed %2F stays apart from an escaped
// slash. In .. only the first dot is escaped, which is enough for the name not to be . or ..
void tst_DataStore::soundFolderStaysInside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("Eva Nováková") << QStringLiteral("Eva Nováková");
    QTest::newRow("parent") << QStringLiteral("..") << QStringLiteral("%2E.");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("%2E");
    QTest::newRow("slash") << QStringLiteral("../../etc") << QStringLiteral("%2E.%2F..%2Fetc");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a%5Cb");
    QTest::newRow("percent kept apart") << QStringLiteral("%2F") << QStringLiteral("%252F");
    QTest::newRow("cyrillic") << QStringLiteral("Саша") << QStringLiteral("Саша");
}

void tst_DataStore::soundFolderStaysInside()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QCOMPARE(TSoundFolders::FolderName(name), folder);
    const QString path = TSoundFolders::UserFolder(QStringLiteral("/prog"), name);
    // Going one level up from the user's folder must land in /prog/UserSounds for every name.
    QCOMPARE(QDir::cleanPath(path + QStringLiteral("/..")), QStringLiteral("/prog/UserSounds"));
}

void tst_DataStore::rowReaderGivesWhatQtGives_data()
{
    // A value of each kind the file can hold, and values bound to the statement.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("bound");
    QTest::newRow("null") << QStringLiteral("NULL") << QVariant();
    QTest::newRow("integer") << QStringLiteral("42") << QVariant();
    QTest::newRow("negative") << QStringLiteral("-7") << QVariant();
    QTest::newRow("beyond int") << QStringLiteral("5000000000") << QVariant();
    QTest::newRow("real") << QStringLiteral("2.0") << QVariant();
    QTest::newRow("real fraction") << QStringLiteral("-1.75") << QVariant();
    QTest::newRow("czech text") << QStringLiteral("'Příliš žluťoučký kůň'") << QVariant();
    QTest::newRow("empty text") << QStringLiteral("''") << QVariant();
    QTest::newRow("number and text") << QStringLiteral("'12abc'") << QVariant();
    QTest::newRow("spaced number") << QStringLiteral("' 7 '") << QVariant();
    QTest::newRow("date") << QStringLiteral("'2024-02-29'") << QVariant();
    QTest::newRow("no such day") << QStringLiteral("'2023-02-29'") << QVariant();
    QTest::newRow("short date") << QStringLiteral("'2024-2-9'") << QVariant();
    QTest::newRow("date and time") << QStringLiteral("'2024-02-29T10:11:12'") << QVariant();
    QTest::newRow("signed year") << QStringLiteral("'+024-02-29'") << QVariant();
    QTest::newRow("date as bytes") << QStringLiteral("x'323032342D30322D3239'") << QVariant();
    QTest::newRow("bytes") << QStringLiteral("x'41C4'") << QVariant();
    QTest::newRow("bound text") << QStringLiteral("?") << QVariant(QStringLiteral("ěščř ŽŮ"));
    QTest::newRow("bound text is no SQL")
        << QStringLiteral("?") << QVariant(QStringLiteral("x'); DROP TABLE Uzivatele; --"));
    QTest::newRow("bound null text is empty") << QStringLiteral("?") << QVariant(QString());
    QTest::newRow("bound integer") << QStringLiteral("?") << QVariant(123456);
    QTest::newRow("bound integer compared") << QStringLiteral("? + 1") << QVariant(41);
    QTest::newRow("bound empty number is null")
        << QStringLiteral("?") << QVariant(QMetaType::fromType<int>());
    QTest::newRow("bound real") << QStringLiteral("? * 2") << QVariant(1.25);
}

void tst_DataStore::rowReaderGivesWhatQtGives()
{
    MEMORIN_SKIP_ON_SERVER("on a server the reader is Qt SQL itself");
    QFETCH(QString, expression);
    QFETCH(QVariant, bound);
    TTestFolder f;
    TDataStore& store = f.Store();
    const QString sql = QStringLiteral("SELECT ") + expression;
    // An invalid bound value means the statement has no placeholder, so nothing is bound.
    const QVariantList values = bound.isValid() ? QVariantList{bound} : QVariantList{};
    QSqlQuery q = store.Exec(sql, values);
    QVERIFY(q.next());
    const QVariant qt = q.value(0);
    // finish releases Qt's statement before the reader runs the same SQL through the store.
    q.finish();

    TRowReader reader(store, sql);
    // Twice: the second run of the statement the store kept starts again from its first row. Each value is
    // read in both orders: reading one form of it must not change what another form gives.
    for (int run = 0; run < 2; ++run) {
        reader.Run(values);
        QVERIFY(reader.Next());
        QList<std::function<void()>> checks{
            [&] { QCOMPARE(reader.IsNull(0), qt.isNull()); },
            [&] { QCOMPARE(reader.Int(0), qt.toInt()); },
            [&] { QCOMPARE(reader.Int64(0), qt.toLongLong()); },
            [&] { QCOMPARE(reader.Text(0), qt.toString()); },
            [&] { QCOMPARE(reader.Date(0), qt.toDate()); },
            [&] { QCOMPARE(reader.IsEmpty(0), qt.toString().isEmpty()); },
        };
        if (run == 1)
            std::reverse(checks.begin(), checks.end());
        for (const auto& check : checks) {
            check();
            // A failed QCOMPARE returns only from its lambda, so the failure is checked here to
            // stop at the first mismatch.
            if (QTest::currentTestFailed())
                return;
        }
        // Each statement gives exactly one row.
        QVERIFY(!reader.Next());
    }
    // The users table still exists, so bound text that looks like SQL was taken as a value.
    QVERIFY(store.TableExists(TSchema::Users()));
}

// The macro only defines main, so the slots defined after it still run.
QTEST_GUILESS_MAIN(tst_DataStore)
void tst_DataStore::serverListsInCzechOrder()
{
    if (!TTestFolder::OnServer())
        QSKIP("the server's Czech collation: the file lists by character codes");
    TTestFolder folder;
    // The expected Czech order: Č comes after C and Ch after H, and the lower-case name falls in
    // place by its letter rather than its case.
    const QStringList czech{QStringLiteral("Bez"),     QStringLiteral("Cizí"),  QStringLiteral("Čeština"),
                            QStringLiteral("dějepis"), QStringLiteral("Hudba"), QStringLiteral("Chemie")};
    QStringList shuffled = czech;
    // Reversing and then rotating by two gives dějepis, Čeština, Cizí, Bez, Chemie, Hudba. This
    // insertion order matches neither the expected order nor the order by character codes.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 2, shuffled.end());
    int owner = 0;
    for (const QString& name : shuffled) {
        const int user = folder.AddUser(name);
        // The first user made owns every book, so one ArchiveList call covers all six.
        owner = owner ? owner : user;
        // Every book is archived, so the archive list can return all of them.
        folder.AddBook({.title = name, .owner = owner, .archived = true});
    }
    QStringList users;
    for (const TUserRow& user : TUserAccounts(folder.Store()).List())
        users << user.jmeno;
    QCOMPARE(users, czech);
    QStringList titles;
    for (const TBookRow& book : TLibraryRecords::ArchiveList(folder.Store(), owner, true))
        titles << book.nazevKniha;
    QCOMPARE(titles, czech);
}

void tst_DataStore::serverRowHeldByAnotherCopyIsBusy()
{
    if (!TTestFolder::OnServer())
        QSKIP("the server's row locks: the file's lock is tested in tst_datasafety");
    TTestFolder folder;
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    // Another copy is in the middle of changing Eva's row.
    TDataStore& other = folder.Store();
    // BEGIN without COMMIT keeps the update's row lock until the ROLLBACK below.
    other.Exec(QStringLiteral("BEGIN"));
    other.Exec(QStringLiteral("UPDATE Uzivatele SET Heslo='x' WHERE Cislo=?"), {eva});

    // A second store on the same server, with a connection of its own, acts as this copy.
    TDataStore store(folder.Path(QStringLiteral("memorin.db")), *folder.Services().env.server);
    // A short wait makes the held row give a Busy fault quickly.
    store.SetBusyTimeout(200);
    QVERIFY(store.Open());
    TDataFault fault = TDataFault::Other;
    try {
        store.Transaction(
            [&] { store.Exec(QStringLiteral("UPDATE Uzivatele SET Heslo='y' WHERE Cislo=?"), {eva}); });
    } catch (const TDataError& e) {
        fault = e.Fault();
    }
    QCOMPARE(fault, TDataFault::Busy);
    // Once the other copy is done, the same change goes through, and nothing of the refused try remains.
    other.Exec(QStringLiteral("ROLLBACK"));
    // After the rollback the same change commits, and reading the row back gives the new value.
    store.Transaction(
        [&] { store.Exec(QStringLiteral("UPDATE Uzivatele SET Heslo='y' WHERE Cislo=?"), {eva}); });
    QCOMPARE(store.Scalar(QStringLiteral("SELECT Heslo FROM Uzivatele WHERE Cislo=?"), {eva}).toString(),
             QStringLiteral("y"));
}

#include "tst_datastore.moc"
