// The answer checker, step by step, by its tables, and as a property over generated pairs.
#include "export/TWindows1250.h"
#include "questions/TAnswerChecker.h"

#include <QHash>
#include <QtTest>
#include <random>

namespace {

// Tolerances from letters: d diakritika, i iy, t tecka, p pismena, z pismenaZ, m mezery.
TAnswerTolerances Tolerances(const QString& letters)
{
    // Each flag is set by whether its letter appears anywhere in the string, so order and repeats
    // do not matter ("dp" equals "pd"), and letters outside "ditpzm" are ignored.
    TAnswerTolerances t;
    t.Chyby_diakritika = letters.contains(QLatin1Char('d'));
    t.Chyby_iy = letters.contains(QLatin1Char('i'));
    t.Chyby_tecka = letters.contains(QLatin1Char('t'));
    t.Chyby_pismena = letters.contains(QLatin1Char('p'));
    t.Chyby_pismenaZ = letters.contains(QLatin1Char('z'));
    t.Chyby_mezery = letters.contains(QLatin1Char('m'));
    return t;
}

// Bit 1 is diacritics, 2 is y/i, 4 is the final mark, 8 is case, 16 is first-letter case and 32 is
// spaces; for example, mask 9 sets Chyby_diakritika and Chyby_pismena. Counting 0 to 63 therefore
// walks through all 64 combinations, and higher bits are ignored.
TAnswerTolerances TolerancesOf(int mask)
{
    TAnswerTolerances t;
    t.Chyby_diakritika = mask & 1;
    t.Chyby_iy = mask & 2;
    t.Chyby_tecka = mask & 4;
    t.Chyby_pismena = mask & 8;
    t.Chyby_pismenaZ = mask & 16;
    t.Chyby_mezery = mask & 32;
    return t;
}

QString U(const char* utf8)
{
    // The literals in this file are UTF-8 bytes, and decoding them as UTF-8 keeps characters such
    // as ů or Ž intact in the QString.
    return QString::fromUtf8(utf8);
}

// The rows of the diacritics table, typed again here independently: base, characters, codes.
struct TDiacriticRow
{
    // A single character; the reference normaliser and the table test use only its first QChar as
    // the replacement.
    const char* base;
    // Each character here must be one UTF-16 unit, because diacriticsTable compares this string's
    // size with the number of codes.
    const char* characters;
    // Hexadecimal bytes separated by single spaces, one per character and in the same order.
    const char* codes;
};
// This table drives the reference normaliser's map, the per-row diacriticsTable rows and the
// random alphabet. A character that is missing here, such as ü, is expected to stay unchanged.
const TDiacriticRow DiacriticRows[] = {
    {"a", "áâä", "E1 E2 E4"},
    {"A", "ÁÂÄ", "C1 C2 C4"},
    {"c", "çčć", "E7 E8 E6"},
    {"C", "ÇČĆ", "C7 C8 C6"},
    {"d", "ďđ", "EF F0"},
    {"D", "ĎĐ", "CF D0"},
    {"e", "éěęë", "E9 EC EA EB"},
    {"E", "ÉĚĘË", "C9 CC CA CB"},
    {"i", "íî", "ED EE"},
    {"I", "ÍÎ", "CD CE"},
    {"l", "ĺľł", "E5 BE B3"},
    {"L", "ĹĽŁ", "C5 BC A3"},
    {"n", "ňń", "F2 F1"},
    {"N", "ŇŃ", "D2 D1"},
    {"o", "óőôö", "F3 F5 F4 F6"},
    {"O", "ÓŐÔÖ", "D3 D5 D4 D6"},
    {"r", "řŕ", "F8 E0"},
    {"R", "ŘŔ", "D8 C0"},
    {"s", "šśş", "9A 9C BA"},
    {"S", "ŠŚŞ", "8A 8C AA"},
    {"t", "ťţ", "9D FE"},
    {"T", "ŤŢ", "8D DE"},
    {"u", "ůúű", "F9 FA FB"},
    {"U", "ŮÚÜ", "D9 DA DC"},
    {"y", "ý", "FD"},
    {"Y", "Ý", "DD"},
    {"z", "žźż", "9E 9F BF"},
    {"Z", "ŽŹŻ", "8E 8F AF"},
};

// A plain, step-by-step reading of the checking rules on QString, to hold the fast checker against.
QString ReferenceNormalised(QString s, const TAnswerTolerances& t)
{
    // The map is built once, on the first call. Each accented character maps to its row's base;
    // QHash::insert would let a later row overwrite an earlier one if a character appeared twice.
    static const QHash<QChar, QChar> diacritics = [] {
        QHash<QChar, QChar> map;
        for (const TDiacriticRow& row : DiacriticRows) {
            for (const QChar c : U(row.characters))
                map.insert(c, U(row.base).at(0));
        }
        return map;
    }();
    // Replacement is per character, so the length never changes; value(c, c) leaves any unmapped
    // character as it is.
    if (t.Chyby_diakritika) {
        for (QChar& c : s)
            c = diacritics.value(c, c);
    }
    // This runs after step 1, so with both tolerances ý first becomes y and then i: "yYýÝ" with
    // "di" gives "iIiI". With only "i" it gives "iIíÍ".
    if (t.Chyby_iy) {
        s.replace(QLatin1Char('y'), QLatin1Char('i'));
        s.replace(QLatin1Char('Y'), QLatin1Char('I'));
        s.replace(U("ý"), U("í"));
        s.replace(U("Ý"), U("Í"));
    }
    // At most one mark is dropped, and only when it is the very last character. Trimming comes
    // later, so "Ahoj. " keeps its mark, while " Ahoj ." becomes " Ahoj " and is then trimmed to
    // "Ahoj".
    if (t.Chyby_tecka && !s.isEmpty() && QStringLiteral(".,!?:").contains(s.back()))
        s.chop(1);
    // Only ASCII A to Z is lowered, by adding 32; Č or Ü stay capital unless step 1 has already
    // turned them into a base letter. With Chyby_pismenaZ, index 0 is skipped even when it is a
    // space, so " ABC" with "pz" gives "abc". Chyby_pismenaZ has no effect without Chyby_pismena.
    if (t.Chyby_pismena) {
        for (qsizetype i = t.Chyby_pismenaZ ? 1 : 0; i < s.size(); ++i) {
            if (s[i] >= QLatin1Char('A') && s[i] <= QLatin1Char('Z'))
                s[i] = QChar(s[i].unicode() + 32);
        }
    }
    // This removes U+0020 only; tabs and other spaces survive both this step and the trimming
    // below.
    if (t.Chyby_mezery)
        s.remove(QLatin1Char(' '));
    // Trimming is the last step and touches only leading and trailing spaces, so "  a  b  "
    // becomes "a  b".
    while (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

// The tests compare the fast TAnswerChecker with fixed expectations, with the local reference
// normaliser, and with itself on random input.
class TestAnswerChecker : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void steps_data();
    void steps();
    void diacriticsTable_data();
    void diacriticsTable();
    void keptCharacters_data();
    void keptCharacters();
    void outsideWindows1250_data();
    void outsideWindows1250();
    void identicalTextsProperty();
    void referenceProperty();
};

void TestAnswerChecker::check_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("tolerances");
    QTest::addColumn<bool>("correct");
    // differs is the expected DiffersVerbatim: true whenever the two raw strings are not
    // identical, even when the answer counts as correct.
    QTest::addColumn<bool>("differs");

    // No tolerance: only leading and trailing spaces are forgiven.
    QTest::newRow("identical") << U("dům") << U("dům") << QString() << true << false;
    QTest::newRow("spaces around") << U(" dům ") << U("dům") << QString() << true << true;
    QTest::newRow("spaces around stored") << U("dům") << U("  dům  ") << QString() << true << true;
    QTest::newRow("no diacritics") << U("dum") << U("dům") << QString() << false << true;
    QTest::newRow("two spaces inside") << U("ice  cream") << U("ice cream") << QString() << false << true;
    QTest::newRow("case counts") << U("haus") << U("Haus") << QString() << false << true;
    QTest::newRow("tab not trimmed") << U("dům\t") << U("dům") << QString() << false << true;
    QTest::newRow("nbsp not trimmed") << U("dům\u00A0") << U("dům") << QString() << false << true;
    QTest::newRow("final mark counts") << U("Ahoj.") << U("Ahoj") << QString() << false << true;
    QTest::newRow("y/i counts") << U("bít") << U("být") << QString() << false << true;

    // Step 5.
    QTest::newRow("spaces ignored") << U("ice cream") << U("icecream") << U("m") << true << true;
    QTest::newRow("spaces ignored everywhere")
        << U(" i c e  c r e a m ") << U("icecream") << U("m") << true << true;
    QTest::newRow("spaces: tab stays") << U("ice\tcream") << U("icecream") << U("m") << false << true;

    // Step 3.
    QTest::newRow("mark typed") << U("Ahoj.") << U("Ahoj") << U("t") << true << true;
    QTest::newRow("mark stored") << U("Ahoj") << U("Ahoj.") << U("t") << true << true;
    QTest::newRow("mark comma") << U("Ahoj,") << U("Ahoj") << U("t") << true << true;
    QTest::newRow("mark exclamation") << U("Ahoj!") << U("Ahoj") << U("t") << true << true;
    QTest::newRow("mark question") << U("Ahoj?") << U("Ahoj") << U("t") << true << true;
    QTest::newRow("mark colon") << U("Ahoj:") << U("Ahoj") << U("t") << true << true;
    // A semicolon is not one of the marks ".,!?:", so it is never dropped.
    QTest::newRow("mark semicolon is none") << U("Ahoj;") << U("Ahoj") << U("t") << false << true;
    // Only one mark is removed: "Ahoj?!" becomes "Ahoj?", which still differs from "Ahoj".
    QTest::newRow("two marks") << U("Ahoj?!") << U("Ahoj") << U("t") << false << true;
    QTest::newRow("two marks vs one") << U("Ahoj?!") << U("Ahoj?") << U("t") << false << true;
    // Each side loses one mark, and both become "Ahoj?".
    QTest::newRow("two marks each") << U("Ahoj?!") << U("Ahoj?.") << U("t") << true << true;
    QTest::newRow("mark then space") << U("Ahoj. ") << U("Ahoj") << U("t") << false << true;
    QTest::newRow("mark both") << U("Ahoj.") << U("Ahoj!") << U("t") << true << true;
    // "." loses its mark and becomes empty, which equals the stored empty text.
    QTest::newRow("mark alone vs empty") << U(".") << U("") << U("t") << true << true;
    QTest::newRow("mark inside stays") << U("A.hoj") << U("Ahoj") << U("t") << false << true;
    // Removing the mark leaves "Ahoj ", and the trailing space is then trimmed.
    QTest::newRow("mark: space before mark") << U("Ahoj .") << U("Ahoj") << U("t") << true << true;

    // Step 4.
    QTest::newRow("case all") << U("HAUS") << U("Haus") << U("p") << true << true;
    QTest::newRow("case all lower") << U("haus") << U("Haus") << U("p") << true << true;
    // "HAUS" keeps its first H and lowers the rest to "Haus"; the stored "Haus" stays "Haus".
    QTest::newRow("case first kept, rest") << U("HAUS") << U("Haus") << U("pz") << true << true;
    QTest::newRow("case first kept, first") << U("haus") << U("Haus") << U("pz") << false << true;
    QTest::newRow("pismenaZ alone does nothing") << U("HAUS") << U("Haus") << U("z") << false << true;
    // The leading space takes the protected first position, so the H is lowered: "haus" against
    // the stored "Haus".
    QTest::newRow("case: leading space is the first") << U(" Haus") << U("Haus") << U("pz") << false << true;
    QTest::newRow("case: leading space, lower stored") << U(" Haus") << U("haus") << U("pz") << true << true;
    // Č is not ASCII, so case folding alone leaves it; with "d", step 1 first turns it into C, and
    // step 4 then lowers that.
    QTest::newRow("accented capital alone") << U("Čech") << U("čech") << U("p") << false << true;
    QTest::newRow("accented capital with diacritics") << U("Čech") << U("čech") << U("pd") << true << true;
    QTest::newRow("accented capital, diacritics only") << U("Čech") << U("čech") << U("d") << false << true;
    QTest::newRow("Ž vs ž, case only") << U("ŽENA") << U("žena") << U("p") << false << true;
    QTest::newRow("Ž vs ž, case and diacritics") << U("ŽENA") << U("žena") << U("pd") << true << true;
    // Ü is in the capital U row but ü is in no row, so "Über" normalises to "uber" while "über"
    // stays "über".
    QTest::newRow("Ü vs ü, case and diacritics") << U("Über") << U("über") << U("pd") << false << true;

    // Step 2.
    QTest::newRow("být bít") << U("být") << U("bít") << U("i") << true << true;
    QTest::newRow("Ypsilon Ipsilon") << U("Ypsilon") << U("Ipsilon") << U("i") << true << true;
    QTest::newRow("Ý Í") << U("Ýr") << U("Ír") << U("i") << true << true;
    QTest::newRow("ý vs i, iy only") << U("být") << U("bit") << U("i") << false << true;
    QTest::newRow("ý vs i, iy and diacritics") << U("být") << U("bit") << U("id") << true << true;
    QTest::newRow("Ý vs i, all three") << U("Ýt") << U("it") << U("idp") << true << true;
    QTest::newRow("y vs I, iy and case") << U("y") << U("I") << U("ip") << true << true;

    // Step 1.
    QTest::newRow("müde mude") << U("müde") << U("mude") << U("d") << false << true;
    QTest::newRow("Müller Muller") << U("Müller") << U("Muller") << U("d") << false << true;
    QTest::newRow("ÜBER UBER") << U("ÜBER") << U("UBER") << U("d") << true << true;
    QTest::newRow("ű u") << U("ű") << U("u") << U("d") << true << true;
    // Ű is not in the capital U row, although ű is in the lowercase row.
    QTest::newRow("Ű U") << U("Ű") << U("U") << U("d") << false << true;
    QTest::newRow("ă a") << U("ă") << U("a") << U("d") << false << true;
    QTest::newRow("Ă A") << U("Ă") << U("A") << U("d") << false << true;
    QTest::newRow("dum dům") << U("dum") << U("dům") << U("d") << true << true;
    // Both sides lose their accents to "zlutoucky kun", so differently placed accents still match.
    QTest::newRow("diacritics both sides")
        << U("žluťoučký kůň") << U("zlutoucký kuň") << U("d") << true << true;

    // Empty results.
    QTest::newRow("spaces only vs empty") << U("   ") << U("") << QString() << true << true;
    QTest::newRow("spaces only vs spaces") << U("   ") << U(" ") << QString() << true << true;
    QTest::newRow("spaces only vs text") << U("   ") << U("a") << U("dmpt") << false << true;
    QTest::newRow("empty vs empty") << U("") << U("") << QString() << true << false;

    // Everything at once.
    QTest::newRow("all on") << U(" Příliš  žluťoučký KŮŇ! ") << U("prilis zlutoucki kun") << U("ditpm")
                            << false << true; // the mark is followed by a space
    QTest::newRow("all on, mark last")
        << U(" Příliš  žluťoučký KŮŇ!") << U("prilis zlutoucki kun") << U("ditpm") << true << true;
    // The typed first letter P is protected from case folding, while the stored text starts with a
    // lowercase p, so the two differ only in that letter.
    QTest::newRow("all on with first case")
        << U("Příliš žluťoučký KŮŇ.") << U("prilis zlutoucki kun") << U("ditpzm") << false << true;
}

// Each row is also checked with the texts swapped, because both sides pass through the same
// normalisation.
void TestAnswerChecker::check()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, tolerances);
    QFETCH(bool, correct);
    QFETCH(bool, differs);

    const TAnswerVerdict verdict = TAnswerChecker::Check(typed, stored, Tolerances(tolerances));
    QCOMPARE(verdict.Correct, correct);
    QCOMPARE(verdict.DiffersVerbatim, differs);
    // Swapping the texts changes nothing.
    const TAnswerVerdict swapped = TAnswerChecker::Check(stored, typed, Tolerances(tolerances));
    QCOMPARE(swapped.Correct, correct);
    QCOMPARE(swapped.DiffersVerbatim, differs);
}

