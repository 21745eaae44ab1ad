/*
 * Turns text into Windows-1250 bytes and writes them to the device. It counts each replaced
 * character and remembers which ones. The first failed device write sets m_failed, and every later
 * Write then returns false without touching the device. ReplacementNote turns the count and the
 * remembered characters into a Czech sentence.
 */
#include "export/TWindows1250Writer.h"

#include "data/TCzechPlural.h"
#include "export/TWindows1250.h"

#include <QIODevice>
#include <QStringList>

namespace {
// Caps the list of distinct characters named in the note; m_replaced still counts every
// replacement.
constexpr qsizetype MaxNamedCharacters = 10;
}

TWindows1250Writer::TWindows1250Writer(QIODevice& device) : m_device(device) {}

bool TWindows1250Writer::Write(const QString& text)
{
    if (m_failed)
        return false;
    qsizetype replaced = 0;
    const QByteArray bytes = TWindows1250::Encode(text, &replaced);
    if (replaced > 0) {
        m_replaced += replaced;
        NoteReplaced(text);
    }
    if (bytes.isEmpty())
        return true;
    // A partial write counts as a failure, and the device's error text is kept for ErrorString.
    if (m_device.write(bytes) != bytes.size()) {
        m_failed = true;
        m_error = m_device.errorString();
        return false;
    }
    return true;
}

bool TWindows1250Writer::WriteLine(const QString& text)
{
    return Write(text + QStringLiteral("\r\n"));
}

void TWindows1250Writer::NoteReplaced(const QString& text)
{
    qsizetype i = TWindows1250::FirstUnencodable(text);
    // Each search starts just after the last character found. In "a☺b☺", index 1 is found first;
    // the rest "b☺" gives 1, so the next index is 1+1+1=3, and that duplicate is not added again.
    while (i >= 0 && m_replacedCharacters.size() < MaxNamedCharacters) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!m_replacedCharacters.contains(character))
            m_replacedCharacters << character;
        const QString rest = text.mid(i + length);
        const qsizetype next = TWindows1250::FirstUnencodable(rest);
        i = next < 0 ? -1 : i + length + next;
    }
}

QString TWindows1250Writer::ReplacedCharacters() const
{
    return m_replacedCharacters.join(QLatin1Char(' '));
}

QString TWindows1250Writer::ReplacementNote() const
{
    if (m_replaced == 0)
        return {};
    const QString n = QString::number(m_replaced);
    QString note;
    // The Czech wording depends on the plural category of the count.
    switch (CzechPluralOf(m_replaced)) {
    case TCzechPlural::One:
        note =
            n + QStringLiteral(" znak nelze zapsat v kódování Windows-1250, v souboru je nahrazen otazníkem");
        break;
    case TCzechPlural::Few:
        note = n + QStringLiteral(
                       " znaky nelze zapsat v kódování Windows-1250, v souboru jsou nahrazeny otazníky");
        break;
    case TCzechPlural::Many:
        note = n +
               QStringLiteral(" znaků nelze zapsat v kódování Windows-1250, v souboru je nahrazeno otazníky");
        break;
    }
    return note + QStringLiteral(": ") + ReplacedCharacters();
}
