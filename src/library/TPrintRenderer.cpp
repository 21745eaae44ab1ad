/*
 * Prints a document on a paged device. TDeviceMeasure gives line heights and wrapping in points
 * from fonts bound to the device, and TPrintLayout paginates with a page space equal to the device
 * size less a footer band. TPainter then draws each placed block and a footer on every page.
 * Layout values are in points, and drawing multiplies them by the scale, the device's logical
 * vertical DPI divided by 72. Render returns the page count, or 0 when painting cannot start or a
 * new page fails.
 */
#include "library/TPrintRenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <vector>

namespace TPrintRenderer {

namespace {

// The number of styles relies on Small being the last enumerator; fonts and metrics are indexed by
// the style's value.
constexpr int kStyles = int(TPrintStyle::Small) + 1;
constexpr qreal kCellPadding = 3;

// A font with every letter the library may hold (Latin with the Czech accents, Cyrillic, Greek); the system
// stands in another when it is missing.
QFont FontOf(TPrintStyle style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    switch (style) {
    case TPrintStyle::Title:
        font.setPointSizeF(18);
        font.setBold(true);
        break;
    case TPrintStyle::Subtitle:
        font.setPointSizeF(12);
        break;
    case TPrintStyle::Heading:
        font.setPointSizeF(13);
        font.setBold(true);
        break;
    case TPrintStyle::Header:
        font.setPointSizeF(10);
        font.setBold(true);
        break;
    case TPrintStyle::Body:
        font.setPointSizeF(10);
        break;
    case TPrintStyle::Small:
        font.setPointSizeF(8.5);
        break;
    }
    return font;
}

// Measures with the device's fonts; the layout's unit is the point, the device's its own pixel.
class TDeviceMeasure : public TTextMeasure
{
public:
    // The scale turns points into device pixels; at 300 DPI a point is about 4.17 pixels.
    explicit TDeviceMeasure(QPaintDevice& device) : m_device(device), m_scale(device.logicalDpiY() / 72.0)
    {
        for (int s = 0; s < kStyles; ++s) {
            // The font is bound to the device, so its metrics match what the painter will draw.
            m_fonts[s] = QFont(FontOf(TPrintStyle(s)), &device);
            m_metrics.emplace_back(m_fonts[s], &device);
        }
    }

    qreal Scale() const { return m_scale; }
    const QFont& Font(TPrintStyle style) const { return m_fonts[int(style)]; }
    const QFontMetricsF& Metrics(TPrintStyle style) const { return m_metrics[int(style)]; }

    // The device's line spacing is divided back into points for the layout.
    qreal LineHeight(TPrintStyle style) const override { return Metrics(style).lineSpacing() / m_scale; }

    QStringList Wrap(const QString& text, qreal width, TPrintStyle style) const override
    {
        const qreal room = width * m_scale;
        const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
        // Most cells fit on one line: measured once, without laying the text out.
        if (!breaks && Metrics(style).horizontalAdvance(text) <= room)
            return {text};
        QString laid = text;
        // The CR LF pair is replaced first, so it becomes one line separator rather than two empty
        // lines.
        laid.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        laid.replace(QLatin1Char('\r'), QChar::LineSeparator);
        QTextLayout layout(laid, Font(style), &m_device);
        QTextOption option;
        // Breaking at words, or anywhere when a single word is wider, matches what TTextMeasure
        // promises.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            QString part = laid.mid(line.textStart(), line.textLength());
            // Trailing spaces and separators are trimmed, so each line holds only the text that is
            // drawn.
            while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
        // This keeps the rule that an empty text is one empty line.
        if (lines.isEmpty())
            lines << QString();
        return lines;
    }

private:
    QPaintDevice& m_device;
    qreal m_scale;
    std::array<QFont, kStyles> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
};

class TPainter
{
public:
    // The pens and the column edges are set up once; the edges stay in points and are scaled when
    // drawn.
    TPainter(const TPrintDocument& document, QPagedPaintDevice& device, const TDeviceMeasure& measure,
             const TPrintLayout& layout, TPageGeometry geometry)
        : m_document(document), m_device(device), m_measure(measure), m_geometry(geometry), m_k(measure.Scale())
    {
        m_rule.setColor(QColor(150, 150, 150));
        m_rule.setWidthF(0.5 * m_k);
        m_writeLine.setColor(Qt::black);
        m_writeLine.setWidthF(0.6 * m_k);
        for (const TPrintTable& table : document.tables)
            m_lefts << layout.ColumnLefts(table);
    }

    bool Begin() { return m_painter.begin(&m_device); }
    void End() { m_painter.end(); }

