// Pages of the printed word lists and test sheets: wrapping, rows kept whole, headings kept with what follows,
// column titles repeated, and the draw of a test sheet by its number.
#include "library/TPrintDocuments.h"
#include "library/TPrintLayout.h"

#include <QSet>
#include <QTest>

namespace {

// Every character one unit wide; a line of text ten units high (a title twenty).
class TFixedMeasure : public TTextMeasure
{
public:
    // Titles are twenty high and every other style ten, so in pages_data a header and five rows
    // make exactly 60.
    qreal LineHeight(TPrintStyle style) const override { return style == TPrintStyle::Title ? 20 : 10; }

    // Greedy word wrap at width characters. A word longer than a line is cut into pieces of that
    // length, and its last piece starts the next line. Each paragraph ends with its current line
    // even when that line is empty, so an empty text yields one empty line.
    QStringList Wrap(const QString& text, qreal width, TPrintStyle) const override
    {
        // The room is at least one character: at zero, word.mid(0) would return the whole word and
        // the cutting loop below would never end.
        const int room = std::max(1, int(width));
        QStringList lines;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // A word joins the line only if the line, a space and the word fit. For example,
                // with room 8, "dva" plus " tři" makes 7 and is kept.
                if (!line.isEmpty() && line.size() + 1 + word.size() <= room) {
                    line += QLatin1Char(' ') + word;
                    continue;
                }
                if (!line.isEmpty())
                    lines << line;
                // Full-width pieces go out as lines of their own, and the remainder, possibly
                // empty, is carried on as the current line.
                while (word.size() > room) {
                    lines << word.left(room);
                    word = word.mid(room);
                }
                line = word;
            }
            lines << line;
        }
        return lines;
    }
};

// A document and a name for each of its blocks, so that pages read as "T H a b | H* c".
struct TDoc
{
    // Blocks in document order; TPlacedBlock::block indexes into this list and into names alike.
    TPrintDocument document;
    // One name per block, kept in step with document.blocks by Add, so Signature can look a placed
    // block up by its index.
    QStringList names;

    // Table 0 has two columns, each half of kWidth, so every row cell wraps at 20 characters.
    TDoc() { document.tables << TPrintTable{{0.5, 0.5}}; }

    // A title keeps with what follows, so it never ends a page that has more after it.
    TDoc& Title(const QString& name)
    {
        TPrintBlock block;
        block.style = TPrintStyle::Title;
        block.cells = {name};
        block.keepWithNext = true;
        return Add(name, block);
    }
    // The gap becomes spaceBefore, the room left above the heading.
    TDoc& Heading(const QString& name, qreal gap = 0)
    {
        TPrintBlock block;
        block.style = TPrintStyle::Heading;
        block.cells = {name};
        block.keepWithNext = true;
        block.spaceBefore = gap;
        return Add(name, block);
    }
    // A column-title row with both cells set to its name. When it reappears on a later page it is
    // placed as continued and shows up as "H*".
    TDoc& Header(const QString& name)
    {
        TPrintBlock block;
        block.kind = TPrintBlock::Kind::Row;
        block.table = 0;
        block.header = true;
        block.keepWithNext = true;
        block.cells = {name, name};
        return Add(name, block);
    }
    // A row whose first cell wraps to the given number of lines (columns are 20 wide, the text 2 a line).
    TDoc& Row(const QString& name, int lines = 1, qreal writeSpace = 0)
    {
        // Each word is 20 x's, exactly one column line, so n words wrap to n lines. The second
        // cell holds the name and takes one line.
        TPrintBlock block;
        block.kind = TPrintBlock::Kind::Row;
        block.table = 0;
        QStringList words;
        for (int i = 0; i < lines; ++i)
            words << QString(20, QLatin1Char('x'));
        block.cells = {words.join(QLatin1Char(' ')), name};
        block.writeSpace = writeSpace;
        return Add(name, block);
    }
    // Names run prefix1 to prefixN, for example r1 to r12.
    TDoc& Rows(const QString& prefix, int count)
    {
        for (int i = 1; i <= count; ++i)
            Row(prefix + QString::number(i));
        return *this;
    }
    // A page break block is named "|" so that it still has an entry in names.
    TDoc& Break()
    {
        TPrintBlock block;
        block.kind = TPrintBlock::Kind::PageBreak;
        return Add(QStringLiteral("|"), block);
    }
    TDoc& Add(const QString& name, const TPrintBlock& block)
    {
        names << name;
        document.blocks << block;
        return *this;
    }
};

