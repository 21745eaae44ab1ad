// The benchmarks' library copied to the PostgreSQL server (bench_pgload): the same rows and counters as in
// the file, and identity numbers that continue after the largest copied one. Runs only on the test server
// (MEMORIN_TEST_PG).
#include "TBenchData.h"
#include "TBenchServer.h"
#include "TTestFolder.h"
#include "data/TDataStore.h"
#include "data/TSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Every value of a statement's rows, in order; dates and yes/no values as the same text on both engines.
QStringList Values(TDataStore& store, const QString& sql)
{
    // NULL becomes the text "NULL", so a NULL on one engine never equals an empty string on the
    // other.
    QStringList values;
    QSqlQuery q = store.Exec(sql);
    while (q.next())
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
    return values;
}

} // namespace

// Generates a library with seed 11, loads it to a fresh server schema, then compares file and
// server table by table; cleanupTestCase drops the schema.
class tst_BenchServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameRowsAndCounters_data();
    void sameRowsAndCounters();
    void nextNumberAfterTheLargest_data();
    void nextNumberAfterTheLargest();
    void folderPointsAtTheServer();

private:
    QTemporaryDir m_dir;
    QString m_source;  // the generated file's folder
    QString m_program; // the folder bench_pgload wrote
    // Stays empty when initTestCase skips, which tells cleanupTestCase there is nothing to drop.
    QString m_schema;
    // Both stores are owned here and kept open across all slots.
    std::unique_ptr<TDataStore> m_file;
    std::unique_ptr<TDataStore> m_server;
    // Table names from the file, sorted by name; the same names are queried on the server.
    QStringList m_tables;
};

void tst_BenchServer::initTestCase()
{
    if (!TTestFolder::OnServer())
        QSKIP("the library on the server: only with a test server (MEMORIN_TEST_PG)");
    QVERIFY(m_dir.isValid());
    m_source = m_dir.filePath(QStringLiteral("file"));
    m_program = m_dir.filePath(QStringLiteral("server"));
    QVERIFY(TBenchData::Generate(m_source, TBenchData::TSize::Tiny, 11));
    // Dereferenced without a check; OnServer above is relied on to mean the environment names a
    // server.
    TServerSettings server = *TTestFolder::ServerFromEnvironment();
    // The process id makes the schema name unique per run, e.g. pid 4321 gives t_load_4321; it is
    // also stored in m_schema for cleanup.
    m_schema = server.schema = QStringLiteral("t_load_%1").arg(QCoreApplication::applicationPid());
    // Load copies the library at m_source to the server and writes the benchmarks' folder to
    // m_program.
    QVERIFY(TBenchServer::Load(m_source, server, m_program));

    m_file = std::make_unique<TDataStore>(m_source + QStringLiteral("/memorin.db"));
    QVERIFY(m_file->Open(nullptr, false));
    m_server = std::make_unique<TDataStore>(m_program + QStringLiteral("/memorin.db"), server);
    QVERIFY(m_server->Open());
    QSqlQuery q = m_file->Exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    // Two shared tables plus three per user are expected, e.g. 3 users give 11 tables.
    while (q.next())
        m_tables << q.value(0).toString();
    // Users, books, and chapters, expressions and answers of every user.
    QCOMPARE(m_tables.size(), 2 + 3 * TBenchData::ShapeOf(TBenchData::TSize::Tiny).users);
}

void tst_BenchServer::cleanupTestCase()
{
    // The server store is closed before the schema it uses is dropped.
    m_server.reset();
    if (m_schema.isEmpty())
        return;
    TDataStore admin(m_dir.filePath(QStringLiteral("admin.db")), *TTestFolder::ServerFromEnvironment());
    QVERIFY(admin.Open());
    // Suppresses the notices PostgreSQL emits for each object removed by CASCADE.
    admin.Exec(QStringLiteral("SET client_min_messages = warning"));
    admin.Exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
}

