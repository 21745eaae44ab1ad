/*
 * Reads delimited text for import. Detect looks at the first bytes to choose an encoding, a
 * separator and whether the first row is a heading, and it recognises the program's own export
 * layout. Decode turns bytes into text. Parse walks that text with TScanner to build a
 * TImportTable of records and column captions. Read refuses empty byte arrays and non-text bytes,
 * then runs Decode and Parse. Parse can stop after a given number of records or treat the text as
 * the cut-off start of a file, so a preview and a full import take the same path.
 */
#include "import/TDelimitedText.h"

#include "export/TWindows1250.h"

#include <QHash>
#include <QStringDecoder>
#include <optional>
#include <array>

namespace TDelimitedText {
namespace {

// Order matters: in Detect a later candidate replaces an earlier one only with a strictly higher
// score, so on a tie the one listed first wins.
constexpr std::array<char16_t, 4> kSeparators{u';', u'\t', u',', u'|'};
// In Detect, a first line that starts with this text, either bare or after an opening quote, marks
// the program's own export.
const QString kOwnExportStart = QStringLiteral("Výrazy z knihy ");

// True when the bytes are UTF-8; a sequence cut off by the end of the bytes counts as whole (a start read).
bool IsUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int more = 0;
        unsigned int code = 0;
        // ASCII bytes are one-byte sequences; for longer ones the lead bits are kept in code and
        // the payload of each continuation byte is shifted in, so C3 A1 gives (0x03 << 6) | 0x21 =
        // 0xE1.
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            // A continuation byte 80–BF in lead position, the leads C0 and C1 (which could only
            // encode values below 0x80) and the leads F5–FF all end the check with false.
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            // Returning true here lets a sample cut in the middle of a character still count as
            // UTF-8, while a bad byte earlier in the sequence still gives false.
            if (i + k >= n)
                return true; // cut off by the end of what was read
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Example: E2 82 AC gives code 0x02, then (0x02 << 6) | 0x02 = 0x82, then (0x82 << 6)
            // | 0x2C = 0x20AC, which passes the three-byte range check below.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

// Both CR and LF end a line, so LF, CR LF and lone-CR files all split into lines; SkipLineEnd
// takes a CR LF pair as one end.
bool IsLineEnd(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// Reads records one by one from the text, keeping count of lines.
class TScanner
{
public:
    // The scanner keeps only a reference to the text, so the string must outlive it; the position
    // starts at 0 and the line count at 1.
    TScanner(const QString& text, QChar separator) : m_text(text), m_sep(separator) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The line the position is on, counted from 1, including any line breaks inside quoted fields
    // that TakeRecord has already passed.
    int Line() const { return m_line; }

    // The rest of the current line without its end, and moves past the end.
    QString TakeLine()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !IsLineEnd(m_text[m_pos]))
            ++m_pos;
        QString line = m_text.mid(start, m_pos - start);
        // SkipLineEnd counts one line even when the text ends without a break, so Line keeps
        // rising at the end.
        SkipLineEnd();
        return line;
    }
    // The current line without moving.
    QString PeekLine() const
    {
        qsizetype end = m_pos;
        while (end < m_text.size() && !IsLineEnd(m_text[end]))
            ++end;
        return m_text.mid(m_pos, end - m_pos);
    }