// Pages are joined by " | ", and a block placed as continued gets a "*" after its name.
QString Signature(const TDoc& doc, const QList<TPrintPage>& pages)
{
    QStringList out;
    for (const TPrintPage& page : pages) {
        QStringList names;
        for (const TPlacedBlock& placed : page.blocks)
            names << doc.names.at(placed.block) + (placed.continued ? QStringLiteral("*") : QString());
        out << names.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(" | "));
}

// The page width used by every case in pages, which makes each table column 20 wide.
constexpr qreal kWidth = 40;

} // namespace

// Registered so that a TDoc can be a QTest data column and be fetched by value.
Q_DECLARE_METATYPE(TDoc)

class tst_PrintLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pages_data();
    void pages();
    void longCellsWrap();
    void sheetDraw_data();
    void sheetDraw();
    void sheetCandidates();
    void answerKeyMatchesQuestions();
};

void tst_PrintLayout::pages_data()
{
    QTest::addColumn<TDoc>("doc");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<QString>("pages");

    // A header plus five rows is 10 + 50 = 60, a full page, so r6 opens the next page under a
    // repeated header.
    QTest::newRow("rows fill the pages, the column titles repeated")
        << TDoc().Header(QStringLiteral("H")).Rows(QStringLiteral("r"), 12) << qreal(60)
        << QStringLiteral("H r1 r2 r3 r4 r5 | H* r6 r7 r8 r9 r10 | H* r11 r12");
    // H and r1 to r3 take 40. big is 30 high, and 70 exceeds 60, so big moves whole to the next
    // page.
    QTest::newRow("a row that does not fit whole goes to the next page")
        << TDoc().Header(QStringLiteral("H")).Rows(QStringLiteral("r"), 3).Row(QStringLiteral("big"), 3)
        << qreal(60) << QStringLiteral("H r1 r2 r3 | H* big");
    // T 20, H1 10 and a1, a2 make 50. K2 with its gap takes 15 (65), H2 10 (75), and b1 would
    // reach 85, so K2 leaves with H2 and b1.
    QTest::newRow("a heading at the foot moves on with the titles and the first row")
        << TDoc()
               .Title(QStringLiteral("T"))
               .Header(QStringLiteral("H1"))
               .Rows(QStringLiteral("a"), 2)
               .Heading(QStringLiteral("K2"), 5)
               .Header(QStringLiteral("H2"))
               .Rows(QStringLiteral("b"), 2)
        << qreal(75) << QStringLiteral("T H1 a1 a2 | K2 H2 b1 b2");
    // H1, a1 and a2 make 30. K2, H2 and b1 bring it to exactly 60, so the heading stays and only
    // b2 and b3 move on.
    QTest::newRow("a heading with room for itself, the titles and one row stays")
        << TDoc()
               .Header(QStringLiteral("H1"))
               .Rows(QStringLiteral("a"), 2)
               .Heading(QStringLiteral("K2"))
               .Header(QStringLiteral("H2"))
               .Rows(QStringLiteral("b"), 3)
        << qreal(60) << QStringLiteral("H1 a1 a2 K2 H2 b1 | H2* b2 b3");
    // H1 and five rows fill 60. The headings that follow belong to no table, so H1 is not repeated
    // before them.
    QTest::newRow("a heading opens no table: no titles repeated before it")
        << TDoc().Header(QStringLiteral("H1")).Rows(QStringLiteral("a"), 5).Heading(QStringLiteral("K2")).Heading(
               QStringLiteral("K3"))
        << qreal(60) << QStringLiteral("H1 a1 a2 a3 a4 a5 | K2 K3");
    // huge is 120 high. After H and r1 it starts its own page: 5 lines under H*, then 5 more, then
    // the last 2, for four pages in all.
    QTest::newRow("a row taller than a page starts a page and is cut between its lines")
        << TDoc().Header(QStringLiteral("H")).Row(QStringLiteral("r1")).Row(QStringLiteral("huge"), 12)
        << qreal(60) << QStringLiteral("H r1 | H* huge | H* huge* | H* huge*");
    QTest::newRow("a page break starts a page; none before the first block")
        << TDoc().Break().Title(QStringLiteral("T")).Row(QStringLiteral("r1")).Break().Break().Title(
               QStringLiteral("K")).Row(QStringLiteral("r2"))
        << qreal(100) << QStringLiteral("T r1 | K r2");
    // Each question takes 10 of text plus 15 of writing room, 25 in all. Two make 50, and a third
    // would reach 75, past 60.
    QTest::newRow("room to write under each question")
        << TDoc().Row(QStringLiteral("q1"), 1, 15).Row(QStringLiteral("q2"), 1, 15).Row(QStringLiteral("q3"), 1, 15)
        << qreal(60) << QStringLiteral("q1 q2 | q3");
}

