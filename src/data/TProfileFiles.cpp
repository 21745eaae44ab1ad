/*
 * Maps one user's test profiles onto two kinds of files: sections of the user's ini file, read and
 * written through TIniFile, and a UTF-8 text file per profile for its description. Every method
 * rebuilds its paths from the folder and user number. Readers check that the ini file exists
 * first, so a missing file reads as no profiles. Writers call Readable first, so a file TIniFile
 * cannot parse is never changed.
 */
#include "data/TProfileFiles.h"

#include "platform/TIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

QString Key(const char* name)
{
    return QLatin1String(name);
}

QString ChapterKey(int i)
{
    // For example, 2 gives "Kapitola_2".
    return QStringLiteral("Kapitola_%1").arg(i);
}

// Descriptions are written as UTF-8; one written elsewhere in the Central European code page still reads.
QString DecodeText(const QByteArray& bytes)
{
    // UTF-8 is tried first. Windows-1250 is used only when this Qt build provides that decoder.
    // Latin-1 is the last resort: it decodes any bytes without error.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid()) {
        text = cp1250.decode(bytes);
        if (!cp1250.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

TProfileFiles::TProfileFiles(QString settingsFolder, int user)
    : m_folder(std::move(settingsFolder)), m_user(user)
{
}

QString TProfileFiles::IniPath() const
{
    // For example, folder "s" and user 7 give "s/7.ini".
    return m_folder + QStringLiteral("/%1.ini").arg(m_user);
}

QString TProfileFiles::DescriptionFolder() const
{
    return m_folder + QStringLiteral("/popis_%1").arg(m_user);
}

QString TProfileFiles::DescriptionPath(const QString& name) const
{
    // Empty, ".", "..", any path separator or a NUL all yield an empty path. For example, "a/b"
    // gives "", while "a" gives "<folder>/popis_<user>/a.txt".
    const bool plain = !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
                       !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                       !name.contains(QChar(0));
    return plain ? DescriptionFolder() + QLatin1Char('/') + name + QStringLiteral(".txt") : QString();
}

bool TProfileFiles::Readable() const
{
    // A missing file counts as readable, so the first Write may create it.
    return !QFileInfo::exists(IniPath()) || TIniFile(IniPath()).Readable();
}

QStringList TProfileFiles::Names() const
{
    if (!QFileInfo::exists(IniPath()))
        return {};
    return TIniFile(IniPath()).ReadSections();
}

bool TProfileFiles::Exists(const QString& name) const
{
    return QFileInfo::exists(IniPath()) && TIniFile(IniPath()).SectionExists(name);
}

int TProfileFiles::BookOf(const QString& name) const
{
    return QFileInfo::exists(IniPath()) ? TIniFile(IniPath()).ReadInteger(name, Key("Kniha"), 0) : 0;
}

QStringList TProfileFiles::NamesForBook(int book) const
{
    if (!QFileInfo::exists(IniPath()))
        return {};
    const TIniFile ini(IniPath());
    QStringList names;
    // A section with no numeric Kniha reads as 0, so NamesForBook(0) also lists those sections.
    for (const QString& section : ini.ReadSections())
        if (ini.ReadInteger(section, Key("Kniha"), 0) == book)
            names << section;
    return names;
}

TTestProfile TProfileFiles::Read(const QString& name, const QString& today) const
{
    const TIniFile ini(IniPath());
    TTestProfile p;
    p.kniha = ini.ReadInteger(name, Key("Kniha"), 0);
    // Kapitola_0 always, then as long as the next key exists.
    p.kapitoly << ini.ReadInteger(name, ChapterKey(0), 0);
    // The loop stops at the first missing key. For example, keys Kapitola_0, Kapitola_1 and
    // Kapitola_3 give two chapters.
    for (int i = 1; ini.ValueExists(name, ChapterKey(i)); ++i)
        p.kapitoly << ini.ReadInteger(name, ChapterKey(i), 0);
    p.dnu = ini.ReadString(name, Key("Dnu"), today);
    p.kdy = ini.ReadInteger(name, Key("Kdy"), 0);
    p.zkouseniMin = ini.ReadInteger(name, Key("Zkouseni_min"), 0);
    p.zkouseniMax = ini.ReadInteger(name, Key("Zkouseni_max"), 20);
    p.uspesnostMin = ini.ReadInteger(name, Key("Uspesnost_min"), 0);
    p.uspesnostMax = ini.ReadInteger(name, Key("Uspesnost_max"), 100);
    p.zkouseniNeomezene = ini.ReadBool(name, Key("Zkouseni_neomezene"), true);
    p.vynechat = ini.ReadInteger(name, Key("Vynechat"), 0);
    p.odpoved = ini.ReadInteger(name, Key("Odpoved"), 0);
    p.poznamka = ini.ReadBool(name, Key("Poznamka"), true);
    p.podminka = ini.ReadBool(name, Key("Podminka"), true);
    p.text = ini.ReadBool(name, Key("Text"), true);
    p.zvuk = ini.ReadBool(name, Key("Zvuk"), true);
    p.obrazek = ini.ReadBool(name, Key("Obrazek"), true);
    return p;
}

bool TProfileFiles::Write(const QString& name, const TTestProfile& p)
{
    // A line break in a section name would split the file.
    if (name.isEmpty() || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')) || !Readable())
        return false;
    // The result of mkpath is not checked here; a folder that cannot be made shows up as
    // WriteSection failing.
    QDir().mkpath(m_folder);
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    QList<std::pair<QString, QString>> entries{{Key("Kniha"), number(p.kniha)}};
    // Chapters are written as consecutive keys from 0, which matches Read's loop. An empty list
    // writes no Kapitola_0, and Read then gives one chapter 0.
    for (int i = 0; i < p.kapitoly.size(); ++i)
        entries.push_back({ChapterKey(i), number(p.kapitoly[i])});
    entries << std::pair{Key("Dnu"), p.dnu} << std::pair{Key("Kdy"), number(p.kdy)}
            << std::pair{Key("Zkouseni_min"), number(p.zkouseniMin)}
            << std::pair{Key("Zkouseni_max"), number(p.zkouseniMax)}
            << std::pair{Key("Uspesnost_min"), number(p.uspesnostMin)}
            << std::pair{Key("Uspesnost_max"), number(p.uspesnostMax)}
            << std::pair{Key("Zkouseni_neomezene"), flag(p.zkouseniNeomezene)}
            << std::pair{Key("Vynechat"), number(p.vynechat)} << std::pair{Key("Odpoved"), number(p.odpoved)}
            << std::pair{Key("Poznamka"), flag(p.poznamka)} << std::pair{Key("Podminka"), flag(p.podminka)};
    // Text, Zvuk and Obrazek are not in the entries.
    return TIniFile(IniPath()).WriteSection(name, entries);
}

bool TProfileFiles::Erase(const QString& name)
{
    // With no ini file there is no section to erase, and the description is still removed.
    if (!Readable() || (QFileInfo::exists(IniPath()) && !TIniFile(IniPath()).EraseSection(name)))
        return false;
    // A description left behind would be out of reach: a new profile of the same name writes its own.
    const QString description = DescriptionPath(name);
    if (!description.isEmpty() && QFileInfo::exists(description))
        QFile::remove(description);
    return true;
}

bool TProfileFiles::HasDescription(const QString& name) const
{
    const QString path = DescriptionPath(name);
    // isFile is false for a directory of that name as well as for a missing file.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList TProfileFiles::ReadDescription(const QString& name) const
{
    const QString path = DescriptionPath(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QString text = DecodeText(file.readAll());
    // Line ends are normalised and one final newline dropped, so what WriteDescription wrote reads
    // back as the same lines. An empty file gives a list of one empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

bool TProfileFiles::WriteDescription(const QString& name, const QStringList& lines)
{
    const QString path = DescriptionPath(name);
    if (path.isEmpty() || !QDir().mkpath(DescriptionFolder()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves the old description whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines)
        file.write((line + QLatin1Char('\n')).toUtf8());
    return file.commit();
}

void TProfileFiles::EraseAll()
{
    if (QFileInfo::exists(IniPath())) {
        // Only descriptions named by a section are removed; any other file keeps the folder
        // non-empty.
        for (const QString& section : TIniFile(IniPath()).ReadSections()) {
            const QString description = DescriptionPath(section);
            if (!description.isEmpty())
                QFile::remove(description);
        }
        QFile::remove(IniPath());
    }
    // rmdir removes only an empty folder, and does nothing when the folder is missing.
    QDir().rmdir(DescriptionFolder());
}

bool TProfileFiles::HasForbiddenCharacter(const QString& name)
{
    for (const QChar c : kForbidden)
        if (name.contains(c))
            return true;
    return false;
}

QString TProfileFiles::ForbiddenCharacterList()
{
    QStringList characters;
    for (const QChar c : kForbidden)
        characters << QString(c);
    // Gives the nine characters separated by blanks and ending in a full stop.
    return characters.join(QLatin1Char(' ')) + QLatin1Char('.');
}
