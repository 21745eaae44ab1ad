#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// An INI file as the windows rely on it: sections and keys compared without regard to case, values read
// with defaults, booleans written as 1/0, UTF-8 text. Every write goes to disk at once; a change made by
// another running copy is picked up on the next read.
class TIniFile
{
public:
    explicit TIniFile(QString path);

    const QString& Path() const { return m_path; }
    // False when the file is there but holds no text an INI file could (bytes that are no UTF-8, a NUL):
    // such a file is nobody's settings, and a caller that must not lose it leaves it alone.
    bool Readable() const;

    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    int ReadInteger(const QString& section, const QString& key, int def = 0) const;
    bool ReadBool(const QString& section, const QString& key, bool def = false) const;

    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    // Replaces the whole section (created when missing) by these keys and values in one write.
    bool WriteSection(const QString& section, const QList<std::pair<QString, QString>>& entries);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // the keys of one section
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        std::vector<Entry> entries;
    };

    void Reload() const;
    bool Save();
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    const Entry* FindEntry(const QString& section, const QString& key) const;

    QString m_path;
    mutable std::vector<Section> m_sections;
    mutable bool m_loaded = false;
    mutable bool m_readable = true;
    mutable QByteArray m_loadedBytes; // the file as last read or written
};