void tst_BenchServer::sameRowsAndCounters_data()
{
    // The tables a check applies to (a name prefix; empty: every table), and the statement, with %1 for the
    // table and SET(column) for a yes/no condition in the engine's form.
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("sql");
    // An empty prefix matches every table, since every name starts with the empty string.
    QTest::newRow("rows and largest number")
        << QString() << QStringLiteral("SELECT count(*), max(Cislo) FROM %1");
    // Sums compare all counters of a table in one row instead of row by row.
    QTest::newRow("counters of the expressions")
        << QStringLiteral("Vyrazy_")
        << QStringLiteral("SELECT sum(Pocet_zkouseni), sum(Spravne), sum(Uspesnost), sum(Uroven),"
                          " sum(ID_kapitola), sum(ID_kniha) FROM %1");
    QTest::newRow("dates of the expressions")
        << QStringLiteral("Vyrazy_")
        << QStringLiteral("SELECT Cislo, Posledni_zkouseni, Priste FROM %1 ORDER BY Cislo");
    QTest::newRow("texts, empty ones not made NULL")
        << QStringLiteral("Vyrazy_")
        << QStringLiteral(
               "SELECT Cislo, Text_otazka, Odpoved, Poznamka, Zvuk, Obrazek, ID FROM %1 ORDER BY Cislo");
    QTest::newRow("answers") << QStringLiteral("Zkouseni_")
                             << QStringLiteral(
                                    "SELECT Cislo, ID_vyraz, ID_kapitola, ID_kniha, Datum, Vedel, ID"
                                    " FROM %1 ORDER BY Cislo");
    QTest::newRow("chapters") << QStringLiteral("Kapitoly_")
                              << QStringLiteral(
                                     "SELECT Cislo, Nazev_kapitola, ID_kniha FROM %1 ORDER BY Cislo");
    // SET(...) is replaced per engine, because the two engines store yes/no values in different
    // forms.
    QTest::newRow("yes/no settings of the books")
        << TSchema::Books()
        << QStringLiteral(
               "SELECT Cislo, Nazev_kniha, Uzivatel, ID_user FROM %1 WHERE SET(Global_view) AND"
               " NOT SET(Global_edit) AND SET(Chyby_diakritika) AND NOT SET(Archivovana) ORDER BY Cislo");
    QTest::newRow("users") << TSchema::Users()
                           << QStringLiteral("SELECT Cislo, Jmeno_user, Heslo FROM %1 ORDER BY Cislo");
}

void tst_BenchServer::sameRowsAndCounters()
{
    QFETCH(QString, tables);
    QFETCH(QString, sql);
    // Fills %1 with the table, then replaces each SET(column) with the dialect's condition,
    // searching again from the start after each replacement.
    auto form = [&](TDataStore& store, const QString& table) {
        QString text = sql.arg(table);
        static const QRegularExpression set(QStringLiteral("SET\\((\\w+)\\)"));
        for (QRegularExpressionMatch m = set.match(text); m.hasMatch(); m = set.match(text))
            text.replace(m.capturedStart(), m.capturedLength(), store.Dialect().IsSet(m.captured(1)));
        return text;
    };
    int checked = 0;
    for (const QString& table : m_tables) {
        if (!table.startsWith(tables))
            continue;
        const QStringList file = Values(*m_file, form(*m_file, table));
        // The file must yield rows, so an empty comparison cannot pass unnoticed.
        QVERIFY2(!file.isEmpty(), qPrintable(table));
        // The server's values must equal the file's exactly and in the same order.
        QCOMPARE(Values(*m_server, form(*m_server, table)), file);
        ++checked;
    }
    // At least one table must have matched the row's prefix.
    QVERIFY(checked > 0);
}

void tst_BenchServer::nextNumberAfterTheLargest_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    QTest::newRow("users") << TSchema::Users() << QStringLiteral("(Jmeno_user) VALUES ('Nový')");
    QTest::newRow("books") << TSchema::Books() << QStringLiteral("(Nazev_kniha) VALUES ('Nová')");
    QTest::newRow("chapters") << TSchema::Chapters(2) << QStringLiteral("(Nazev_kapitola) VALUES ('Nová')");
    QTest::newRow("expressions") << TSchema::Expressions(1)
                                 << QStringLiteral("(Text_otazka) VALUES ('nový')");
    QTest::newRow("answers") << TSchema::AnswerLog(1) << QStringLiteral("(ID_vyraz) VALUES (1)");
}

void tst_BenchServer::nextNumberAfterTheLargest()
{
    QFETCH(QString, table);
    QFETCH(QString, insert);
    // The largest number comes from the file; it must be above 1 so the table held more than a
    // single row.
    const int largest = m_file->Scalar(QStringLiteral("SELECT max(Cislo) FROM %1").arg(table)).toInt();
    QVERIFY(largest > 1);
    // The server's identity must continue after the copied numbers, e.g. a largest Cislo of 40
    // gives 41.
    QCOMPARE(m_server->Insert(QStringLiteral("INSERT INTO %1 %2").arg(table, insert)), largest + 1);
}

void tst_BenchServer::folderPointsAtTheServer()
{
    // The folder the benchmarks are given: the engine comes from its memorin.conf, as at the program's start.
    TBenchData::TInfo info;
    // The benchmarks' folder names the server and carries the seed, but holds no database file.
    QVERIFY(TBenchData::ReadInfo(m_program, info));
    QVERIFY(info.server.has_value());
    QCOMPARE(info.server->schema, m_schema);
    QCOMPARE(info.seed, quint64(11));
    QVERIFY(!QFile::exists(m_program + QStringLiteral("/memorin.db")));
    TBenchData::TInfo file;
    QVERIFY(TBenchData::ReadInfo(m_source, file));
    // The generated file's folder names no server.
    QVERIFY(!file.server.has_value());
}

QTEST_GUILESS_MAIN(tst_BenchServer)
#include "tst_benchserver.moc"
