// The Windows-1250 table and the CSV text writer (CR LF, no byte-order mark).
#include "export/TWindows1250.h"
#include "export/TWindows1250Writer.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds the test strings from UTF-8 literals, so the Czech, Cyrillic and emoji text written in
// this source becomes the matching QString.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
// These five bytes are treated as having no character: CharOf must give U+FFFD for them. All other
// byte values must map both ways.
const char UndefinedBytes[] = {'\x81', '\x83', '\x88', '\x90', '\x98'};
bool IsUndefined(char byte)
{
    return std::find(std::begin(UndefinedBytes), std::end(UndefinedBytes), byte) != std::end(UndefinedBytes);
}
} // namespace

class TestWindows1250 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void matchesIcuWhenAvailable();
    void encode_data();
    void encode();
    void firstUnencodable_data();
    void firstUnencodable();
    void writerLines();
    void writerStatisticsPieces();
    void writerReplaces();
    void writerNote_data();
    void writerNote();
    void writerFile();
    void writerFailure();
};

// Walks all 256 byte values. Each undefined byte must decode to U+FFFD, and each other byte must
// decode to a character that ByteOf turns back into the same byte.
void TestWindows1250::everyByteRoundTrips()
{
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QChar c = TWindows1250::CharOf(byte);
        if (IsUndefined(byte)) {
            QCOMPARE(c, QChar(QChar::ReplacementCharacter));
            continue;
        }
        ++defined;
        const std::optional<char> back = TWindows1250::ByteOf(c.unicode());
        QVERIFY(back);
        QCOMPARE(*back, byte);
    }
    // 256 values minus the five undefined bytes.
    QCOMPARE(defined, 251);
    // The C1 controls of the undefined bytes are not written as those bytes.
    QVERIFY(!TWindows1250::ByteOf(0x0081));
    // U+FFFD, which CharOf returns for the undefined bytes, must have no byte of its own, so
    // decoding and then encoding never produces one of them.
    QVERIFY(!TWindows1250::ByteOf(0xFFFD));
}

// Cross-checks the table against Qt's own windows-1250 decoder one byte at a time. The test is
// skipped when Qt offers no such decoder.
void TestWindows1250::matchesIcuWhenAvailable()
{
    QStringDecoder icu("windows-1250");
    if (!icu.isValid())
        QSKIP("This Qt has no windows-1250 converter (no ICU); the own table stands alone.");
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        if (IsUndefined(byte))
            continue;
        const QString fromIcu = icu.decode(QByteArray(1, byte));
        // Each defined byte must decode to exactly one UTF-16 unit before the two results are
        // compared.
        QCOMPARE(fromIcu.size(), 1);
        QCOMPARE(TWindows1250::CharOf(byte), fromIcu.at(0));
    }
}

// Each row holds the input text, the expected bytes, and how many characters were replaced by '?'.
void TestWindows1250::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("replaced");
    QTest::newRow("ascii") << U("Abc;1 %") << QByteArray("Abc;1 %") << 0;
    QTest::newRow("czech") << U("Příliš žluťoučký kůň")
                           << QByteArray::fromHex("50f8ed6c699a209e6c759d6f75e86bfd206bf9f2") << 0;
    QTest::newRow("capitals") << U("ŠŤŽĚČŘŮÚÝÁÍÉĎŇ") << QByteArray::fromHex("8a8d8eccc8d8d9dadd c1cdc9cfd2")
                              << 0;
    QTest::newRow("euro and quotes") << U("€„“–") << QByteArray::fromHex("80849396") << 0;
    QTest::newRow("cyrillic") << U("aЖb") << QByteArray("a?b") << 1;
    // The emoji is a surrogate pair, two QChars, yet it gives one '?' and counts once, so
    // replacement works per code point.
    QTest::newRow("emoji is one character") << U("a😀b") << QByteArray("a?b") << 1;
    // A high surrogate with no low one after it becomes one '?', and the 'x' that follows is still
    // encoded.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + U("x") << QByteArray("?x") << 1;
    QTest::newRow("several") << U("ΑΒΓ") << QByteArray("???") << 3;
    QTest::newRow("empty") << QString() << QByteArray() << 0;
    QTest::newRow("control characters kept") << U("a\tb\r\n") << QByteArray("a\tb\r\n") << 0;
    // ™ is written as byte 0x99, while the code point right after it has no byte and becomes '?'.
    QTest::newRow("highest character with a byte and the next") << U("™℣") << QByteArray("\x99?") << 1;
    QTest::newRow("no byte between ones that have it") << U("¡ÿĀ") << QByteArray("???") << 3;
    QTest::newRow("replacement character") << QString(QChar(0xFFFD)) << QByteArray("?") << 1;
    // The length 2 is given because the literal starts with a NUL byte, and the zero character
    // must be kept as that byte.
    QTest::newRow("zero character") << QString(QChar(0)) + U("a") << QByteArray("\0a", 2) << 0;
    QTest::newRow("surrogate at the end") << U("x") + QChar(0xD83D) << QByteArray("x?") << 1;
}

