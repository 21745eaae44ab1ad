// The reader of delimited word lists with any bytes: no crash, no hang, every record on a line of the text.
// Then fields made from the input are written as a spreadsheet writes them and must come back whole, in the
// same records, straight from the text and through its UTF-8 bytes.
#include "TFuzzInput.h"
#include "import/TDelimitedText.h"

namespace {

const char16_t kSeparators[] = {u';', u'\t', u',', u'|'};

// What a spreadsheet writes for a field: in quotes when it holds the separator, a quote or a line break (and,
// here, when it could be read as something else: a lone empty field, or a "#" at the start of the file).
QString Written(const QString& field, QChar separator, bool alone, bool first)
{
    const bool quote = field.contains(separator) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
                       (alone && field.isEmpty()) || (first && field.startsWith(QLatin1Char('#')));
    if (!quote)
        return field;
    QString q = field;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A lone surrogate cannot be written as UTF-8: it is replaced before writing.
QString Valid(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar(0xFFFD);
        else if (text[i] == QChar(0xFEFF) || text[i].unicode() == 0)
            text[i] = QLatin1Char('x'); // a mark at the start would be taken for the byte-order mark; NUL is refused
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const uint8_t options = in.Byte();
    const QByteArray bytes = in.Rest();

    // Any bytes, as detected and with the options the first byte chooses.
    TDelimitedOptions detected = TDelimitedText::Detect(bytes);
    const TImportTable table = TDelimitedText::Read(bytes, detected, (options & 1) ? 20 : -1, !(options & 2));
    detected.separator = QChar(kSeparators[(options >> 2) & 3]);
    detected.header = options & 16;
    detected.html = options & 32;
    detected.ownExport = options & 64;
    const TImportTable other = TDelimitedText::Read(bytes, detected);
    for (const TImportTable* t : {&table, &other}) {
        FUZZ_CHECK(t->error.isEmpty() || t->records.isEmpty());
        int previous = 0;
        for (const TImportRecord& r : t->records) {
            FUZZ_CHECK(r.line > previous);
            FUZZ_CHECK(r.line <= bytes.count('\n') + bytes.count('\r') + 1);
            previous = r.line;
        }
    }

    // Fields written and read back: records split at byte 0x01, fields at byte 0x02 of the input.
    const QChar separator(kSeparators[options & 3]);
    QList<QStringList> records;
    for (const QByteArray& record : bytes.split('\x01')) {
        QStringList fields;
        for (const QByteArray& field : record.split('\x02'))
            fields << Valid(QString::fromUtf8(field).remove(QChar(0x01)).remove(QChar(0x02)));
        records << fields;
    }
    QString text;
    for (qsizetype r = 0; r < records.size(); ++r) {
        QStringList written;
        for (qsizetype f = 0; f < records[r].size(); ++f)
            written << Written(records[r][f], separator, records[r].size() == 1, r == 0 && f == 0);
        text += written.join(separator) + ((options & 4) ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    }
    TDelimitedOptions plain;
    plain.separator = separator;
    const TImportTable back = TDelimitedText::Parse(text, plain);
    FUZZ_CHECK(back.records.size() == records.size());
    for (qsizetype r = 0; r < records.size(); ++r) {
        FUZZ_CHECK(back.records[r].problem.isEmpty());
        FUZZ_CHECK(back.records[r].fields == records[r]);
    }
    const TImportTable fromBytes = TDelimitedText::Read(text.toUtf8(), plain);
    FUZZ_CHECK(fromBytes.records.size() == records.size());
    for (qsizetype r = 0; r < records.size(); ++r)
        FUZZ_CHECK(fromBytes.records[r].fields == records[r]);

    (void)TDelimitedText::PlainText(QString::fromUtf8(bytes));
    return 0;
}
