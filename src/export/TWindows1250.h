#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

// The Windows-1250 code page by the program's own table, so that files do not depend on how Qt was built.
namespace TWindows1250 {

// The byte that holds c; nothing when Windows-1250 has no such character.
std::optional<char> ByteOf(char16_t c);

// The character of a byte; U+FFFD for the five bytes that Windows-1250 leaves undefined (81 83 88 90 98).
QChar CharOf(char byte);

// Index of the first character (a surrogate pair counts as one) that Windows-1250 cannot hold; -1 if none.
qsizetype FirstUnencodable(const QString& text);

// The text in Windows-1250; every character it cannot hold (a surrogate pair is one character) becomes
// "?", and replaced, when given, is increased by their number.
QByteArray Encode(const QString& text, qsizetype* replaced = nullptr);

QString Decode(const QByteArray& bytes);

} // namespace TWindows1250