    void Page(const TPrintPage& page, int number, int count)
    {
        for (const TPlacedBlock& placed : page.blocks)
            Block(placed);
        Footer(number, count);
    }

private:
    void Block(const TPlacedBlock& placed)
    {
        const TPrintBlock& block = m_document.blocks.at(placed.block);
        const QFontMetricsF& metrics = m_measure.Metrics(block.style);
        const qreal lineHeight = metrics.lineSpacing();
        // Placed positions are in points and are scaled to pixels here; each line's baseline sits
        // one ascent below its top.
        const qreal top = placed.y * m_k;
        const qreal width = m_geometry.width * m_k;
        m_painter.setFont(m_measure.Font(block.style));
        if (block.kind == TPrintBlock::Kind::Text) {
            const QStringList lines = placed.lines.value(0);
            for (qsizetype i = 0; i < lines.size(); ++i)
                m_painter.drawText(QPointF(0, top + metrics.ascent() + i * lineHeight), lines.at(i));
            return;
        }
        const qreal height = placed.height * m_k;
        const qreal padding = m_geometry.cellPadding * m_k;
        if (block.header)
            m_painter.fillRect(QRectF(0, top, width, height), QColor(232, 232, 232));
        const QList<qreal>& lefts = m_lefts.at(block.table);
        int lineCount = 0;
        // Only cells that have both lines and a column edge are drawn.
        for (qsizetype c = 0; c < placed.lines.size() && c < lefts.size(); ++c) {
            const QStringList& lines = placed.lines.at(c);
            lineCount = std::max(lineCount, int(lines.size()));
            const qreal x = lefts.at(c) * m_k + padding;
            for (qsizetype i = 0; i < lines.size(); ++i)
                m_painter.drawText(QPointF(x, top + padding + metrics.ascent() + i * lineHeight), lines.at(i));
        }
        // A row without write space is closed by a thin grey rule along its bottom.
        if (block.writeSpace <= 0) {
            m_painter.setPen(m_rule);
            m_painter.drawLine(QPointF(0, top + height), QPointF(width, top + height));
            m_painter.setPen(Qt::black);
            return;
        }
        // The line to write on, under the row's last part.
        const qreal full = lineCount * lineHeight + 2 * padding + block.writeSpace * m_k;
        // Only the last part of a row carries the full height with write space; earlier parts of a
        // cut row are shorter and get no line, and 0.01 point absorbs rounding.
        if (height + 0.01 * m_k < full)
            return;
        const qreal y = top + height - 4 * m_k;
        // The line starts after the number column when the table has more than one column.
        const qreal from = (lefts.size() > 1 ? lefts.at(1) * m_k : 0) + padding;
        m_painter.setPen(m_writeLine);
        m_painter.drawLine(QPointF(from, y), QPointF(width - padding, y));
        m_painter.setPen(Qt::black);
    }

    void Footer(int number, int count)
    {
        const QFontMetricsF& metrics = m_measure.Metrics(TPrintStyle::Small);
        const qreal width = m_geometry.width * m_k;
        // The footer sits 1.6 small line spacings above the device's bottom, inside the band of
        // two small line heights that Render keeps out of the page space.
        const qreal top = m_device.height() - 1.6 * metrics.lineSpacing();
        m_painter.setPen(m_rule);
        m_painter.drawLine(QPointF(0, top), QPointF(width, top));
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_measure.Font(TPrintStyle::Small));
        const QRectF band(0, top + 0.3 * metrics.lineSpacing(), width, metrics.lineSpacing());
        m_painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, m_document.footerLeft);
        m_painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter,
                           metrics.elidedText(m_document.footerCentre, Qt::ElideRight, width / 2));
        m_painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("Strana %1 z %2").arg(number).arg(count));
    }

    const TPrintDocument& m_document;
    QPagedPaintDevice& m_device;
    const TDeviceMeasure& m_measure;
    TPageGeometry m_geometry;
    qreal m_k;
    QPainter m_painter;
    QPen m_rule;
    QPen m_writeLine;
    QList<QList<qreal>> m_lefts;
};

} // namespace

int Render(const TPrintDocument& document, QPagedPaintDevice& device)
{
    const TDeviceMeasure measure(device);
    const qreal k = measure.Scale();
    // Two small line heights are kept free for the footer.
    const qreal footer = 2 * measure.LineHeight(TPrintStyle::Small);
    const TPageGeometry geometry{device.width() / k, device.height() / k - footer, kCellPadding};
    const TPrintLayout layout(measure, geometry);
    // Pagination happens before painting begins, so the page count for the footer is known from
    // the first page.
    const QList<TPrintPage> pages = layout.Paginate(document);

    TPainter painter(document, device, measure, layout, geometry);
    if (!painter.Begin())
        return 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // Every page after the first needs a new page on the device; if that fails, painting ends
        // and the result is 0.
        if (p > 0 && !device.newPage()) {
            painter.End();
            return 0;
        }
        painter.Page(pages.at(p), int(p + 1), int(pages.size()));
    }
    painter.End();
    return int(pages.size());
}

} // namespace TPrintRenderer