void TestAnswerChecker::steps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tolerances");
    QTest::addColumn<QString>("normalised");

    QTest::newRow("step 6 alone") << U("  a  b  ") << QString() << U("a  b");
    QTest::newRow("step 6 keeps tabs") << U("\t a \t") << QString() << U("\t a \t");
    QTest::newRow("step 1") << U("Příliš žluťoučký kůň úpěl ďábelské ódy") << U("d")
                            << U("Prilis zlutoucky kun upel dabelske ody");
    QTest::newRow("step 1 capitals") << U("ŘÍŠE ŮŽASNÁ ĎÁBELSKÉ ŤŇ") << U("d")
                                     << U("RISE UZASNA DABELSKE TN");
    QTest::newRow("step 2") << U("yYýÝ") << U("i") << U("iIíÍ");
    QTest::newRow("steps 1 and 2") << U("yYýÝ") << U("di") << U("iIiI");
    QTest::newRow("step 3") << U("Ahoj!") << U("t") << U("Ahoj");
    QTest::newRow("step 3, one only") << U("Ahoj?!") << U("t") << U("Ahoj?");
    QTest::newRow("step 3, then trimming") << U(" Ahoj .") << U("t") << U("Ahoj");
    QTest::newRow("step 3, space last") << U("Ahoj. ") << U("t") << U("Ahoj.");
    QTest::newRow("step 3, empty") << U("") << U("t") << U("");
    QTest::newRow("step 3, mark alone") << U("?") << U("t") << U("");
    // Step 4 lowers only ASCII, so "ČŘ Ü" keeps its capitals.
    QTest::newRow("step 4") << U("ABC XYZ ČŘ Ü") << U("p") << U("abc xyz ČŘ Ü");
    QTest::newRow("step 4, first kept") << U("ABC XYZ") << U("pz") << U("Abc xyz");
    QTest::newRow("step 4, first is a space") << U(" ABC") << U("pz") << U("abc");
    // Step 3 runs before step 4: "AB." loses the mark, and the first letter is then kept as "A".
    QTest::newRow("step 4, mark removed first") << U("AB.") << U("tpz") << U("Ab");
    QTest::newRow("step 5") << U(" a b  c ") << U("m") << U("abc");
    QTest::newRow("step 5 keeps tabs") << U("a\tb") << U("m") << U("a\tb");
    QTest::newRow("steps 1 and 4") << U("ČECH") << U("dp") << U("cech");
    QTest::newRow("steps 1, 2, 4") << U("ÝÝ") << U("dip") << U("ii");
    QTest::newRow("steps 1, 2, 4, first kept") << U("ÝÝ") << U("dipz") << U("Ii");
    // Trace: step 1 gives "  Yy CC ?", step 2 gives "  Ii CC ?", step 3 gives "  Ii CC ", step 4
    // (first position is a space) gives "  ii cc ", and step 5 gives "iicc".
    QTest::newRow("all, first is a space") << U("  Ýý ČČ ?") << U("ditpzm") << U("iicc");
    QTest::newRow("all, first is a letter") << U("Ýý ČČ ?") << U("ditpzm") << U("Iicc");
}

