/*
 * Breaks a document into pages in two passes: Measure wraps every block through TTextMeasure into
 * lines for each column and a height in points, then Paginate walks the blocks in order with a
 * running y position. Paginate handles page breaks, chains of blocks that keep with the next,
 * repetition of a table's column titles on later pages and the cutting of rows taller than the
 * remaining room. The lines of each measured block are moved into its placed block, except for
 * header rows, whose lines are copied so they can be repeated. Column positions are the table's
 * parts times the page's width.
 */
#include "library/TPrintLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

QList<qreal> TPrintLayout::ColumnWidths(const TPrintTable& table) const
{
    QList<qreal> widths;
    widths.reserve(table.columns.size());
    // For example, a part of 0.35 on a 500-point width gives 175 points.
    for (qreal part : table.columns)
        widths << part * m_geometry.width;
    return widths;
}

QList<qreal> TPrintLayout::ColumnLefts(const TPrintTable& table) const
{
    QList<qreal> lefts;
    lefts.reserve(table.columns.size());
    qreal left = 0;
    // Each left edge is the sum of the widths before it; parts 0.07 and 0.93 on 500 points give
    // edges 0 and 35.
    for (qreal width : ColumnWidths(table)) {
        lefts << left;
        left += width;
    }
    return lefts;
}

qreal TPrintLayout::HeightOf(const TPrintBlock& block, int lineCount, qreal lineHeight) const
{
    // Only rows get padding, above and below; the write space is added for every kind, and a line
    // count of 0 yields just this frame, which the cutting in Paginate uses.
    const qreal padding = block.kind == TPrintBlock::Kind::Row ? 2 * m_geometry.cellPadding : 0;
    return lineCount * lineHeight + padding + block.writeSpace;
}

TPrintLayout::TMeasured TPrintLayout::Measure(const TPrintDocument& document, const TPrintBlock& block) const
{
    TMeasured measured;
    measured.lineHeight = m_measure.LineHeight(block.style);
    if (block.kind == TPrintBlock::Kind::Row) {
        // A row whose table index is out of range gets no widths, so all its cells are dropped and
        // it measures as a single line.
        const bool known = block.table >= 0 && block.table < document.tables.size();
        const QList<qreal> widths = known ? ColumnWidths(document.tables.at(block.table)) : QList<qreal>{};
        for (qsizetype c = 0; c < block.cells.size(); ++c) {
            // A cell beyond the table's columns has no room on paper: it is left out, never drawn over another.
            if (c >= widths.size())
                break;
            // The room is at least 1 point, so a column narrower than its padding still wraps
            // instead of passing Wrap a width of zero or less.
            const qreal room = std::max<qreal>(1, widths.at(c) - 2 * m_geometry.cellPadding);
            measured.lines << m_measure.Wrap(block.cells.at(c), room, block.style);
        }
    } else if (block.kind == TPrintBlock::Kind::Text) {
        // A text block uses only its first cell; with no cells at all it wraps an empty string.
        measured.lines << m_measure.Wrap(block.cells.value(0), std::max<qreal>(1, m_geometry.width), block.style);
    }
    for (const QStringList& cell : measured.lines)
        measured.lineCount = std::max(measured.lineCount, int(cell.size()));
    // A page break keeps a line count of 0, so its height is just its write space.
    if (block.kind != TPrintBlock::Kind::PageBreak)
        measured.lineCount = std::max(measured.lineCount, 1);
    // For example, a body row whose cells wrap to 1 and 3 lines, with a 12-point line height and
    // 3-point padding, is 3 × 12 + 6 = 42 points high.
    measured.height = HeightOf(block, measured.lineCount, measured.lineHeight);
    return measured;
}

