// The INI reader over a file of any bytes: no crash, what it reads is consistent, and writing one value keeps
// every other value it read.
#include "TFuzzInput.h"
#include "TScratchFolder.h"
#include "platform/TIniFile.h"

#include <QList>

namespace {

struct TValue
{
    QString section, key, value;
};

QList<TValue> Everything(const TIniFile& ini)
{
    QList<TValue> all;
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.ReadSection(section))
            all.push_back({section, key, ini.ReadString(section, key)});
    return all;
}

bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A section or key name as the program makes them: one line, no spaces around, a key without "=" that does
// not look like a comment or a section.
bool UsableName(const QString& name, bool key)
{
    if (name.isEmpty() || name != name.trimmed() || name.contains(QLatin1Char('\n')) ||
        name.contains(QLatin1Char('\r')))
        return false;
    if (key)
        return !name.contains(QLatin1Char('=')) && !name.startsWith(QLatin1Char(';')) &&
               !name.startsWith(QLatin1Char('['));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    // Section, key and value to write, each ended by a NUL byte; the rest is the file.
    const QString section = QString::fromUtf8(in.Field('\0'));
    const QString key = QString::fromUtf8(in.Field('\0'));
    const QString value = QString::fromUtf8(in.Field('\0'));
    const QString path = ScratchFolder() + QStringLiteral("/fuzz.ini");
    FUZZ_CHECK(WriteWholeFile(path, in.Rest()));

    TIniFile ini(path);
    const QList<TValue> before = Everything(ini);
    for (const TValue& v : before) {
        FUZZ_CHECK(ini.SectionExists(v.section));
        FUZZ_CHECK(ini.ValueExists(v.section, v.key));
        FUZZ_CHECK(v.value == v.value.trimmed());
        // Names differing only in the case of their letters A to Z are one name.
        if (IsAscii(v.section) && IsAscii(v.key))
            FUZZ_CHECK(ini.ReadString(v.section.toUpper(), v.key.toLower()) == v.value);
        ini.ReadInteger(v.section, v.key, 7);
        ini.ReadBool(v.section, v.key, true);
    }
    if (!UsableName(section, false) || !UsableName(key, true))
        return 0;

    FUZZ_CHECK(ini.WriteString(section, key, value));
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const TIniFile again(path);
    FUZZ_CHECK(again.ReadString(section, key, QStringLiteral("(missing)")) == expected.trimmed());
    for (const TValue& v : before) {
        const bool written = v.section.compare(section, Qt::CaseInsensitive) == 0 &&
                             v.key.compare(key, Qt::CaseInsensitive) == 0;
        if (!written)
            FUZZ_CHECK(again.ReadString(v.section, v.key, QStringLiteral("(missing)")) == v.value);
    }
    return 0;
}