// Both implementations must match the same expected string, which pins down the reference before
// referenceProperty uses it as an oracle.
void TestAnswerChecker::steps()
{
    QFETCH(QString, text);
    QFETCH(QString, tolerances);
    QFETCH(QString, normalised);
    QCOMPARE(TAnswerChecker::Normalised(text, Tolerances(tolerances)), normalised);
    QCOMPARE(ReferenceNormalised(text, Tolerances(tolerances)), normalised);
}

void TestAnswerChecker::diacriticsTable_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("codes");
    for (const TDiacriticRow& row : DiacriticRows) {
        // The row name combines the base and its characters, so a failure points at one table row.
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(U(row.base), U(row.characters))))
            << U(row.base) << U(row.characters) << QString::fromLatin1(row.codes);
    }
}

void TestAnswerChecker::diacriticsTable()
{
    QFETCH(QString, base);
    QFETCH(QString, characters);
    QFETCH(QString, codes);

    // The characters are those of the Windows-1250 codes that the table gives.
    const QStringList hex = codes.split(QLatin1Char(' '));
    // One code per character; a character stored as a surrogate pair or a miscounted row fails
    // here.
    QCOMPARE(hex.size(), characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // The character must exist in Windows-1250, and its byte must equal the hexadecimal code
        // given; for example, "E1" parses to 225.
        const std::optional<char> byte = TWindows1250::ByteOf(characters.at(i).unicode());
        QVERIFY(byte);
        QCOMPARE(static_cast<unsigned char>(*byte), hex.at(i).toUInt(nullptr, 16));
    }

    // A string of the same length as characters, filled with the base.
    const QString bases(characters.size(), base.at(0));
    QCOMPARE(TAnswerChecker::Normalised(characters, Tolerances(U("d"))), bases);
    QVERIFY(TAnswerChecker::Check(characters, bases, Tolerances(U("d"))).Correct);
    // No tolerance except diacritics may map these characters to their base; for example, ý under
    // "i" becomes í, not y.
    QVERIFY(!TAnswerChecker::Check(characters, bases, Tolerances(U("itpzm"))).Correct);
    // One character becomes one: positions do not shift.
    for (const QChar c : characters) {
        const QString word = QStringLiteral("x") + c + QStringLiteral("x");
        QCOMPARE(TAnswerChecker::Normalised(word, Tolerances(U("d"))),
                 QStringLiteral("x") + base + QStringLiteral("x"));
    }
}