    // One record: fields split at the separator, quoted fields as spreadsheets write them. unterminated is
    // set when a quote runs to the end of the text.
    QStringList TakeRecord(bool* unterminated)
    {
        // A quote opens a field only at the field's start; a quote met later is ordinary text, so
        // a"b stays exactly as written.
        QStringList fields;
        QString field;
        *unterminated = false;
        bool fieldStart = true;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            // Example: "x""y";z gives the fields x"y and z.
            if (fieldStart && c == QLatin1Char('"')) {
                ++m_pos;
                fieldStart = false;
                bool closed = false;
                while (m_pos < m_text.size()) {
                    const QChar q = m_text[m_pos];
                    if (q == QLatin1Char('"')) {
                        // Inside quotes, a doubled quote stands for one literal quote and a single
                        // quote closes the field.
                        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            m_pos += 2;
                            continue;
                        }
                        ++m_pos;
                        closed = true;
                        break;
                    }
                    // Line breaks inside quotes stay in the field. A CR followed by an LF is not
                    // counted, so CR LF counts as one line, and a lone CR or LF each count one.
                    if (q == QLatin1Char('\n') ||
                        (q == QLatin1Char('\r') &&
                         !(m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('\n'))))
                        ++m_line;
                    field += q;
                    ++m_pos;
                }
                // An unclosed quote has taken all the rest of the text, so the record ends with
                // what was gathered and the caller marks it.
                if (!closed) {
                    *unterminated = true;
                    fields << field;
                    return fields;
                }
                // After the closing quote the field is no longer at its start, so any further
                // quote is taken as text.
                continue;
            }
            // A separator ends the field even when the field is empty: "a;;b" gives a, an empty
            // field and b.
            if (c == m_sep) {
                fields << field;
                field.clear();
                fieldStart = true;
                ++m_pos;
                continue;
            }
            // The line end is consumed and counted here, so the next call starts on the next line.
            if (IsLineEnd(c)) {
                SkipLineEnd();
                break;
            }
            // Text after a closing quote belongs to the field as it stands.
            field += c;
            fieldStart = false;
            ++m_pos;
        }
        // The last field is always added, so an empty line gives one empty field and "a;b;" gives
        // three fields, the last of them empty.
        fields << field;
        return fields;
    }

private:
    // Consumes a CR, an LF or a CR LF pair at the position, and counts one line in every case.
    void SkipLineEnd()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\r'))
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
            ++m_pos;
        ++m_line;
    }

    const QString& m_text;
    QChar m_sep;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// A "#key:value" line at the top of the file; false for any other line.
bool SettingLine(const QString& line, QString* key, QString* value)
{
    if (!line.startsWith(QLatin1Char('#')))
        return false;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // The colon must be at index 2 or later, so at least one name character stands between '#' and
    // ':'; "#:x" is not a setting.
    if (colon < 2)
        return false;
    // The name is trimmed and lowercased: "#Separator : tab" gives the key "separator" and the
    // value "tab".
    const QString name = line.mid(1, colon - 1).trimmed().toLower();
    // Any character other than a letter, a digit, '_' or a space, such as a dot or a hyphen, makes
    // the line ordinary data.
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char(' '))
            return false;
    *key = name;
    *value = line.mid(colon + 1).trimmed();
    return true;
}

// Accepts the English word in any case or the character itself; any other value gives nothing, and
// Detect then guesses the separator.
std::optional<QChar> SeparatorOf(const QString& value)
{
    const QString v = value.toLower();
    if (v == QLatin1String("tab") || v == QLatin1String("\t"))
        return QLatin1Char('\t');
    if (v == QLatin1String("semicolon") || v == QLatin1String(";"))
        return QLatin1Char(';');
    if (v == QLatin1String("comma") || v == QLatin1String(","))
        return QLatin1Char(',');
    if (v == QLatin1String("pipe") || v == QLatin1String("|"))
        return QLatin1Char('|');
    return std::nullopt;
}

// Only "true", "1" and "yes", in any case, count as on; every other value counts as off.
bool IsTrue(const QString& value)
{
    const QString v = value.toLower();
    return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("yes");
}

// Captions that mark a first row as a heading.
bool LooksLikeHeading(const QStringList& fields)
{
    // Fields are compared trimmed and lowercased, and one match among them is enough.
    static const QStringList known{
        QStringLiteral("otázka"),   QStringLiteral("odpověď"),  QStringLiteral("poznámka"),
        QStringLiteral("zvuk"),     QStringLiteral("obrázek"),  QStringLiteral("kapitola"),
        QStringLiteral("question"), QStringLiteral("answer"),   QStringLiteral("front"),
        QStringLiteral("back"),     QStringLiteral("note"),     QStringLiteral("notes"),
        QStringLiteral("comment"),  QStringLiteral("sound"),    QStringLiteral("audio"),
        QStringLiteral("image"),    QStringLiteral("picture"),  QStringLiteral("lesson"),
        QStringLiteral("chapter"),  QStringLiteral("term"),     QStringLiteral("definition")};
    for (const QString& f : fields)
        if (known.contains(f.trimmed().toLower()))
            return true;
    return false;
}

// Counts the separator outside quotes in one line.
int CountOutsideQuotes(const QString& line, QChar separator)
{
    // Each quote flips the quoted state, so a doubled quote inside a field flips it twice and
    // leaves it as it was. Example: "a;b";c;d counts 2 semicolons.
    int count = 0;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == separator)
            ++count;
    }
    return count;
}