QList<TPrintPage> TPrintLayout::Paginate(const TPrintDocument& document) const
{
    const QList<TPrintBlock>& blocks = document.blocks;
    const qsizetype count = blocks.size();
    QList<TMeasured> measured;
    measured.reserve(count);
    for (const TPrintBlock& block : blocks)
        measured << Measure(document, block);

    const qreal pageHeight = m_geometry.height;
    // Pagination starts with one page, so an empty document still returns one empty page.
    QList<TPrintPage> pages(1);
    qreal y = 0;
    bool fresh = true; // the page holds nothing yet but a table's repeated titles
    int header = -1;   // the column titles of the table under way

    const auto newPage = [&] {
        pages.append(TPrintPage{});
        y = 0;
        fresh = true;
    };
    // Titles are repeated only above a body row while a table is under way; they are placed as
    // continued and leave fresh set, so the row below them loses its gap.
    const auto repeatHeader = [&](const TPrintBlock& block) {
        if (block.kind != TPrintBlock::Kind::Row || block.header || header < 0)
            return;
        const TMeasured& titles = measured.at(header);
        pages.last().blocks.append({header, y, titles.height, titles.lines, true});
        y += titles.height;
    };

    for (qsizetype i = 0; i < count; ++i) {
        const TPrintBlock& block = blocks.at(i);
        if (block.kind == TPrintBlock::Kind::PageBreak) {
            // A break on a page that is still empty adds no blank page, and the table under way
            // ends so its titles are not repeated after the break.
            if (!pages.last().blocks.isEmpty())
                newPage();
            header = -1;
            continue;
        }
        // A title row starts a table; a text block, or a row of a different table, ends it.
        if (block.kind == TPrintBlock::Kind::Row && block.header)
            header = int(i);
        else if (block.kind == TPrintBlock::Kind::Text ||
                 (header >= 0 && blocks.at(header).table != block.table))
            header = -1;

        TMeasured& m = measured[i];
        qreal gap = fresh ? 0 : block.spaceBefore;
        // What must stand on this page together: the block and, for a heading, what it keeps with.
        qreal need = gap + m.height;
        // The chain goes on while each block keeps with the next and stops before a page break; a
        // heading, then a title row, then the first body row are thus measured together, since
        // both the heading and the titles keep with the next block.
        for (qsizetype j = i; j + 1 < count && blocks.at(j).keepWithNext; ++j) {
            const TPrintBlock& next = blocks.at(j + 1);
            if (next.kind == TPrintBlock::Kind::PageBreak)
                break;
            need += next.spaceBefore + measured.at(j + 1).height;
        }
        // The move happens only on a page that already holds something, so a chain taller than a
        // whole page starts at the top of a new page instead of moving on forever.
        if (!fresh && y + need > pageHeight) {
            newPage();
            gap = 0;
            repeatHeader(block);
        }

        // A single-line block cannot be cut, so it is placed whole even when it runs past the
        // page's foot.
        if (y + gap + m.height <= pageHeight || m.lineCount <= 1) {
            // A table's titles are kept for the pages it goes on to; the lines of any other block are handed on.
            pages.last().blocks.append(
                {int(i), y + gap, m.height, block.header ? m.lines : std::move(m.lines), false});
            y += gap + m.height;
            fresh = false;
            continue;
        }
        // Taller than what a page has room for: cut between lines, the rest on the pages after.
        const qreal frame = HeightOf(block, 0, m.lineHeight);
        int from = 0;
        while (from < m.lineCount) {
            const qreal room = pageHeight - y - gap - frame;
            // The lines that fit in the room, for example 100 points at 12 points a line give 8; a
            // zero line height takes every line that is left.
            int take = m.lineHeight > 0 ? int(std::floor(room / m.lineHeight)) : m.lineCount;
            // At least one line is taken each time, so the loop always advances even when the room
            // is negative.
            take = std::clamp(take, 1, m.lineCount - from);
            QList<QStringList> part;
            for (const QStringList& cell : std::as_const(m.lines))
                part << cell.mid(from, take);
            const bool last = from + take == m.lineCount;
            // Only the last part keeps the write space, which is how the renderer knows where to
            // draw the line to write on.
            const qreal height = HeightOf(block, take, m.lineHeight) - (last ? 0 : block.writeSpace);
            pages.last().blocks.append({int(i), y + gap, height, part, from > 0});
            y += gap + height;
            fresh = false;
            from += take;
            if (!last) {
                newPage();
                gap = 0;
                repeatHeader(block);
            }
        }
        // Every part above was copied from the measured lines, so these lines are dropped only
        // once the whole row is placed.
        m.lines.clear();
    }
    return pages;
}
