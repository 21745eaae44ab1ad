/*
 * Builds the two paper documents, word lists and test sheets, as flat lists of blocks plus the
 * column parts of their tables, which TPrintLayout later breaks into pages. WordList uses a single
 * table, index 0, whose columns follow the chosen fields. TestSheet uses table 0 (number and shown
 * text) for the questions and table 1 (number, shown, expected) for the answer key after a page
 * break. Callers feed SheetCandidates into DrawSheet and pass the drawn items to TestSheet, so the
 * same sheet number repeats the same questions.
 */
#include "library/TPrintDocuments.h"

#include "platform/TRandom.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace TPrintDocuments {

namespace {

constexpr qreal kHeadingGap = 14;
constexpr qreal kTitleGap = 4;
constexpr qreal kWriteSpace = 22;
constexpr qreal kNumberColumn = 0.07;

// Text blocks keep with the next block by default, so titles and headings pull what follows onto
// their page; only the empty-chapter note passes false.
TPrintBlock Text(TPrintStyle style, const QString& text, qreal spaceBefore = 0, bool keepWithNext = true)
{
    TPrintBlock block;
    block.kind = TPrintBlock::Kind::Text;
    block.style = style;
    block.cells = {text};
    block.spaceBefore = spaceBefore;
    block.keepWithNext = keepWithNext;
    return block;
}

// Header rows keep with the next block, so column titles never end a page without a first row
// under them; body rows never keep.
TPrintBlock Row(int table, QStringList cells, bool header = false)
{
    TPrintBlock block;
    block.kind = TPrintBlock::Kind::Row;
    block.style = header ? TPrintStyle::Header : TPrintStyle::Body;
    block.table = table;
    block.cells = std::move(cells);
    block.header = header;
    block.keepWithNext = header;
    return block;
}

// Turns a zero-based index into a printed label, for example index 0 gives "1.".
QString Numbered(qsizetype index)
{
    return QString::number(index + 1) + QLatin1Char('.');
}

QString SheetName(int sheetNumber)
{
    return QStringLiteral("Testový list č. %1").arg(sheetNumber);
}

} // namespace

// Uses the book's own label for the shown side (the answer field when swapped) and falls back to a
// fixed default label when that field is empty.
QString ShownName(const TBookRow& book, bool swapped)
{
    const QString& name = swapped ? book.nazevOdpoved : book.nazevOtazka;
    return !name.isEmpty() ? name : swapped ? QStringLiteral("Odpověď") : QStringLiteral("Otázka");
}

QString ExpectedName(const TBookRow& book, bool swapped)
{
    // The expected side is always the other one, so swapped and unswapped just trade the two
    // labels.
    return ShownName(book, !swapped);
}

TPrintDocument WordList(const TBookRow& book, const QVector<TPrintChapter>& chapters, TWordListColumns columns,
                        const QString& date)
{
    TPrintDocument document;
    QStringList titles;
    // The titles are collected in the order question, answer, note, and each row's cells below are
    // added in the same order so cells line up with their titles.
    if (columns.question)
        titles << ShownName(book, false);
    if (columns.answer)
        titles << ShownName(book, true);
    if (columns.note)
        titles << QStringLiteral("Poznámka");
    // The note takes a little less than the texts asked about.
    TPrintTable table;
    const qsizetype count = titles.size();
    // With three columns the parts are 0.35, 0.35 and 0.30, adding up to 1; with two each takes
    // 0.5 and a single column takes the whole width.
    for (qsizetype c = 0; c < count; ++c)
        table.columns << (count == 3 ? (c == 2 ? 0.30 : 0.35) : 1.0 / qreal(count));
    document.tables << table;

    document.blocks << Text(TPrintStyle::Title, book.nazevKniha);
    QString subtitle = QStringLiteral("Seznam výrazů");
    // The subject is added to the subtitle only when the book has one.
    if (!book.predmet.isEmpty())
        subtitle += QStringLiteral(" – předmět: ") + book.predmet;
    document.blocks << Text(TPrintStyle::Subtitle, subtitle, kTitleGap);
    for (const TPrintChapter& chapter : chapters) {
        document.blocks << Text(TPrintStyle::Heading, chapter.name, kHeadingGap);
        // An empty chapter gets a short note instead of a table; it does not keep with the next
        // block, so the next chapter's heading is free to move to another page.
        if (chapter.expressions.isEmpty()) {
            document.blocks << Text(TPrintStyle::Small, QStringLiteral("Kapitola neobsahuje žádné výrazy."), 2,
                                    false);
            continue;
        }
        // Every chapter repeats the column titles and all chapters share table 0, so Paginate
        // treats each title row as the start of a new table.
        document.blocks << Row(0, titles, true);
        for (const TPrintExpression& expression : chapter.expressions) {
            QStringList cells;
            cells.reserve(count);
            if (columns.question)
                cells << expression.question;
            if (columns.answer)
                cells << expression.answer;
            if (columns.note)
                cells << expression.note;
            document.blocks << Row(0, std::move(cells));
        }
    }
    document.footerLeft = date;
    document.footerCentre = book.nazevKniha;
    return document;
}