// Checks the bytes and the replacement count. Decoding is compared only when nothing was replaced,
// because a written '?' cannot be told apart from a real question mark.
void TestWindows1250::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, replaced);
    qsizetype count = 0;
    QCOMPARE(TWindows1250::Encode(text, &count), bytes);
    QCOMPARE(count, qsizetype(replaced));
    if (replaced == 0)
        QCOMPARE(TWindows1250::Decode(bytes), text);
}

void TestWindows1250::firstUnencodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("all fine") << U("Žluťoučký kůň") << -1;
    QTest::newRow("cyrillic") << U("abЖ") << 2;
    // For the emoji the index is 1, the position of its high surrogate in the QString.
    QTest::newRow("emoji") << U("a😀") << 1;
    QTest::newRow("empty") << QString() << -1;
}

void TestWindows1250::firstUnencodable()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(TWindows1250::FirstUnencodable(text), qsizetype(index));
}

// Mixes WriteLine with text, WriteLine with none (an empty line) and Write with an explicit
// "\r\n"; all must end lines with the same CR LF.
void TestWindows1250::writerLines()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWindows1250Writer writer(buffer);
    QVERIFY(writer.WriteLine(U("Výrazy z knihy Němčina;")));
    QVERIFY(writer.WriteLine());
    QVERIFY(writer.WriteLine(U("Lekce 1")));
    QVERIFY(writer.Write(U("Otázka;Odpověď;Poznámka;Zvuk;Obrázek;")));
    QVERIFY(writer.Write(U("\r\n")));
    QVERIFY(!writer.HasError());
    QCOMPARE(writer.Replaced(), qsizetype(0));
    QVERIFY(writer.ReplacementNote().isEmpty());

    const QByteArray bytes = buffer.data();
    // No byte-order mark, every line ended by CR LF, the text in Windows-1250.
    QVERIFY(bytes.startsWith("V\xfdrazy z knihy N\xec"
                             "m\xe8ina;\r\n"));
    QCOMPARE(bytes, QByteArray("V\xfdrazy z knihy N\xec"
                               "m\xe8ina;\r\n\r\nLekce 1\r\n"
                               "Ot\xe1zka;Odpov\xec\xef;Pozn\xe1mka;Zvuk;Obr\xe1zek;\r\n"));
    // EF BB BF is the UTF-8 byte-order mark; its absence is checked anywhere in the output, not
    // just at the start.
    QVERIFY(!bytes.contains("\xef\xbb\xbf"));
}

