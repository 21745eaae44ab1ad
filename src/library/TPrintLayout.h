#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The kinds of text on paper; the renderer gives each its font.
enum class TPrintStyle
{
    Title,
    Subtitle,
    Heading,
    Header, // a table's column titles
    Body,
    Small,
};

// How long a text is on paper: the renderer measures with the printer's fonts, tests with a fixed width a
// character.
class TTextMeasure
{
public:
    virtual ~TTextMeasure() = default;

    virtual qreal LineHeight(TPrintStyle style) const = 0;
    // The text in lines no wider than width: broken between words where it can be, within a word that alone is
    // wider; a line break in the text starts a new line. An empty text is one empty line.
    virtual QStringList Wrap(const QString& text, qreal width, TPrintStyle style) const = 0;
};

// One thing on paper, in the order of the document.
struct TPrintBlock
{
    enum class Kind
    {
        Text,      // one text across the width (titles, headings, the name line)
        Row,       // a row of a table: one text a column
        PageBreak, // what follows starts a new page
    };
    Kind kind = Kind::Text;
    TPrintStyle style = TPrintStyle::Body;
    QStringList cells;       // Text: one; Row: one a column of its table
    int table = -1;          // Row: the index of its table
    bool header = false;     // Row: the table's column titles, repeated on each page the table goes on to
    bool keepWithNext = false; // never the last thing on a page: it moves on with what follows it
    qreal spaceBefore = 0;   // a gap above it, left out at the top of a page
    qreal writeSpace = 0;    // room below the texts to write in, with a line to write on
};

// The columns of a table as parts of the width (they add up to 1 or less).
struct TPrintTable
{
    QList<qreal> columns;
};

// A whole document before it is broken into pages; the footer of every page adds the page number.
struct TPrintDocument
{
    QList<TPrintTable> tables;
    QList<TPrintBlock> blocks;
    QString footerLeft;
    QString footerCentre;
};

// The space of a page where blocks go (the page less its margins and footer), and the room inside a cell.
struct TPageGeometry
{
    qreal width = 0;
    qreal height = 0;
    qreal cellPadding = 0; // on every side of a row's cells
};

// A block where it stands on its page: its lines (for a row, one list a column; a row taller than a whole page
// is the only one cut, between lines, and each page holds the lines it shows).
struct TPlacedBlock
{
    int block = 0;
    qreal y = 0; // from the top of the page's space
    qreal height = 0;
    QList<QStringList> lines;
    bool continued = false; // the rest of a cut row, or a table's titles repeated
};

struct TPrintPage
{
    QList<TPlacedBlock> blocks;
};

// Breaks a document into pages: long texts wrap within their column, a row is never cut across pages (unless it
// is taller than a page), a heading never stands alone at a page's foot, and a table that goes on to the next
// page repeats its column titles there.
class TPrintLayout
{
public:
    TPrintLayout(const TTextMeasure& measure, TPageGeometry geometry) : m_measure(measure), m_geometry(geometry)
    {
    }

    QList<TPrintPage> Paginate(const TPrintDocument& document) const;

    // The left edge and width of a table's columns within the page's space.
    QList<qreal> ColumnLefts(const TPrintTable& table) const;
    QList<qreal> ColumnWidths(const TPrintTable& table) const;

private:
    struct TMeasured
    {
        QList<QStringList> lines;
        int lineCount = 0; // the most lines of any cell
        qreal lineHeight = 0;
        qreal height = 0;
    };
    TMeasured Measure(const TPrintDocument& document, const TPrintBlock& block) const;
    qreal HeightOf(const TPrintBlock& block, int lineCount, qreal lineHeight) const;

    const TTextMeasure& m_measure;
    TPageGeometry m_geometry;
};