void TestAnswerChecker::keptCharacters_data()
{
    // The tolerance set "dipzm" below leaves out the final mark, but the test character sits
    // between "a" and "b" in any case.
    QTest::addColumn<QString>("character");
    // Windows-1250 characters that no table names: they keep their diacritics under every tolerance.
    for (const char* c :
         {"ü", "Ű", "ă", "Ă", "ą", "Ą", "ß", "×", "÷", "§", "¤", "°", "´", "˝", "€", "„", "–"})
        QTest::newRow(c) << U(c);
}

void TestAnswerChecker::keptCharacters()
{
    QFETCH(QString, character);
    // ByteOf must succeed, so every character listed really is a Windows-1250 character outside
    // the table.
    QVERIFY(TWindows1250::ByteOf(character.at(0).unicode()));
    const QString text = QStringLiteral("a") + character + QStringLiteral("b");
    QCOMPARE(TAnswerChecker::Normalised(text, Tolerances(U("dipzm"))), text);
}

void TestAnswerChecker::outsideWindows1250_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("cyrillic") << U("Ёлка ДОМ");
    QTest::newRow("greek") << U("ΑΒΓ αβγ");
    QTest::newRow("emoji") << U("😀 🇨🇿");
    QTest::newRow("latin extended") << U("ǅ ŉ Ÿ ÿ");
}

