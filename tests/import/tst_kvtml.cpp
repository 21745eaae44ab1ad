/*
 * Tests the KVTML vocabulary import. TKvtml::Read turns raw bytes into a TKvtmlDocument whose
 * error string is empty on success. TKvtml::ToTable then turns that document into import records
 * for a chosen question identifier and answer identifier. The main case checks identifier names,
 * the row each entry becomes and the chapter path built from nested lessons. The data-driven cases
 * check which inputs give only a message and no entries, and how TKvtml::LooksLikeXml judges the
 * start of a file.
 */
#include "import/TKvtml.h"

#include <QTest>

namespace {

// A vocabulary of two languages: two lessons, the second with a nested one; one entry in no lesson.
const QByteArray kTwoLessons =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
    "<kvtml version=\"2.0\">\n"
    "  <information><title>Zvířata a barvy</title></information>\n"
    "  <identifiers>\n"
    "    <identifier id=\"0\"><name>Čeština</name><locale>cs</locale></identifier>\n"
    "    <identifier id=\"1\"><locale>en</locale></identifier>\n"
    "  </identifiers>\n"
    "  <entries>\n"
    "    <entry id=\"0\">\n"
    "      <translation id=\"0\"><text>pes</text><comment>domácí</comment><sound>zvuky/pes.wav</sound></translation>\n"
    "      <translation id=\"1\"><text>dog</text><comment>a pet &amp; friend</comment><image>pes.png</image></translation>\n"
    "    </entry>\n"
    "    <entry id=\"1\">\n"
    "      <translation id=\"0\"><text>modrá</text></translation>\n"
    "      <translation id=\"1\"><text>blue</text></translation>\n"
    "    </entry>\n"
    "    <entry id=\"2\">\n"
    "      <translation id=\"0\"><text>tmavě modrá</text></translation>\n"
    "      <translation id=\"1\"><text>navy</text></translation>\n"
    "    </entry>\n"
    "    <entry id=\"3\">\n"
    "      <translation id=\"0\"><text>&lt;bez lekce&gt;</text></translation>\n"
    "    </entry>\n"
    "  </entries>\n"
    "  <lessons>\n"
    "    <container><name>Zvířata</name><inpractice>true</inpractice><entry id=\"0\"/></container>\n"
    "    <container><name>Barvy</name><entry id=\"1\"/>\n"
    "      <container><name>Odstíny</name><entry id=\"2\"/></container>\n"
    "    </container>\n"
    "  </lessons>\n"
    "</kvtml>\n";

// Flattens each record to "line:fields [chapter]", with the fields joined by a bar, so one
// QCOMPARE checks line, fields and chapter of every record at once. For example, entry 0 of
// kTwoLessons gives "10:pes|dog|… [Zvířata]".
QStringList Rows(const TImportTable& table)
{
    QStringList rows;
    for (const TImportRecord& r : table.records)
        rows << QString::number(r.line) + QLatin1Char(':') + r.fields.join(QLatin1Char('|')) + QStringLiteral(" [") +
                    r.chapter + QLatin1Char(']');
    return rows;
}

} // namespace

class tst_Kvtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void TwoLessons()
    {
        const TKvtmlDocument doc = TKvtml::Read(kTwoLessons);
        // An empty error string is how a successful read is recognised.
        QCOMPARE(doc.error, QString());
        QCOMPARE(doc.identifiers.size(), 2);
        QCOMPARE(doc.identifiers[0].name, QStringLiteral("Čeština"));
        QCOMPARE(doc.identifiers[1].name, QStringLiteral("en")); // no name: the locale
        QCOMPARE(Rows(TKvtml::ToTable(doc, 0, 1)),
                 (QStringList{QStringLiteral("10:pes|dog|a pet & friend|zvuky/pes.wav|pes.png [Zvířata]"),
                              QStringLiteral("14:modrá|blue||| [Barvy]"),
                              QStringLiteral("18:tmavě modrá|navy||| [Barvy / Odstíny]"),
                              QStringLiteral("22:<bez lekce>|||| []")}));
        // The other direction: the question's comment is the note when the answer has none.
        QCOMPARE(TKvtml::ToTable(doc, 1, 0).records[0].fields,
                 (QStringList{QStringLiteral("dog"), QStringLiteral("pes"), QStringLiteral("domácí"),
                              QStringLiteral("zvuky/pes.wav"),
                              QStringLiteral("pes.png")}));
    }

    // Files that are not KVTML, and XML that would expand entities or fetch anything, get a message only.
    void Refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString entities = QStringLiteral("Soubor KVTML deklaruje vlastní entity XML. Takový soubor se "
                                                "z bezpečnostních důvodů nečte.");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Soubor je prázdný, není v něm nic k importu.");
        QTest::newRow("not xml") << QByteArray("pes;dog\nkočka;cat\n")
                                 << QStringLiteral("Soubor nelze přečíst jako KVTML: chyba XML na řádku 1.");
        QTest::newRow("broken xml")
            << QByteArray("<?xml version=\"1.0\"?>\n<kvtml>\n<entries><entry id=\"0\">\n</kvtml>")
            << QStringLiteral("Soubor nelze přečíst jako KVTML: chyba XML na řádku 4.");
        QTest::newRow("another xml") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                                     << QStringLiteral("Soubor je sice XML, ale ne ve formátu KVTML (jeho hlavní "
                                                       "prvek je „html“).");
        // Well-formed KVTML whose entries element is empty gets its own message rather than an XML
        // error.
        QTest::newRow("no entries") << QByteArray("<kvtml version=\"2.0\"><entries/></kvtml>")
                                    << QStringLiteral("V souboru KVTML nejsou žádné výrazy.");
        QTest::newRow("entity expansion")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b "
                          "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<kvtml><entries><entry id=\"0\"><translation "
                          "id=\"0\"><text>&b;</text></translation></entry></entries></kvtml>")
            << entities;
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY x SYSTEM \"file:///etc/passwd\">\n]>"
                          "\n<kvtml><entries><entry id=\"0\"><translation id=\"0\"><text>&x;</text></translation>"
                          "</entry></entries></kvtml>")
            << entities;
        QTest::newRow("undeclared entity")
            << QByteArray("<kvtml><entries><entry id=\"0\"><translation id=\"0\"><text>&x;</text></translation>"
                          "</entry></entries></kvtml>")
            << QStringLiteral("Soubor nelze přečíst jako KVTML: chyba XML na řádku 1.");
    }
    void Refused()
    {
        QFETCH(QByteArray, bytes);
        const TKvtmlDocument doc = TKvtml::Read(bytes);
        QFETCH(QString, error);
        QCOMPARE(doc.error, error);
        // Besides the exact message, every refused input must come back with no entries at all.
        QVERIFY(doc.entries.isEmpty());
    }

    void LooksLikeXml_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("xml");
        QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?>") << true;
        // A UTF-8 byte order mark followed by a space and CR LF still counts as XML when a tag
        // follows.
        QTest::newRow("mark and spaces") << QByteArray("\xEF\xBB\xBF \r\n<kvtml>") << true;
        QTest::newRow("csv") << QByteArray("pes;dog") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void LooksLikeXml()
    {
        QFETCH(QByteArray, start);
        QFETCH(bool, xml);
        QCOMPARE(TKvtml::LooksLikeXml(start), xml);
    }
};

// No QApplication is created, since these cases drive no widgets.
QTEST_APPLESS_MAIN(tst_Kvtml)
#include "tst_kvtml.moc"
