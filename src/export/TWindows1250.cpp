#include "export/TWindows1250.h"

#include <array>

namespace {

// Unicode of the bytes 80 to FF; FFFD marks the undefined ones.
constexpr char16_t HighHalf[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Every character that has a byte lies below U+2200 (the highest is U+2122): the byte of each, 0 where
// there is none (U+0000 itself is written as the byte 0 by the ASCII half).
constexpr qsizetype TableSize = 0x2200;
using TTable = std::array<unsigned char, TableSize>;

constexpr TTable MakeTable()
{
    TTable table{};
    for (int i = 0; i < 128; ++i) {
        if (HighHalf[i] != 0xFFFD)
            table[HighHalf[i]] = static_cast<unsigned char>(0x80 + i);
    }
    return table;
}

constexpr TTable Table = MakeTable();

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Code units of the character at i: two for a surrogate pair, else one.
qsizetype CharacterLength(const QString& text, qsizetype i)
{
    if (IsHighSurrogate(text.at(i).unicode()) && i + 1 < text.size() &&
        IsLowSurrogate(text.at(i + 1).unicode()))
        return 2;
    return 1;
}

} // namespace

namespace TWindows1250 {

std::optional<char> ByteOf(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c < TableSize && Table[c] != 0)
        return static_cast<char>(Table[c]);
    return std::nullopt;
}

QChar CharOf(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return QChar(b < 0x80 ? static_cast<char16_t>(b) : HighHalf[b - 0x80]);
}

qsizetype FirstUnencodable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); i += CharacterLength(text, i)) {
        if (!ByteOf(text.at(i).unicode()))
            return i;
    }
    return -1;
}

QByteArray Encode(const QString& text, qsizetype* replaced)
{
    // One byte a character at most: written in place, cut to length at the end.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const auto* in = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype missing = 0;
    for (qsizetype i = 0; i < size;) {
        const char16_t c = in[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            ++i;
        } else if (c < TableSize && Table[c] != 0) {
            *out++ = static_cast<char>(Table[c]);
            ++i;
        } else {
            // A surrogate pair is one character, written as one "?".
            i += IsHighSurrogate(c) && i + 1 < size && IsLowSurrogate(in[i + 1]) ? 2 : 1;
            *out++ = '?';
            ++missing;
        }
    }
    bytes.truncate(out - bytes.constData());
    if (replaced)
        *replaced += missing;
    return bytes;
}

QString Decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(CharOf(byte));
    return text;
}

} // namespace TWindows1250
