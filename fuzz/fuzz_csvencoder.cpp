// The text encoder of the CSV exports with any text, lone surrogates included: no crash, one byte per
// character, every character it cannot hold written as "?" and counted, and each value quoted so that it
// reads back whole.
#include "TFuzzInput.h"
#include "export/TCsvField.h"
#include "export/TWindows1250.h"
#include "export/TWindows1250Writer.h"

#include <QBuffer>

namespace {

bool IsPair(const QString& text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

// The value of one field as a spreadsheet reads it back: inside quotes a doubled quote is one quote.
QString Unquote(const QString& field)
{
    if (!field.startsWith(QLatin1Char('"')))
        return field;
    FUZZ_CHECK(field.size() >= 2 && field.endsWith(QLatin1Char('"')));
    QString value = field.mid(1, field.size() - 2);
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('"')) {
            FUZZ_CHECK(i + 1 < value.size() && value.at(i + 1) == QLatin1Char('"')); // no lone quote inside
            value.remove(i, 1);
        }
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const QString text = in.Utf16Rest();

    // Character by character: what the encoder should make of the text.
    QString expected;
    qsizetype unencodable = 0;
    qsizetype firstUnencodable = -1;
    for (qsizetype i = 0; i < text.size(); i += IsPair(text, i) ? 2 : 1) {
        const std::optional<char> byte =
            IsPair(text, i) ? std::nullopt : TWindows1250::ByteOf(text.at(i).unicode());
        if (byte) {
            FUZZ_CHECK(TWindows1250::CharOf(*byte) == text.at(i));
            expected += text.at(i);
        } else {
            expected += QLatin1Char('?');
            if (unencodable++ == 0)
                firstUnencodable = i;
        }
    }
    qsizetype replaced = 5;
    const QByteArray bytes = TWindows1250::Encode(text, &replaced);
    FUZZ_CHECK(replaced == 5 + unencodable);
    FUZZ_CHECK(bytes.size() == expected.size());
    FUZZ_CHECK(TWindows1250::Decode(bytes) == expected);
    FUZZ_CHECK(TWindows1250::FirstUnencodable(text) == firstUnencodable);

    // The same text as one field of a line, through the writer.
    const QString field = CsvField(text);
    FUZZ_CHECK(Unquote(field) == text);
    if (!field.startsWith(QLatin1Char('"')))
        FUZZ_CHECK(!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('\n')) &&
                   !field.contains(QLatin1Char('\r')));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    TWindows1250Writer writer(buffer);
    FUZZ_CHECK(writer.WriteLine(field) && !writer.HasError());
    FUZZ_CHECK(file == TWindows1250::Encode(field) + "\r\n");
    FUZZ_CHECK(writer.Replaced() == unencodable);
    FUZZ_CHECK(writer.ReplacementNote().isEmpty() == (unencodable == 0));
    const QStringList named = writer.ReplacedCharacters().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FUZZ_CHECK(named.size() <= 10 && (unencodable == 0) == named.isEmpty());
    for (const QString& c : named)
        FUZZ_CHECK(TWindows1250::FirstUnencodable(c) == 0);

    // Bytes read in and written out again are the same bytes, but for the five that name no character.
    const QByteArray raw = text.toLatin1();
    const QString decoded = TWindows1250::Decode(raw);
    FUZZ_CHECK(decoded.size() == raw.size());
    qsizetype undefined = 0;
    const QByteArray encoded = TWindows1250::Encode(decoded, &undefined);
    for (qsizetype i = 0; i < raw.size(); ++i)
        FUZZ_CHECK(encoded.at(i) == raw.at(i) || decoded.at(i) == QChar(0xFFFD));
    return 0;
}
