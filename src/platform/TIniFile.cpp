/*
 * Keeps an in-memory copy of an INI file as ordered sections of ordered entries, with names
 * matched regardless of case. Every read and write calls Reload first, which reparses only when
 * the file's bytes differ from those last loaded or saved, so changes by other writers are picked
 * up. A write changes the copy and Save rewrites the whole file at once through QSaveFile, then
 * records the written bytes so that the next Reload skips reparsing. Comment lines and lines
 * outside sections are not kept by a write.
 */
#include "platform/TIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSaveFile>
#include <algorithm>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TIniFile(QString path) : m_path(std::move(path))
{
    Reload();
}

void TIniFile::Reload() const
{
    // By content, not by time stamp: another writer's change of the same size within one tick of the file
    // system's clock (a 0 turned into a 1) would otherwise be missed. The files are a few kilobytes.
    QFile file(m_path);
    // A file that is missing or cannot be opened reads as empty, which gives no sections.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (m_loaded && bytes == m_loadedBytes)
        return;
    m_loaded = true;
    m_loadedBytes = bytes;
    m_sections.clear();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // Invalid UTF-8 or a NUL byte marks the file as unreadable, but whatever parsed is still used.
    m_readable = !decoder.hasError() && !bytes.contains('\0');
    // Lines end in LF, CR LF or a lone CR (older editors): a CR left inside a line would end up in a section
    // name that can never be written back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Section* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated section header, in any case, adds its entries to the first section of
            // that name. The const_cast is needed because Reload is const and this FindSection
            // overload returns a pointer that can change the section.
            Section* existing = const_cast<TIniFile*>(this)->FindSection(name);
            if (!existing) {
                m_sections.push_back({name, {}});
                existing = &m_sections.back();
            }
            current = existing;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // indexOf gives -1 without '=' and 0 for a line that starts with one, so both are skipped.
        if (!current || eq <= 0)
            continue; // lines outside a section or without a key are not ours
        const QString key = line.left(eq).trimmed();
        // Only the first '=' splits the line: k = x=y gives key k and value x=y.
        const QString value = line.mid(eq + 1).trimmed();
        auto it = std::find_if(current->entries.begin(), current->entries.end(),
                               [&](const Entry& e) { return SameName(e.key, key); });
        if (it == current->entries.end())
            current->entries.push_back({key, value});
        else
            it->value = value; // the first key wins its place, the last one its value
    }
}

bool TIniFile::Readable() const
{
    Reload();
    return m_readable;
}

bool TIniFile::Save()
{
    QString text;
    for (const Section& section : m_sections) {
        // Sections and entries are written in their kept order, each section followed by a blank
        // line.
        text += QLatin1Char('[') + section.name + QStringLiteral("]\n");
        for (const Entry& entry : section.entries)
            text += entry.key + QLatin1Char('=') + entry.value + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    file.write(bytes);
    // On a failed open or commit the old file stays whole and the recorded bytes are left
    // unchanged.
    if (!file.commit())
        return false;
    m_loaded = true;
    m_loadedBytes = bytes;
    return true;
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const
{
    // The first section whose name matches regardless of case; this overload and the one below
    // differ only in constness.
    for (const Section& s : m_sections)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

TIniFile::Section* TIniFile::FindSection(const QString& name)
{
    for (Section& s : m_sections)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

const TIniFile::Entry* TIniFile::FindEntry(const QString& section, const QString& key) const
{
    Reload();
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    for (const Entry& e : s->entries)
        if (SameName(e.key, key))
            return &e;
    return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const Entry* e = FindEntry(section, key);
    return e ? e->value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const Entry* e = FindEntry(section, key);
    if (!e)
        return def;
    bool ok = false;
    // A value that is not a whole number, such as 12a, gives the default.
    const int value = e->value.toInt(&ok);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    const Entry* e = FindEntry(section, key);
    if (!e)
        return def;
    // true and false are accepted in any case; otherwise a number counts, so 2 is true, and
    // anything else, such as yes, gives the default.
    if (SameName(e->value, QStringLiteral("true")))
        return true;
    if (SameName(e->value, QStringLiteral("false")))
        return false;
    bool ok = false;
    const int value = e->value.toInt(&ok);
    return ok ? value != 0 : def;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Reload();
    // A line break would split the entry into garbage on the next read.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section* s = FindSection(section);
    // A missing section is added at the end under the name as given; a missing key is added at the
    // end of its section.
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    auto it = std::find_if(s->entries.begin(), s->entries.end(),
                           [&](const Entry& e) { return SameName(e.key, key); });
    if (it == s->entries.end())
        s->entries.push_back({key, clean});
    else
        it->value = clean;
    // The result is whether the whole file could be rewritten.
    return Save();
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    // Written as 1 or 0, which ReadBool reads back through its number branch.
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteSection(const QString& section, const QList<std::pair<QString, QString>>& entries)
{
    Reload();
    Section* s = FindSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // All old entries of the section go, and the new ones take their place in the order given.
    s->entries.clear();
    for (const auto& [key, value] : entries) {
        QString clean = value;
        clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        s->entries.push_back({key, clean});
    }
    return Save();
}

bool TIniFile::SectionExists(const QString& section) const
{
    Reload();
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindEntry(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const
{
    Reload();
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

// Keys come back in file order, spelled as they first appeared.
QStringList TIniFile::ReadSection(const QString& section) const
{
    Reload();
    QStringList keys;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            keys << e.key;
    return keys;
}

bool TIniFile::EraseSection(const QString& section)
{
    Reload();
    const auto before = m_sections.size();
    std::erase_if(m_sections, [&](const Section& s) { return SameName(s.name, section); });
    // When nothing matched, the file is not rewritten and the call succeeds; otherwise every
    // section of that name, in any case, is removed.
    return before == m_sections.size() || Save();
}

bool TIniFile::DeleteKey(const QString& section, const QString& key)
{
    Reload();
    Section* s = FindSection(section);
    // A missing section already lacks the key, so this counts as success without a write.
    if (!s)
        return true;
    const auto before = s->entries.size();
    std::erase_if(s->entries, [&](const Entry& e) { return SameName(e.key, key); });
    return before == s->entries.size() || Save();
}