void tst_PrintLayout::pages()
{
    QFETCH(TDoc, doc);
    QFETCH(qreal, height);
    QFETCH(QString, pages);
    const TFixedMeasure measure;
    // The third value is 0 here, so cells wrap at the full column width, matching the Wrap calls
    // made below.
    const TPageGeometry geometry{kWidth, height, 0};
    const QList<TPrintPage> laid = TPrintLayout(measure, geometry).Paginate(doc.document);
    QCOMPARE(Signature(doc, laid), pages);

    // Whatever the document: blocks stand in order without overlapping within the page, and every line of every
    // block is printed once, in its order.
    QList<QList<QStringList>> printed(doc.document.blocks.size());
    for (const TPrintPage& page : laid) {
        qreal bottom = 0;
        for (const TPlacedBlock& placed : page.blocks) {
            // The tolerance absorbs floating-point rounding of summed heights.
            QVERIFY2(placed.y >= bottom - 1e-9, qPrintable(doc.names.at(placed.block)));
            bottom = placed.y + placed.height;
            QVERIFY2(bottom <= height + 1e-9, qPrintable(doc.names.at(placed.block)));
            const TPrintBlock& block = doc.document.blocks.at(placed.block);
            // Repeated titles are checked against the header wrapped anew and left out of the
            // once-only tally.
            if (placed.continued && block.header) {
                // The titles repeated are the titles themselves.
                QList<QStringList> titles;
                for (const QString& cell : block.cells)
                    titles << measure.Wrap(cell, kWidth / 2, block.style);
                QCOMPARE(placed.lines, titles);
                continue;
            }
            // Lines are gathered per block and per cell across pages, so a row cut over several
            // pages can be rebuilt.
            QList<QStringList>& lines = printed[placed.block];
            lines.resize(placed.lines.size());
            for (qsizetype c = 0; c < placed.lines.size(); ++c)
                lines[c] << placed.lines.at(c);
        }
        // A heading never closes a page that has more after it.
        if (&page != &laid.last())
            QVERIFY(!doc.document.blocks.at(page.blocks.last().block).keepWithNext);
    }
    // Each non-break block's gathered lines must equal its cells wrapped whole: rows at column
    // width, other blocks at the full page width.
    for (qsizetype b = 0; b < doc.document.blocks.size(); ++b) {
        const TPrintBlock& block = doc.document.blocks.at(b);
        if (block.kind == TPrintBlock::Kind::PageBreak)
            continue;
        QList<QStringList> whole;
        for (const QString& cell : block.cells)
            whole << measure.Wrap(cell, block.kind == TPrintBlock::Kind::Row ? kWidth / 2 : kWidth, block.style);
        QCOMPARE(printed.at(b), whole);
    }
}

void tst_PrintLayout::longCellsWrap()
{
    TPrintDocument document;
    // The columns are 10 and 30 wide out of 40. The geometry's third value here is 1, against 0 in
    // pages.
    document.tables << TPrintTable{{0.25, 0.75}};
    TPrintBlock row;
    row.kind = TPrintBlock::Kind::Row;
    row.table = 0;
    row.cells = {QStringLiteral("jedna dva tři čtyři"), QStringLiteral("krátká")};
    document.blocks << row;
    const TFixedMeasure measure;
    const QList<TPrintPage> pages = TPrintLayout(measure, {40, 100, 1}).Paginate(document);
    QCOMPARE(pages.size(), 1);
    const TPlacedBlock& placed = pages.first().blocks.first();
    // Ten units of column less a unit of room on each side: eight characters a line.
    QCOMPARE(placed.lines.at(0), (QStringList{QStringLiteral("jedna"), QStringLiteral("dva tři"),
                                              QStringLiteral("čtyři")}));
    QCOMPARE(placed.lines.at(1), QStringList{QStringLiteral("krátká")});
    // Three lines of the taller cell make 30, plus 2, twice the geometry's third value.
    QCOMPARE(placed.height, qreal(3 * 10 + 2));
}

// expected is the smaller of candidates and count, and zero whenever either is zero.
void tst_PrintLayout::sheetDraw_data()
{
    QTest::addColumn<int>("candidates");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("twenty of a hundred") << 100 << 20 << 20;
    QTest::newRow("all of them") << 30 << 30 << 30;
    QTest::newRow("more than there are") << 5 << 20 << 5;
    QTest::newRow("none asked") << 10 << 0 << 0;
    QTest::newRow("no candidates") << 0 << 20 << 0;
}