void TestWindows1250::writerStatisticsPieces()
{
    // The literal pieces of the statistics export's totals section.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWindows1250Writer writer(buffer);
    writer.Write(U("Celkové statistiky:\r\n"));
    writer.Write(U("Celkem zkoušení:;") + U("1 234") + U(";;Správně:;") + U("2") + U(";\r\nŠpatně:;") +
                 U("1") + U(";;Úspěšnost:;") + U("66,67 %") + U(";\r\n\r\n"));
    QCOMPARE(buffer.data(), QByteArray("Celkov\xe9 statistiky:\r\n"
                                       "Celkem zkou\x9a"
                                       "en\xed:;1 234;;Spr\xe1vn\xec:;2;\r\n"
                                       "\x8apatn\xec:;1;;\xdasp\xec\x9anost:;66,67 %;\r\n\r\n"));
}

void TestWindows1250::writerReplaces()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWindows1250Writer writer(buffer);
    // Five replacements: д, о, м, the emoji counted once, and Ж. ReplacedCharacters lists them in
    // order, separated by spaces.
    writer.WriteLine(U("дом;house;"));
    writer.WriteLine(U("😀;smile;Ж"));
    QCOMPARE(buffer.data(), QByteArray("???;house;\r\n?;smile;?\r\n"));
    QCOMPARE(writer.Replaced(), qsizetype(5));
    QCOMPARE(writer.ReplacedCharacters(), U("д о м 😀 Ж"));
    QVERIFY(!writer.HasError());
}

// The expected notes change the Czech noun and verb forms with the count, shown here for one,
// three, five and twelve characters.
void TestWindows1250::writerNote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::newRow("none") << U("dům") << QString();
    QTest::newRow("one")
        << U("Ж") << U("1 znak nelze zapsat v kódování Windows-1250, v souboru je nahrazen otazníkem: Ж");
    // Three replacements are counted, but Ж is named only once, so the list holds each distinct
    // character a single time.
    QTest::newRow("three")
        << U("ЖЖ😀")
        << U("3 znaky nelze zapsat v kódování Windows-1250, v souboru jsou nahrazeny otazníky: Ж 😀");
    QTest::newRow("five")
        << U("αβγδε")
        << U("5 znaků nelze zapsat v kódování Windows-1250, v souboru je nahrazeno otazníky: α β γ δ ε");
    // Twelve characters are replaced, but only the first ten are named in the note.
    QTest::newRow("at most ten named")
        << U("абвгдежзийкл")
        << U("12 znaků nelze zapsat v kódování Windows-1250, v souboru je nahrazeno "
             "otazníky: а б в г д е ж з и й");
}

void TestWindows1250::writerNote()
{
    QFETCH(QString, text);
    QFETCH(QString, note);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWindows1250Writer writer(buffer);
    writer.Write(text);
    QCOMPARE(writer.ReplacementNote(), note);
}

// Writes through a real QFile in a temporary folder, then reads the file back, so the bytes on
// disk must be exactly the encoded lines with CR LF.
void TestWindows1250::writerFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        TWindows1250Writer writer(file);
        QVERIFY(writer.WriteLine(U("Přehled jednotlivých zkoušení:")));
        QVERIFY(writer.WriteLine(U("Výraz;Datum zkoušení;Správně;;;")));
        // The file is closed inside the block, so its contents are on disk before it is opened
        // again for reading.
        file.close();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, QByteArray("P\xf8"
                               "ehled jednotliv\xfd"
                               "ch zkou\x9a"
                               "en\xed:\r\n"
                               "V\xfdraz;Datum zkou\x9a"
                               "en\xed;Spr\xe1vn\xec;;;\r\n"));
}

// A buffer opened read-only refuses every write. Both WriteLine and Write must return false, and
// HasError must report the failure after each.
void TestWindows1250::writerFailure()
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly); // every write fails
    TWindows1250Writer writer(buffer);
    // Declares a warning as expected, matching any text, so the refused write does not show in the
    // test log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!writer.WriteLine(U("a")));
    QVERIFY(writer.HasError());
    QVERIFY(!writer.Write(U("b")));
    QVERIFY(writer.HasError());
}

QTEST_APPLESS_MAIN(TestWindows1250)
#include "tst_windows1250.moc"
