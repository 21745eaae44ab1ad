/*
 * Builds the expected bytes of an exported file and fills a test folder with an answer log big
 * enough that every list of the statistics window spans more than one batch of grid rows. Cp1250
 * needs no folder. MakeLargeLog adds the users first, then every book, chapter, expression and
 * answer inside one store transaction. It returns the ids the tests look up afterwards.
 */
#include "TStatsTestKit.h"

#include "export/TWindows1250.h"

namespace StatsTestKit {

QByteArray Cp1250(const QString& text)
{
    // Line ends are written as bare line feeds and widened before encoding: "a\nb" becomes
    // "a\r\nb", matching the CR LF the export writes.
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return TWindows1250::Encode(crlf);
}

} // namespace StatsTestKit

namespace StatsTestKit {

TLargeLog MakeLargeLog(TTestFolder& f)
{
    TLargeLog l;
    l.eva = f.AddUser(QStringLiteral("Eva"));
    l.petr = f.AddUser(QStringLiteral("Petr"));
    // Every book, chapter, expression and answer row is added inside this one store transaction.
    f.Store().Transaction([&] {
        l.book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = l.eva});
        const int barvy = f.AddChapter({.creator = l.eva, .book = l.book, .name = QStringLiteral("Barvy")});
        l.chapter = f.AddChapter({.creator = l.eva, .book = l.book, .name = QStringLiteral("Slovíčka")});
        // The number is zero-padded to three digits, so i = 7 gives "otázka 007" and "odpověď
        // 007". The expressions of the other chapter start at 1000.
        const auto add = [&](int chapter, int i) {
            return f.AddExpression({.creator = l.eva,
                                    .book = l.book,
                                    .chapter = chapter,
                                    .question = QStringLiteral("otázka %1").arg(i, 3, 10, QLatin1Char('0')),
                                    .answer = QStringLiteral("odpověď %1").arg(i, 3, 10, QLatin1Char('0'))});
        };
        for (int i = 0; i < TLargeLog::kSlovicka; ++i) {
            const int expression = add(l.chapter, i);
            // Only the first expression gets kFirstAnswers answers. a % 32 == 0 holds for a = 0,
            // 32, …, 608, which gives 20 right answers (kFirstCorrect). a % 300 spreads those
            // answers over 300 consecutive days.
            if (i == 0) {
                l.first = expression;
                for (int a = 0; a < TLargeLog::kFirstAnswers; ++a)
                    f.AddLogRow({.user = l.eva,
                                 .creator = l.eva,
                                 .expression = expression,
                                 .date = QDate(2024, 1, 1).addDays(a % 300),
                                 .correct = a % 32 == 0});
            } else {
                // The other 649 expressions get one right answer each, spread over 30 days.
                f.AddLogRow({.user = l.eva,
                             .creator = l.eva,
                             .expression = expression,
                             .date = QDate(2024, 6, 1).addDays(i % 30),
                             .correct = true});
            }
        }
        for (int i = 0; i < TLargeLog::kBarvy; ++i)
            f.AddLogRow({.user = l.eva,
                         .creator = l.eva,
                         .expression = add(barvy, 1000 + i),
                         .date = QDate(2024, 7, 1),
                         .correct = true});
        // The second user's book is shared (globalView) and holds one expression. The learner
        // answered it wrong, so the log holds an answer whose creator is not the learner.
        l.foreignBook = f.AddBook({.title = QStringLiteral("Němčina"), .owner = l.petr, .globalView = true});
        const int hund = f.AddExpression(
            {.creator = l.petr,
             .book = l.foreignBook,
             .chapter =
                 f.AddChapter({.creator = l.petr, .book = l.foreignBook, .name = QStringLiteral("Kapitel")}),
             .question = QStringLiteral("pes"),
             .answer = QStringLiteral("Hund")});
        f.AddLogRow({.user = l.eva,
                     .creator = l.petr,
                     .expression = hund,
                     .date = QDate(2024, 8, 1),
                     .correct = false});
    });
    return l;
}

} // namespace StatsTestKit
