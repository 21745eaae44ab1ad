/*
 * Table-driven tests of TDelimitedText. Detect guesses the encoding, separator, heading, html and
 * own-export flags from raw bytes. Decode turns bytes into text for a given encoding. Parse splits
 * text into columns and records under given options and can stop after a record limit. Read turns
 * bytes and options into a table, or an error text for files it refuses. Records flattens a parsed
 * table into one string per record so whole tables compare as lists, and Utf16Le builds UTF-16
 * little-endian input to detect.
 */
#include "export/TWindows1250.h"
#include "import/TDelimitedText.h"

#include <QTest>

// Lets TTextEncoding serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(TTextEncoding)

namespace {

// The records as "line:field|field" (with " !problem" when the record is broken), and the chapter in [].
QStringList Records(const TImportTable& table)
{
    QStringList out;
    for (const TImportRecord& r : table.records)
        out << QString::number(r.line) + QLatin1Char(':') + r.fields.join(QLatin1Char('|')) +
                   (r.chapter.isEmpty() ? QString() : QStringLiteral(" [") + r.chapter + QLatin1Char(']')) +
                   (r.problem.isEmpty() ? QString() : QStringLiteral(" !") + r.problem);
    return out;
}

QByteArray Utf16Le(const QString& text)
{
    // Starts with the UTF-16 little-endian byte-order mark, which Detect can read.
    QByteArray bytes("\xFF\xFE", 2);
    // Each QChar is one UTF-16 code unit, written low byte first: č, U+010D, gives 0D then 01.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

class tst_DelimitedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void Detect_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("ownExport");

        // The first row is a heading, so Detect is expected to report header true here only.
        QTest::newRow("semicolon utf-8 with heading")
            << QStringLiteral("Otázka;Odpověď\npes;dog\nkočka;cat\n").toUtf8() << TTextEncoding::Utf8
            << QStringLiteral(";") << true << false << false;
        QTest::newRow("tab with a byte-order mark")
            << (QByteArray("\xEF\xBB\xBF") + QStringLiteral("pes\tdog\nkočka\tcat, kitty\n").toUtf8())
            << TTextEncoding::Utf8Bom << QStringLiteral("\t") << false << false << false;
        // The quoted fields hold five semicolons, but outside quotes each line has one comma, so
        // the comma must win.
        QTest::newRow("comma, commas inside quotes do not count")
            << QByteArray("\"a;b;c\",x\n\"d;e\",y\nf,z\n") << TTextEncoding::Utf8 << QStringLiteral(",") << false
            << false << false;
        QTest::newRow("pipe") << QByteArray("a|b\nc|d\n") << TTextEncoding::Utf8 << QStringLiteral("|") << false
                              << false << false;
        // Windows-1250 bytes for the Czech letters are not valid UTF-8, so Detect falls back to
        // that encoding.
        QTest::newRow("windows-1250 when not utf-8")
            << TWindows1250::Encode(QStringLiteral("žluťoučký kůň;horse\nčáp;stork\n")) << TTextEncoding::Windows1250
            << QStringLiteral(";") << false << false << false;
        QTest::newRow("utf-16 le") << Utf16Le(QStringLiteral("pes\tdog\nkočka\tcat\n")) << TTextEncoding::Utf16LE
                                   << QStringLiteral("\t") << false << false << false;
        // Each data line has two commas and one tab, so counting alone would pick the comma; the
        // #separator:tab line overrides it, and #html:true sets html.
        QTest::newRow("settings lines win over counting")
            << QByteArray("#separator:tab\n#html:true\na,b\tc,d\ne,f\tg,h\n") << TTextEncoding::Utf8
            << QStringLiteral("\t") << false << true << false;
        // chopped(1) drops the last byte of ž's two-byte sequence, and a sequence cut off at the
        // end still counts as UTF-8.
        QTest::newRow("a start cut inside a character is still utf-8")
            << QStringLiteral("pes;dog\nkočka;ž").toUtf8().chopped(1) << TTextEncoding::Utf8
            << QStringLiteral(";") << false << false << false;
        // A first line beginning with the export's title sets ownExport.
        QTest::newRow("the program's own export")
            << TWindows1250::Encode(QStringLiteral("Výrazy z knihy Angličtina;\r\n\r\nZvířata\r\n")) <<
            TTextEncoding::Windows1250 << QStringLiteral(";") << false << false << true;
        // A lead byte of C0 can only begin an overlong form, so the bytes are rejected as UTF-8
        // and read as Windows-1250.
        QTest::newRow("overlong utf-8 is not utf-8")
            << QByteArray("a;\xC0\xAF\nb;c\n") << TTextEncoding::Windows1250 << QStringLiteral(";") << false << false
            << false;
    }
    // Each option is compared on its own, so a failure names the field that differs.
    void Detect()
    {
        QFETCH(QByteArray, bytes);
        const TDelimitedOptions options = TDelimitedText::Detect(bytes);
        QFETCH(TTextEncoding, encoding);
        QCOMPARE(options.encoding, encoding);
        QFETCH(QString, separator);
        // The separator is a single QChar, wrapped in a QString to compare with the data column.
        QCOMPARE(QString(options.separator), separator);
        QFETCH(bool, header);
        QCOMPARE(options.header, header);
        QFETCH(bool, html);
        QCOMPARE(options.html, html);
        QFETCH(bool, ownExport);
        QCOMPARE(options.ownExport, ownExport);
    }