void TestAnswerChecker::outsideWindows1250()
{
    // These sample texts have no leading or trailing spaces, so without "m" they come through
    // every step unchanged.
    QFETCH(QString, text);
    // Passes every step unchanged but for the spaces that steps 5 and 6 remove.
    QString withoutSpaces = text;
    withoutSpaces.remove(QLatin1Char(' '));
    QCOMPARE(TAnswerChecker::Normalised(text, Tolerances(U("ditpz"))), text);
    QCOMPARE(TAnswerChecker::Normalised(text, Tolerances(U("ditpzm"))), withoutSpaces);
    QVERIFY(TAnswerChecker::Check(text, text, Tolerances(U("ditpzm"))).Correct);
    // Step 4 lowers only ASCII, so Cyrillic or Greek capitals still differ from their lowercase
    // form. Texts with no case, such as the emoji, skip this check.
    QString lower = text.toLower();
    if (lower != text)
        QVERIFY(!TAnswerChecker::Check(lower, text, Tolerances(U("ditp"))).Correct);
}

// The alphabet of the generated texts: letters that the tables touch, their relatives, marks, spaces, tabs
// and characters from outside Windows-1250 (an emoji is one pair of code units).
static QStringList Alphabet()
{
    // Repeated entries in the list below make spaces more likely to be drawn.
    QStringList letters;
    for (const TDiacriticRow& row : DiacriticRows) {
        letters << U(row.base);
        for (const QChar c : U(row.characters))
            letters << QString(c);
    }
    for (const char* c : {"í", "Í", "i", "I", "ü", "Ű", "ă", "Ă",  "ą", "b", "B", "x", " ", " ",
                          " ", ".", ",", "!", "?", ":", ";", "\t", "Ж", "ж", "λ", "😀", "ǅ"})
        letters << U(c);
    return letters;
}

