#include "TTestFolder.h"

#include "data/TSchema.h"
#include "data/TUserAccounts.h"

#include <QSqlQuery>

TTestFolder::TTestFolder()
{
    m_services.env.programFolder = m_dir.path();
    m_services.env.workingFolder = m_dir.path();
    m_services.env.tempFolder = m_dir.path() + QStringLiteral("/systemtmp");
    m_services.env.loginName = QStringLiteral("tester");
    m_services.env.regional = TRegionalSettings::Czech();
    m_services.env.busyTimeoutMs = 500; // another copy holding the file is waited for briefly in tests
    m_services.clock.SetFixedDate(QDate(2026, 12, 15));
    m_services.random.Seed(12345);
    m_services.messages = &m_messages;
    m_services.fileDialogs = &m_fileDialogs;
    m_services.documents = &m_documents;
}

QString TTestFolder::Path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
}

TDataStore& TTestFolder::Store(bool bare)
{
    if (!m_store) {
        m_store = std::make_unique<TDataStore>(Path(QStringLiteral("memorin.db")));
        m_store->Open();
        if (!bare && !m_store->TableExists(TSchema::Users())) {
            m_store->CreateUsersTable();
            m_store->CreateBooksTable();
        }
    }
    return *m_store;
}

int TTestFolder::AddUser(const QString& name, const QString& password)
{
    return TUserAccounts(Store()).Add(name, password);
}

int TTestFolder::AddBook(const Book& book)
{
    QSqlQuery q = Store().Exec(
        QStringLiteral("INSERT INTO Knihy (Nazev_kniha, Predmet, Nazev_otazka, Nazev_odpoved, Text_otazka,"
                       " Zvuk_otazka, Obrazek_otazka, Chyby_diakritika, Chyby_iy, Chyby_tecka, Chyby_pismena,"
                       " Chyby_mezery, Global_view, Global_edit, Archivovana, Uzivatel, ID_user, Prohodit)"
                       " VALUES (?, ?, 'Otázka', 'Odpověď', 1, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, 0)"),
        {book.title, book.subject, book.globalView, book.globalEdit, book.archived, book.owner,
         book.creator ? book.creator : book.owner});
    return q.lastInsertId().toInt();
}

int TTestFolder::AddChapter(int creator, int book, const QString& name)
{
    QSqlQuery q = Store().Exec(
        QStringLiteral("INSERT INTO %1 (Nazev_kapitola, ID_kniha) VALUES (?, ?)").arg(TSchema::Chapters(creator)),
        {name, book});
    return q.lastInsertId().toInt();
}

int TTestFolder::AddExpression(int creator, int book, int chapter, const QString& question, const QString& answer,
                               const QString& note)
{
    TDataStore& store = Store();
    const QString table = TSchema::Expressions(creator);
    QSqlQuery q = store.Exec(
        QStringLiteral("INSERT INTO %1 (Text_otazka, Odpoved, Poznamka, ID_kapitola, ID_kniha, Posledni_zkouseni,"
                       " Pocet_zkouseni, Spravne, Uspesnost, Uroven, Priste) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?)")
            .arg(table),
        {question, answer, note, chapter, book, QDate(1900, 1, 1), m_services.clock.Today().addDays(1)});
    const int cislo = q.lastInsertId().toInt();
    store.Exec(QStringLiteral("UPDATE %1 SET ID=? WHERE Cislo=?").arg(table),
               {QStringLiteral("%1#%2#%3").arg(cislo).arg(chapter).arg(book), cislo});
    return cislo;
}

int TTestFolder::AddLogRow(int user, int creator, int expression, QDate date, bool correct)
{
    TDataStore& store = Store();
    QSqlQuery e = store.Exec(
        QStringLiteral("SELECT ID_kapitola, ID_kniha, ID FROM %1 WHERE Cislo=?").arg(TSchema::Expressions(creator)),
        {expression});
    if (!e.next())
        return 0;
    QSqlQuery q = store.Exec(QStringLiteral("INSERT INTO %1 (ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID)"
                                            " VALUES (?, ?, ?, ?, ?, ?)")
                                 .arg(TSchema::AnswerLog(user)),
                             {expression, e.value(0), e.value(1), date, correct ? 1 : 0, e.value(2)});
    return q.lastInsertId().toInt();
}