void tst_PrintLayout::sheetDraw()
{
    QFETCH(int, candidates);
    QFETCH(int, count);
    QFETCH(int, expected);
    QVector<TSheetItem> items;
    for (int i = 0; i < candidates; ++i)
        items.push_back({QStringLiteral("q%1").arg(i), QStringLiteral("a%1").arg(i)});

    // The third argument is the sheet's number, which decides the draw.
    const QVector<TSheetItem> drawn = TPrintDocuments::DrawSheet(items, count, 4711);
    QCOMPARE(drawn.size(), expected);
    QSet<QString> seen;
    for (const TSheetItem& item : drawn) {
        // No candidate is drawn twice.
        QVERIFY2(!seen.contains(item.shown), qPrintable(item.shown));
        seen.insert(item.shown);
        // Each drawn item keeps its own answer: shown qN pairs with expected aN.
        QCOMPARE(item.expected, QStringLiteral("a") + item.shown.mid(1));
    }
    // The same number draws the same sheet; another number another one.
    const QVector<TSheetItem> again = TPrintDocuments::DrawSheet(items, count, 4711);
    const auto shown = [](const QVector<TSheetItem>& sheet) {
        QStringList texts;
        for (const TSheetItem& item : sheet)
            texts << item.shown;
        return texts;
    };
    QCOMPARE(shown(again), shown(drawn));
    // The check that another number gives another sheet is made only with five or more items
    // drawn, since small sheets could come out the same by chance.
    if (expected >= 5)
        QVERIFY(shown(TPrintDocuments::DrawSheet(items, count, 4712)) != shown(drawn));
}

void tst_PrintLayout::sheetCandidates()
{
    // Chapter A holds an entry with an empty first text, and chapter B one whose second text is
    // only spaces.
    const QVector<TPrintChapter> chapters{
        {QStringLiteral("A"),
         {{QStringLiteral("pes"), QStringLiteral("dog"), {}}, {QString(), QStringLiteral("picture"), {}}}},
        {QStringLiteral("B"), {{QStringLiteral("kočka"), QStringLiteral("  "), {}}}},
    };
    const auto texts = [](const QVector<TSheetItem>& items) {
        QStringList out;
        for (const TSheetItem& item : items)
            out << item.shown + QLatin1Char('>') + item.expected;
        return out;
    };
    // Only what has a text to show is asked.
    QCOMPARE(texts(TPrintDocuments::SheetCandidates(chapters, false)),
             (QStringList{QStringLiteral("pes>dog"), QStringLiteral("kočka>  ")}));
    // Reversed, the second text is shown. The empty-first entry is now asked with an empty answer,
    // while kočka drops out because a text of spaces counts as nothing to show.
    QCOMPARE(texts(TPrintDocuments::SheetCandidates(chapters, true)),
             (QStringList{QStringLiteral("dog>pes"), QStringLiteral("picture>")}));
}

void tst_PrintLayout::answerKeyMatchesQuestions()
{
    TBookRow book;
    book.nazevKniha = QStringLiteral("Ruština");
    book.nazevOtazka = QStringLiteral("Česky");
    book.nazevOdpoved = QStringLiteral("Rusky");
    const QVector<TSheetItem> items{{QStringLiteral("pes"), QStringLiteral("собака")},
                                    {QStringLiteral("kočka"), QStringLiteral("кошка")}};
    // The sheet's number, 12, is expected again in the footer.
    const TPrintDocument sheet =
        TPrintDocuments::TestSheet(book, {QStringLiteral("Zvířata")}, items, false, 12, QStringLiteral("1.2.2027"));
    QStringList questions;
    QStringList key;
    // Set at the first page break and never cleared, so every row after it counts as part of the
    // key.
    bool afterBreak = false;
    for (const TPrintBlock& block : sheet.blocks) {
        if (block.kind == TPrintBlock::Kind::PageBreak)
            afterBreak = true;
        // Column-title rows and non-row blocks are neither questions nor key entries.
        if (block.kind != TPrintBlock::Kind::Row || block.header)
            continue;
        if (!afterBreak) {
            // Every question row leaves room to write.
            QVERIFY(block.writeSpace > 0);
            questions << block.cells.join(QLatin1Char(' '));
        } else {
            key << block.cells.join(QLatin1Char(' '));
        }
    }
    // Questions are numbered from 1 and show only the asked text. The key repeats the same number
    // and question, followed by the answer.
    QCOMPARE(questions, (QStringList{QStringLiteral("1. pes"), QStringLiteral("2. kočka")}));
    QCOMPARE(key, (QStringList{QStringLiteral("1. pes собака"), QStringLiteral("2. kočka кошка")}));
    QCOMPARE(sheet.footerCentre, QStringLiteral("Testový list č. 12"));
}

// Runs the tests without creating an application object; the layout needs only the measure and the
// geometry.
QTEST_APPLESS_MAIN(tst_PrintLayout)
#include "tst_printlayout.moc"