void TestAnswerChecker::identicalTextsProperty()
{
    const QStringList alphabet = Alphabet();
    // A fixed seed makes every run produce the same 3000 texts. length counts picks from the
    // alphabet, not code units, and a length of 0 tests the empty text.
    std::mt19937 random(4101);
    for (int n = 0; n < 3000; ++n) {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, 14)(random);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(random));
        const QString copy(text.constData(), text.size()); // equal, not shared
        // An identical copy must be correct and unchanged under all 64 tolerance masks.
        for (int mask = 0; mask < 64; ++mask) {
            const TAnswerVerdict verdict = TAnswerChecker::Check(text, copy, TolerancesOf(mask));
            QVERIFY2(verdict.Correct, qPrintable(text));
            QVERIFY(!verdict.DiffersVerbatim);
        }
    }
}

void TestAnswerChecker::referenceProperty()
{
    const QStringList alphabet = Alphabet();
    // The fixed seed keeps the 20000 pairs the same from run to run; pick(bound) returns a number
    // from 0 to bound - 1.
    std::mt19937 random(2026);
    auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    int correctCount = 0;
    int pairs = 0;
    for (int n = 0; n < 20000; ++n) {
        QString stored;
        const int length = pick(12);
        for (int i = 0; i < length; ++i)
            stored += alphabet.at(pick(int(alphabet.size())));
        // The typed text is a near copy: letters swapped for relatives, spaces and marks added or dropped.
        QString typed;
        for (const QChar c : stored) {
            switch (pick(8)) {
            case 0:
                // One in eight characters is replaced by its form after steps 1 and 2 (mask 1|2);
                // for example, á becomes a and ý becomes i.
                typed += ReferenceNormalised(QString(c), TolerancesOf(1 | 2));
                break;
            case 1:
                // One in eight characters is uppercased, one in eight gets a space before it, and
                // one in eight is dropped.
                typed += c.toUpper();
                break;
            case 2:
                typed += QLatin1Char(' ');
                typed += c;
                break;
            case 3:
                break;
            // The remaining four of the eight cases copy the character unchanged.
            default:
                typed += c;
            }
        }
        // In one pair out of four, a mark or a space is appended, which exercises step 3 and the
        // trimming.
        if (pick(4) == 0)
            typed += QString(QStringLiteral(".,!?: ").at(pick(6)));
        if (pick(4) == 0)
            typed.prepend(QLatin1Char(' '));

        for (int mask = 0; mask < 64; ++mask) {
            const TAnswerTolerances t = TolerancesOf(mask);
            const TAnswerVerdict verdict = TAnswerChecker::Check(typed, stored, t);
            // The expected verdict comes from the reference normaliser, and DiffersVerbatim must
            // equal a raw string comparison.
            const bool expected = ReferenceNormalised(typed, t) == ReferenceNormalised(stored, t);
            ++pairs;
            correctCount += expected ? 1 : 0;
            if (verdict.Correct != expected || verdict.DiffersVerbatim != (typed != stored)) {
                // The message carries typed, stored and the mask, so a failing case can be
                // reproduced as a row of check_data.
                QFAIL(qPrintable(
                    QStringLiteral("typed \"%1\" stored \"%2\" mask %3").arg(typed, stored).arg(mask)));
            }
            QCOMPARE(verdict.DiffersVerbatim, typed != stored);
        }
    }
    // The generator makes both outcomes often enough to mean something.
    QVERIFY(correctCount > pairs / 20);
    QVERIFY(correctCount < pairs - pairs / 20);
}

// Only strings are checked and no widgets are made, so the test needs no application object.
QTEST_APPLESS_MAIN(TestAnswerChecker)
#include "tst_answerchecker.moc"
