// The marks of a differing answer and the names of the tolerances a correct verdict needed.
#include "questions/TAnswerDifference.h"

#include <QtTest>

namespace {

// Turns a string of letters into tolerance flags, one letter per flag. Letters it does not know
// are ignored. An empty string turns every flag off, and "dp" turns on only Chyby_diakritika and
// Chyby_pismena.
TAnswerTolerances Tolerances(const QString& letters)
{
    TAnswerTolerances t;
    t.Chyby_diakritika = letters.contains(QLatin1Char('d'));
    t.Chyby_iy = letters.contains(QLatin1Char('i'));
    t.Chyby_tecka = letters.contains(QLatin1Char('t'));
    t.Chyby_pismena = letters.contains(QLatin1Char('p'));
    t.Chyby_pismenaZ = letters.contains(QLatin1Char('z'));
    t.Chyby_mezery = letters.contains(QLatin1Char('m'));
    return t;
}

// "x" for a marked character, "." for a matching one.
QString Marks(const QVector<bool>& marks)
{
    // Writes one character per entry, so the text is as long as the vector. For example, {true,
    // false, false} gives "x..".
    QString text;
    for (bool m : marks)
        text += m ? QLatin1Char('x') : QLatin1Char('.');
    return text;
}

// A count of zero or less gives an empty string. The long rows use this to build inputs of
// thousands of characters.
QString Repeat(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// A data-driven test: compare() runs once for each row that compare_data() adds, and reads that
// row's columns.
class tst_AnswerDifference : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
};

void tst_AnswerDifference::compare_data()
{
    // The tolerances column holds letters for Tolerances(). The two marks columns are in the
    // "x"/"." form that Marks() writes, and toleranceText is the exact ToleranceText() expected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("tolerances");
    QTest::addColumn<QString>("typedMarks");
    QTest::addColumn<QString>("expectedMarks");
    QTest::addColumn<QString>("toleranceText");

    // Tolerances are switched on here, yet equal strings get no marks and no tolerance text. Only
    // a tolerance that was actually needed is named.
    QTest::newRow("identical") << "dům"
                               << "dům"
                               << "dp"
                               << "..."
                               << "..."
                               << "";
    // 'd' and 'D' differ at index 0, so both sides are marked there. The verdict is correct with
    // "p" on, so the case tolerance is named.
    QTest::newRow("letter case") << "dog"
                                 << "Dog"
                                 << "p"
                                 << "x.."
                                 << "x.."
                                 << "uznáno: velikost písmen";
    QTest::newRow("diacritics and case") << "cech"
                                         << "Čech"
                                         << "dp"
                                         << "x..."
                                         << "x..."
                                         << "uznáno: diakritika, velikost písmen";
    // "i" and "ý" at index 1 need both the diacritics and the i/y tolerance, and both are named in
    // one text, in that order.
    QTest::newRow("diacritics and i/y together") << "bit"
                                                 << "být"
                                                 << "di"
                                                 << ".x."
                                                 << ".x."
                                                 << "uznáno: diakritika, i/y";
    // The typed side has five characters and the expected side six. The trailing "." is marked
    // only on the expected side, and only the end-sign tolerance is named, although "d", "p" and
    // "m" are on too.
    QTest::newRow("a tolerance that was not needed is not named") << "house"
                                                                  << "house."
                                                                  << "dtpm"
                                                                  << "....."
                                                                  << ".....x"
                                                                  << "uznáno: znaménko na konci";
    // The space at index 3 exists only on the typed side, so only the typed marks have an "x". The
    // expected marks stay eight dots.
    QTest::newRow("spaces between words") << "ice cream"
                                          << "icecream"
                                          << "m"
                                          << "...x....."
                                          << "........"
                                          << "uznáno: mezery";
    // The tolerances column is empty, yet the text still names spaces at the start and end. Both
    // outer spaces (index 0 and 4) are marked on the typed side.
    QTest::newRow("spaces around the answer only") << " dům "
                                                   << "dům"
                                                   << ""
                                                   << "x...x"
                                                   << "..."
                                                   << "uznáno: mezery na začátku a na konci";
    // A substituted letter is marked at the same index, 1, on both sides.
    QTest::newRow("wrong letter") << "hause"
                                  << "house"
                                  << ""
                                  << ".x..."
                                  << ".x..."
                                  << "";
    // "hose" lacks the "u" of "house". Only the expected side is marked, at index 2, and the typed
    // side is all dots.
    QTest::newRow("left-out letter") << "hose"
                                     << "house"
                                     << ""
                                     << "...."
                                     << "..x.."
                                     << "";
    // The doubled "u" at typed index 3 is marked only on the typed side. The expected side stays
    // all dots.
    QTest::newRow("extra letter") << "houuse"
                                  << "house"
                                  << ""
                                  << "...x.."
                                  << "....."
                                  << "";
    // "p" is on, but "k" and "C" differ in more than case. Check rejects the answer, so the
    // tolerance text is empty while index 0 is still marked.
    QTest::newRow("wrong although a tolerance is on") << "kat"
                                                      << "Cat"
                                                      << "p"
                                                      << "x.."
                                                      << "x.."
                                                      << "";
    // No characters pair up, so every character on both sides is marked.
    QTest::newRow("nothing typed alike") << "xyz"
                                         << "dog"
                                         << ""
                                         << "xxx"
                                         << "xxx"
                                         << "";
    // Lengths of 10000 and 3 share nothing, and every character on both sides is marked.
    QTest::newRow("pasted page against a short answer") << Repeat(QStringLiteral("a"), 10000) << "dog"
                                                        << "" << Repeat(QStringLiteral("x"), 10000) << "xxx"
                                                        << "";
    // "abab…" (5000 characters) and "baba…" (2000) share letters at shifted positions. Every
    // character on both sides is still expected to be marked.
    QTest::newRow("two long texts are marked as a whole")
        << Repeat(QStringLiteral("ab"), 2500) << Repeat(QStringLiteral("ba"), 1000) << ""
        << Repeat(QStringLiteral("x"), 5000) << Repeat(QStringLiteral("x"), 2000) << "";
}

void tst_AnswerDifference::compare()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, tolerances);
    const TAnswerTolerances t = Tolerances(tolerances);
    // The verdict comes from TAnswerChecker::Check and is handed to Compare. Rows like "wrong
    // although a tolerance is on" rely on this to get an empty tolerance text.
    const bool correct = TAnswerChecker::Check(typed, expected, t).Correct;
    const TAnswerDifference d = TAnswerDifference::Compare(typed, expected, t, correct);
    // QTEST compares against the column of that name in the current row.
    QTEST(Marks(d.typedMarks), "typedMarks");
    QTEST(Marks(d.expectedMarks), "expectedMarks");
    QTEST(d.ToleranceText(), "toleranceText");
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so no widgets are needed.
QTEST_GUILESS_MAIN(tst_AnswerDifference)
#include "tst_answerdifference.moc"