    void Parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("records");

        QTest::newRow("heading and rows, CR LF, blank lines left out")
            << QStringLiteral("Otázka;Odpověď\r\npes;dog\r\n\r\nkočka;cat\r\n") << QStringLiteral(";") << true
            << false << QStringList{QStringLiteral("Otázka"), QStringLiteral("Odpověď")}
            << QStringList{QStringLiteral("2:pes|dog"), QStringLiteral("4:kočka|cat")};
        QTest::newRow("quotes: separator, line break and doubled quote inside")
            << QStringLiteral("\"a;b\";\"line\nbreak\";\"say \"\"hi\"\"\"\nnext;x;y\n") << QStringLiteral(";")
            << false << false
            << QStringList{QStringLiteral("Sloupec 1"), QStringLiteral("Sloupec 2"), QStringLiteral("Sloupec 3")}
            << QStringList{QStringLiteral("1:a;b|line\nbreak|say \"hi\""), QStringLiteral("3:next|x|y")};
        // The open quote takes the rest of the file, newlines included, as one field, and the
        // record gets a problem text.
        QTest::newRow("unterminated quote runs to the end and is marked")
            << QStringLiteral("a;b\n\"open;c\nd;e\n") << QStringLiteral(";") << false << false
            << QStringList{QStringLiteral("Sloupec 1"), QStringLiteral("Sloupec 2")}
            << QStringList{QStringLiteral("1:a|b"),
                           QStringLiteral("2:open;c\nd;e\n !neukončené uvozovky (pole pokračuje až do konce "
                                          "souboru)")};
        QTest::newRow("settings lines and html")
            << QStringLiteral("#separator:tab\n#html:true\n#columns:Front\tBack\n<b>dog</b>\tpes&nbsp;&amp; "
                              "<i>kočka</i><br>&#269;&#x10D;\n")
            << QStringLiteral("\t") << false << true << QStringList{QStringLiteral("Front"), QStringLiteral("Back")}
            << QStringList{QStringLiteral("4:dog|pes & kočka čč")};
        // With no heading, the columns are named "Sloupec N" up to the widest record, here 4,
        // while each record keeps its own field count.
        QTest::newRow("rows with more or fewer fields keep their fields")
            << QStringLiteral("a;b;c\nd\ne;f;g;h\n") << QStringLiteral(";") << false << false
            << QStringList{QStringLiteral("Sloupec 1"), QStringLiteral("Sloupec 2"), QStringLiteral("Sloupec 3"),
                           QStringLiteral("Sloupec 4")}
            << QStringList{QStringLiteral("1:a|b|c"), QStringLiteral("2:d"), QStringLiteral("3:e|f|g|h")};
        // A hash line is a settings line only before the data; after it, "#x:y;z" is split like
        // any row.
        QTest::newRow("a hash line after the data is data")
            << QStringLiteral("a;b\n#x:y;z\n") << QStringLiteral(";") << false << false
            << QStringList{QStringLiteral("Sloupec 1"), QStringLiteral("Sloupec 2")}
            << QStringList{QStringLiteral("1:a|b"), QStringLiteral("2:#x:y|z")};
        // In an export, the line before each heading row names the chapter, and "A;B" loses its
        // quotes. Prázdná has no rows and gives no record. The trailing ";;" leaves each row two
        // empty fields past its five columns.
        QTest::newRow("the program's own export: chapters from their lines")
            << QStringLiteral("Výrazy z knihy Angličtina;\r\n\r\nZvířata\r\nOtázka;Odpověď;Poznámka;Zvuk;Obrázek;"
                              "\r\npes;dog;\"domácí; věrný\";ne;ne;;\r\n\r\nPrázdná\r\nOtázka;Odpověď;Poznámka;Zvuk;"
                              "Obrázek;\r\n\r\n\"A;B\"\r\nOtázka;Odpověď;Poznámka;Zvuk;Obrázek;\r\nmodrá;blue;;ano;"
                              "ne;;\r\n")
            << QStringLiteral(";") << false << false
            << QStringList{QStringLiteral("Otázka"), QStringLiteral("Odpověď"), QStringLiteral("Poznámka"),
                           QStringLiteral("Zvuk"), QStringLiteral("Obrázek")}
            << QStringList{QStringLiteral("5:pes|dog|domácí; věrný|ne|ne|| [Zvířata]"),
                           QStringLiteral("12:modrá|blue||ano|ne|| [A;B]")};
    }
    void Parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        TDelimitedOptions options;
        // The options are set by hand, not detected, so each row tests Parse alone.
        options.separator = separator.at(0);
        QFETCH(bool, header);
        options.header = header;
        QFETCH(bool, html);
        options.html = html;
        // ownExport is set from the title prefix, the same sign Detect uses in its own-export row.
        options.ownExport = text.startsWith(QStringLiteral("Výrazy z knihy "));
        const TImportTable table = TDelimitedText::Parse(text, options);
        QFETCH(QStringList, columns);
        QCOMPARE(table.columns, columns);
        QFETCH(QStringList, records);
        QCOMPARE(Records(table), records);
        // With no record limit the whole text is read, so the table is never partial.
        QVERIFY(!table.partial);
    }

    // The preview reads only the first records, and a start of a file leaves out its cut-off last record.
    void PreviewOfAStart()
    {
        QString text;
        for (int i = 1; i <= 100; ++i)
            text += QStringLiteral("q%1;a%1\n").arg(i);
        TDelimitedOptions options;
        // With 100 lines and a limit of 20, Parse returns records q1 to q20 and marks the table
        // partial.
        const TImportTable first = TDelimitedText::Parse(text, options, 20);
        QCOMPARE(first.records.size(), 20);
        QCOMPARE(first.records.last().fields, (QStringList{QStringLiteral("q20"), QStringLiteral("a20")}));
        QVERIFY(first.partial);

        // "q1;a1\n" is 6 characters, so indexOf gives 12 and the cut keeps 14 characters, ending
        // in a bare "q3". With the last argument false, that cut-off record is left out.
        const TImportTable cut = TDelimitedText::Parse(text.left(text.indexOf(QStringLiteral("q3;")) + 2), options,
                                                       20, false);
        QCOMPARE(Records(cut), (QStringList{QStringLiteral("1:q1|a1"), QStringLiteral("2:q2|a2")}));
        QVERIFY(cut.partial);
    }

    void Decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        // The UTF-8 byte-order mark is removed from the text.
        QTest::newRow("utf-8 mark left out") << QByteArray("\xEF\xBB\xBFp\xC5\xA1") << TTextEncoding::Utf8Bom
                                             << QStringLiteral("pš");
        // The length 6 is given because the data holds a zero byte; after the FE FF mark each
        // character is written high byte first.
        QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\x00p\x01\x61", 6) << TTextEncoding::Utf16BE
                                   << QStringLiteral("pš");
        QTest::newRow("windows-1250") << QByteArray("p\x9A") << TTextEncoding::Windows1250 << QStringLiteral("pš");
        // Decode follows the encoding it is given and does not fall back, so a bad byte becomes
        // U+FFFD.
        QTest::newRow("invalid utf-8 read as utf-8 gives replacement characters")
            << QByteArray("a\xFF") << TTextEncoding::Utf8 << QStringLiteral("a\uFFFD");
    }
    void Decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TTextEncoding, encoding);
        QFETCH(QString, text);
        QCOMPARE(TDelimitedText::Decode(bytes, encoding), text);
    }

    // Files that are no word lists get a message and no records.
    void Refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Soubor je prázdný, není v něm nic k importu.");
        // The explicit length 16 keeps the zero bytes that a plain C string would end at.
        QTest::newRow("a picture renamed")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
            << QStringLiteral("Soubor obsahuje nulové bajty, nejde tedy o textový soubor.\nVyberte soubor s výrazy "
                              "oddělenými středníky, tabulátory nebo čárkami.");
        // A single zero byte after ordinary text is enough to refuse the file.
        QTest::newRow("NUL inside text") << QByteArray("pes;dog\0\n", 9)
                                         << QStringLiteral("Soubor obsahuje nulové bajty, nejde tedy o textový "
                                                           "soubor.\nVyberte soubor s výrazy oddělenými středníky, "
                                                           "tabulátory nebo čárkami.");
        // Line breaks with no content give their own message, not the empty-file one.
        QTest::newRow("only blank lines") << QByteArray("\n\r\n\n") << QStringLiteral("V souboru nejsou žádné "
                                                                                      "řádky s výrazy.");
    }
    void Refused()
    {
        QFETCH(QByteArray, bytes);
        // Read runs on whatever Detect reports, as it would for a real file chosen for import.
        const TImportTable table = TDelimitedText::Read(bytes, TDelimitedText::Detect(bytes));
        QFETCH(QString, error);
        QCOMPARE(table.error, error);
        QVERIFY(table.records.isEmpty());
    }

    // A 10 MB field on one line is read whole, and the next line still follows.
    void LongLine()
    {
        const QString longField(10 * 1024 * 1024, QLatin1Char('x'));
        const TImportTable table =
            TDelimitedText::Parse(QStringLiteral("q;") + longField + QStringLiteral("\nq2;a2\n"), {});
        QCOMPARE(table.records.size(), 2);
        QCOMPARE(table.records[0].fields[1].size(), longField.size());
        // The second record keeps line number 2, so the long line did not upset the line count.
        QCOMPARE(table.records[1].line, 2);
    }
};

// No QCoreApplication is created, so the tested code must work without one.
QTEST_APPLESS_MAIN(tst_DelimitedText)
#include "tst_delimitedtext.moc"
