// The KVTML reader with any bytes: no crash, no hang. Then a vocabulary made from the input, its texts
// escaped as XML wants them, must come back whole: every text, comment, sound and picture, and the lessons.
#include "TFuzzInput.h"
#include "import/TKvtml.h"

namespace {

// Characters XML can hold; the others become "x".
QString XmlChars(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || text[i].isSurrogate() || c == 0xFFFE ||
            c == 0xFFFF)
            text[i] = QLatin1Char('x');
    }
    return text;
}

// The text escaped; a carriage return as a character reference, since XML reads a line break as LF.
QString Escaped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\r'), QStringLiteral("&#13;"));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const QByteArray bytes = in.Rest();
    const TKvtmlDocument any = TKvtml::Read(bytes);
    FUZZ_CHECK(!any.error.isEmpty() || !any.entries.isEmpty());
    (void)TKvtml::ToTable(any, 0, 1);

    // Entries from the input: fields at byte 0x01, entries at byte 0x02.
    QList<QStringList> entries;
    for (const QByteArray& entry : bytes.split('\x02')) {
        QStringList fields;
        for (const QByteArray& field : entry.split('\x01'))
            fields << XmlChars(QString::fromUtf8(field).remove(QChar(0x01)).remove(QChar(0x02)));
        while (fields.size() < 6)
            fields << QString();
        entries << fields;
    }
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">"
                                 "<identifiers><identifier id=\"0\"><name>a</name></identifier>"
                                 "<identifier id=\"1\"><name>b</name></identifier></identifiers><entries>");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QStringList& f = entries[i];
        xml += QStringLiteral("<entry id=\"%1\"><translation id=\"0\"><text>%2</text><comment>%3</comment>"
                              "<sound>%4</sound></translation><translation id=\"1\"><text>%5</text>"
                              "<image>%6</image></translation></entry>")
                   .arg(i)
                   .arg(Escaped(f[0]), Escaped(f[1]), Escaped(f[2]), Escaped(f[3]), Escaped(f[4]));
    }
    xml += QStringLiteral("</entries><lessons>");
    for (qsizetype i = 0; i < entries.size(); ++i)
        xml += QStringLiteral("<container><name>%1</name><entry id=\"%2\"/></container>")
                   .arg(Escaped(entries[i][5]))
                   .arg(i);
    xml += QStringLiteral("</lessons></kvtml>");

    const TKvtmlDocument doc = TKvtml::Read(xml.toUtf8());
    FUZZ_CHECK(doc.error.isEmpty());
    FUZZ_CHECK(doc.entries.size() == entries.size());
    const TImportTable table = TKvtml::ToTable(doc, 0, 1);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QStringList& f = entries[i];
        const TImportRecord& r = table.records[i];
        FUZZ_CHECK(r.fields[0] == f[0]);
        FUZZ_CHECK(r.fields[1] == f[3]);
        // The note: the answer's comment, else the question's (the answer has none here).
        FUZZ_CHECK(r.fields[2] == f[1]);
        FUZZ_CHECK(r.fields[3] == f[2].trimmed());
        FUZZ_CHECK(r.fields[4] == f[4].trimmed());
        const QString lesson = f[5].simplified();
        FUZZ_CHECK(r.chapter == (lesson.isEmpty() ? QStringLiteral("Lekce") : lesson));
    }
    return 0;
}