QVector<TSheetItem> SheetCandidates(const QVector<TPrintChapter>& chapters, bool swapped)
{
    QVector<TSheetItem> candidates;
    for (const TPrintChapter& chapter : chapters) {
        for (const TPrintExpression& expression : chapter.expressions) {
            const QString& shown = swapped ? expression.answer : expression.question;
            if (shown.trimmed().isEmpty())
                continue;
            // Stored as shown and expected, so the sheet and its key need not know whether the
            // book was swapped.
            candidates.push_back({shown, swapped ? expression.question : expression.answer});
        }
    }
    return candidates;
}

QVector<TSheetItem> DrawSheet(const QVector<TSheetItem>& candidates, int count, quint32 sheetNumber)
{
    QVector<int> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    // A negative count draws nothing, and a count above the number of candidates draws them all.
    const int take = std::clamp(count, 0, int(order.size()));
    // The first take places of a shuffle: each drawn from those not drawn yet.
    TRandom random(sheetNumber);
    // Place i is swapped with a place from i onward, so after take steps the first take places
    // hold distinct indices; with 5 candidates and count 2, place 0 is chosen from 0 to 4 and
    // place 1 from 1 to 4.
    for (int i = 0; i < take; ++i)
        std::swap(order[i], order[i + random.Bounded(int(order.size()) - i)]);
    QVector<TSheetItem> drawn;
    drawn.reserve(take);
    for (int i = 0; i < take; ++i)
        drawn.push_back(candidates.at(order.at(i)));
    return drawn;
}

TPrintDocument TestSheet(const TBookRow& book, const QStringList& chapterNames, const QVector<TSheetItem>& items,
                         bool swapped, int sheetNumber, const QString& date)
{
    TPrintDocument document;
    // Table 0 has two columns, the number column (0.07) and the rest (0.93).
    document.tables << TPrintTable{{kNumberColumn, 1 - kNumberColumn}};
    const qreal half = (1 - kNumberColumn) / 2;
    // Table 1 splits the remaining width in two, so its parts are 0.07, 0.465 and 0.465.
    document.tables << TPrintTable{{kNumberColumn, half, half}};

    document.blocks << Text(TPrintStyle::Title, book.nazevKniha);
    document.blocks << Text(TPrintStyle::Subtitle, SheetName(sheetNumber), kTitleGap);
    document.blocks << Text(TPrintStyle::Small, QStringLiteral("Kapitoly: ") + chapterNames.join(QStringLiteral(", ")),
                            kTitleGap);
    // The name line is forty underscores followed by the date on the same line.
    document.blocks << Text(TPrintStyle::Body,
                            QStringLiteral("Jméno: ") + QString(40, QLatin1Char('_')) + QStringLiteral("   Datum: ") +
                                date,
                            kHeadingGap);
    document.blocks << Text(TPrintStyle::Small,
                            QStringLiteral("Ke každému výrazu napište: ") + ExpectedName(book, swapped) +
                                QLatin1Char('.'),
                            kHeadingGap);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Question rows have no title row, so Paginate never repeats anything above them; their
        // write space leaves room below each question and later carries the line to write on.
        TPrintBlock item = Row(0, {Numbered(i), items.at(i).shown});
        item.writeSpace = kWriteSpace;
        document.blocks << item;
    }

    // The break puts the answer key on a fresh page; Paginate adds no page when the current one is
    // still empty.
    TPrintBlock pageBreak;
    pageBreak.kind = TPrintBlock::Kind::PageBreak;
    document.blocks << pageBreak;
    document.blocks << Text(TPrintStyle::Title, QStringLiteral("Klíč správných odpovědí"));
    document.blocks << Text(TPrintStyle::Subtitle, SheetName(sheetNumber) + QStringLiteral(" – ") + book.nazevKniha,
                            kTitleGap);
    // The key's title row leaves the number column without a title.
    document.blocks << Row(1, {QString(), ShownName(book, swapped), ExpectedName(book, swapped)}, true);
    // Row takes no gap argument, so the gap above the key's titles is set on the block after it is
    // added.
    document.blocks.last().spaceBefore = kHeadingGap;
    for (qsizetype i = 0; i < items.size(); ++i)
        document.blocks << Row(1, {Numbered(i), items.at(i).shown, items.at(i).expected});

    document.footerLeft = date;
    // The footer's centre shows the sheet name rather than the book title, unlike the word list.
    document.footerCentre = SheetName(sheetNumber);
    return document;
}

} // namespace TPrintDocuments