// Columns are numbered from 1: index 0 gives "Sloupec 1".
QString ColumnName(int i) { return QStringLiteral("Sloupec %1").arg(i + 1); }

// The chapter name of a chapter line of the program's own export (written as a quoted value when needed).
QString ChapterLine(const QString& line)
{
    // Example: "Lekce ""A""" gives Lekce "A"; an unquoted line comes back as it is.
    if (line.size() >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return line.mid(1, line.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return line;
}

} // namespace

QString Decode(QByteArrayView bytes, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Windows1250:
        return TWindows1250::Decode(bytes.toByteArray());
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE: {
        // A leading U+FEFF is dropped after decoding so that the first field never begins with it.
        QStringDecoder decoder(encoding == TTextEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                  : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Default);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // Both UTF-8 variants fall through to the decoding below, which removes the mark of Utf8Bom.
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom:
        break;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

TDelimitedOptions Detect(QByteArrayView start)
{
    TDelimitedOptions options;
    // A byte-order mark decides first. Without one, bytes that pass IsUtf8 (plain ASCII included)
    // are read as UTF-8 and everything else as Windows-1250.
    if (start.startsWith("\xEF\xBB\xBF"))
        options.encoding = TTextEncoding::Utf8Bom;
    else if (start.startsWith("\xFF\xFE"))
        options.encoding = TTextEncoding::Utf16LE;
    else if (start.startsWith("\xFE\xFF"))
        options.encoding = TTextEncoding::Utf16BE;
    else
        options.encoding = IsUtf8(start) ? TTextEncoding::Utf8 : TTextEncoding::Windows1250;

    const QString text = Decode(start, options.encoding);
    QStringList lines;
    {
        // Only raw lines are needed here, so the separator given to the scanner plays no part; at
        // most 40 lines are looked at.
        TScanner scanner(text, QLatin1Char(';'));
        while (!scanner.AtEnd() && lines.size() < 40)
            lines << scanner.TakeLine();
    }
    // The own export returns at once with ';', while header and html keep their defaults.
    if (!lines.isEmpty() && (lines.first().startsWith(kOwnExportStart) ||
                             lines.first().startsWith(QLatin1Char('"') + kOwnExportStart))) {
        options.ownExport = true;
        options.separator = QLatin1Char(';');
        return options;
    }
    bool separatorSet = false;
    bool headerSet = false;
    qsizetype first = 0;
    // Settings count only while the lines keep the "#key:value" form; first stops at the first
    // other line, and any setting-like line after it is data.
    for (; first < lines.size(); ++first) {
        QString key, value;
        if (!SettingLine(lines[first], &key, &value))
            break;
        if (key == QLatin1String("separator")) {
            // An unknown separator value is ignored, and the separator is then guessed as if no
            // setting were given.
            if (const auto sep = SeparatorOf(value)) {
                options.separator = *sep;
                separatorSet = true;
            }
        } else if (key == QLatin1String("html")) {
            options.html = IsTrue(value);
        } else if (key == QLatin1String("columns")) {
            options.header = false; // the captions are in the setting; the first row is data
            headerSet = true;
        }
    }
    // Empty lines are left out, so they neither vote on the separator nor become the heading row.
    QStringList data;
    for (qsizetype i = first; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            data << lines[i];
    if (!separatorSet) {
        // The separator that splits most lines into the same number of fields.
        int best = 0;
        // Example: of 10 data lines, 9 hold two semicolons while commas occur 1, 3 or 0 times, so
        // ';' scores 9 and wins. If no candidate appears in any line, the default ';' stays.
        for (char16_t candidate : kSeparators) {
            QHash<int, int> counts;
            for (const QString& line : data) {
                const int n = CountOutsideQuotes(line, QChar(candidate));
                // Lines without the candidate are not counted, so a candidate that never appears
                // cannot score.
                if (n > 0)
                    ++counts[n];
            }
            int score = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                score = std::max(score, it.value());
            if (score > best) {
                best = score;
                options.separator = QChar(candidate);
            }
        }
    }
    // The heading test splits the first data line with the chosen separator, respecting quotes.
    if (!headerSet && !data.isEmpty()) {
        TScanner scanner(data.first(), options.separator);
        bool unterminated = false;
        options.header = LooksLikeHeading(scanner.TakeRecord(&unterminated));
    }
    return options;
}

TImportTable Parse(const QString& text, const TDelimitedOptions& options, qsizetype maxRecords, bool complete)
{
    TImportTable table;
    TScanner scanner(text, options.separator);
    // Takes the fields by value and returns them stripped of HTML when the options ask; it is used
    // both for records and for captions from a columns setting.
    const auto clean = [&](QStringList fields) {
        if (options.html)
            for (QString& f : fields)
                f = PlainText(f);
        return fields;
    };
    QStringList columns;
    bool full = false;
    // Once maxRecords records are kept, the next record is dropped and full stops the loop, so
    // full means at least one more record existed. Example: maxRecords 3 and five records keep
    // records 1–3, and the fourth sets full.
    const auto add = [&](TImportRecord record) {
        if (maxRecords >= 0 && table.records.size() >= maxRecords) {
            full = true;
            return;
        }
        table.records << std::move(record);
    };

    if (options.ownExport) {
        scanner.TakeLine(); // the line naming the book
        QString chapter;
        bool expectChapter = false;
        bool expectHeading = false;
        while (!scanner.AtEnd() && !full) {
            // Taken before the record is read, so the record carries the line on which it starts.
            const int line = scanner.Line();
            // An empty line announces a chapter: the next line is its name and the line after that
            // is its heading row.
            if (scanner.PeekLine().isEmpty()) {
                scanner.TakeLine();
                expectChapter = true;
                continue;
            }
            if (expectChapter) {
                chapter = ChapterLine(scanner.TakeLine());
                expectChapter = false;
                expectHeading = true;
                continue;
            }
            bool unterminated = false;
            QStringList fields = scanner.TakeRecord(&unterminated);
            if (expectHeading) {
                expectHeading = false;
                // Only the first chapter's heading becomes the captions, cut to five; every later
                // heading is skipped.
                if (columns.isEmpty())
                    columns = fields.mid(0, 5);
                continue;
            }
            // Records that come before the first empty line have an empty chapter.
            TImportRecord record{line, clean(fields), chapter, {}};
            if (unterminated)
                record.problem = QStringLiteral("neukončené uvozovky");
            add(std::move(record));
        }
        // When no heading gave five captions, the standard five are used.
        if (columns.size() < 5)
            columns = QStringList{QStringLiteral("Otázka"), QStringLiteral("Odpověď"), QStringLiteral("Poznámka"),
                                  QStringLiteral("Zvuk"), QStringLiteral("Obrázek")};
    } else {
        // As in Detect, setting lines are honoured only before the first other line.
        bool top = true;
        bool headerPending = options.header;
        while (!scanner.AtEnd() && !full) {
            const int line = scanner.Line();
            const QString peek = scanner.PeekLine();
            QString key, value;
            if (top && SettingLine(peek, &key, &value)) {
                scanner.TakeLine();
                if (key == QLatin1String("columns"))
                    columns = clean(value.split(options.separator));
                continue;
            }
            top = false;
            if (peek.isEmpty()) {
                scanner.TakeLine();
                continue;
            }
            bool unterminated = false;
            QStringList fields = clean(scanner.TakeRecord(&unterminated));
            // An unterminated first row never becomes the heading; it stays a record so that its
            // problem can be shown.
            if (headerPending && !unterminated) {
                headerPending = false;
                columns = fields;
                continue;
            }
            headerPending = false;
            TImportRecord record{line, fields, {}, {}};
            if (unterminated)
                record.problem = QStringLiteral("neukončené uvozovky (pole pokračuje až do konce souboru)");
            add(std::move(record));
        }
    }
    // The result is partial when the limit was hit, or when only the start of a file was read and
    // it gave any records.
    table.partial = full || (!complete && !table.records.isEmpty());
    // A start of a file ends inside its last record: that record is left for the full reading.
    if (!complete && !full && !table.records.isEmpty())
        table.records.removeLast();

    // Trailing empty captions (a line ending with the separator) name no column.
    while (!columns.isEmpty() && columns.last().trimmed().isEmpty())
        columns.removeLast();
    // The captions set the number of columns. Without captions, the widest record does, ignoring
    // trailing empty fields: records [a, b, ""] and [c] give width 2 and the captions "Sloupec 1"
    // and "Sloupec 2".
    qsizetype width = columns.size();
    if (width == 0)
        for (const TImportRecord& r : table.records) {
            qsizetype n = r.fields.size();
            while (n > 0 && r.fields[n - 1].trimmed().isEmpty())
                --n;
            width = std::max(width, n);
        }
    // Missing or blank captions get a generated name, and every other caption is trimmed.
    for (qsizetype i = 0; i < width; ++i) {
        if (i >= columns.size())
            columns << ColumnName(int(i));
        else if (columns[i].trimmed().isEmpty())
            columns[i] = ColumnName(int(i));
        else
            columns[i] = columns[i].trimmed();
    }
    table.columns = columns;
    return table;
}

TImportTable Read(QByteArrayView bytes, const TDelimitedOptions& options, qsizetype maxRecords, bool complete)
{
    if (bytes.isEmpty()) {
        TImportTable table;
        table.error = QStringLiteral("Soubor je prázdný, není v něm nic k importu.");
        return table;
    }
    // UTF-16 text holds zero bytes in its ASCII characters, so this test applies only to the other
    // encodings.
    if (options.encoding != TTextEncoding::Utf16LE && options.encoding != TTextEncoding::Utf16BE &&
        bytes.contains('\0')) {
        TImportTable table;
        table.error = QStringLiteral("Soubor obsahuje nulové bajty, nejde tedy o textový soubor.\n"
                                     "Vyberte soubor s výrazy oddělenými středníky, tabulátory nebo čárkami.");
        return table;
    }
    TImportTable table = Parse(Decode(bytes, options.encoding), options, maxRecords, complete);
    // Only a complete read reports an empty result as an error; a preview of a file's start can
    // come back empty without one.
    if (table.error.isEmpty() && table.records.isEmpty() && complete)
        table.error = QStringLiteral("V souboru nejsou žádné řádky s výrazy.");
    return table;
}

QString PlainText(const QString& html)
{
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const qsizetype close = html.indexOf(QLatin1Char('>'), i + 1);
            // An unclosed '<' and everything after it are kept as text.
            if (close < 0) {
                out += html.mid(i);
                break;
            }
            const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
            // Only these tags leave a space, so lines and paragraphs do not run together; every
            // other tag disappears. The "br" prefix also covers "br/" and "br /".
            if (tag.startsWith(QLatin1String("br")) || tag.startsWith(QLatin1String("/div")) ||
                tag.startsWith(QLatin1String("/p")) || tag.startsWith(QLatin1String("/li")))
                out += QLatin1Char(' ');
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semi = html.indexOf(QLatin1Char(';'), i + 1);
            // An entity must end with ';' within ten characters of the '&'; otherwise the '&' is
            // copied as an ordinary character.
            if (semi > i && semi - i <= 10) {
                const QString name = html.mid(i + 1, semi - i - 1);
                char32_t code = 0;
                bool known = true;
                // Of the named entities only these six are known; nbsp becomes an ordinary space.
                if (name == QLatin1String("amp"))
                    code = '&';
                else if (name == QLatin1String("lt"))
                    code = '<';
                else if (name == QLatin1String("gt"))
                    code = '>';
                else if (name == QLatin1String("quot"))
                    code = '"';
                else if (name == QLatin1String("apos"))
                    code = '\'';
                else if (name == QLatin1String("nbsp"))
                    code = ' ';
                else if (name.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    // A decimal or a hex number after '#': "&#65;" and "&#x41;" both give "A".
                    const uint v = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
                                       ? name.mid(2).toUInt(&ok, 16)
                                       : name.mid(1).toUInt(&ok, 10);
                    // Zero, surrogate values and values above U+10FFFF are not decoded, and the
                    // entity text is kept as it stands.
                    known = ok && v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
                    code = v;
                } else {
                    known = false;
                }
                if (known) {
                    out += QString::fromUcs4(&code, 1);
                    i = semi + 1;
                    continue;
                }
            }
        }
        // Any other character, including an '&' that starts no known entity, is copied unchanged.
        out += c;
        ++i;
    }
    return out;
}

QString EncodingName(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TTextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 se značkou BOM");
    case TTextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TTextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TTextEncoding::Windows1250:
        return QStringLiteral("Windows-1250");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString SeparatorName(QChar separator)
{
    switch (separator.unicode()) {
    case u';':
        return QStringLiteral("středník (;)");
    case u'\t':
        return QStringLiteral("tabulátor");
    case u',':
        return QStringLiteral("čárka (,)");
    case u'|':
        return QStringLiteral("svislá čára (|)");
    default:
        // Any other separator is named by the character itself.
        return QString(separator);
    }
}

} // namespace TDelimitedText
