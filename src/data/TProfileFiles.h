#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One test profile: a section of settings/<user>.ini.
struct TTestProfile
{
    int kniha = 0;
    QList<int> kapitoly;
    QString dnu; // date text of the date rule "tested after"
    int kdy = 0; // period index of the date rule "tested within"
    int zkouseniMin = 0;
    int zkouseniMax = 20;
    int uspesnostMin = 0;
    int uspesnostMax = 100;
    bool zkouseniNeomezene = true;
    int vynechat = 0; // 0 none, 1 the period kdy, 2 after the date dnu
    int odpoved = 0;  // 0: Odpoved is the answer; 1: question and answer swapped
    bool poznamka = true;
    bool podminka = true; // true: both ranges (A); false: either (NEBO)
    bool text = true;     // question types; read, never written by the program
    bool zvuk = true;
    bool obrazek = true;
};

// The files of one user's test profiles: settings/<user>.ini, one section per profile named by the profile
// (names compared without regard to letter case), and settings/popis_<user>/<name>.txt, the descriptions.
class TProfileFiles
{
public:
    TProfileFiles(QString settingsFolder, int user);

    QString IniPath() const;
    QString DescriptionFolder() const;
    // The description file of a profile; empty when the name is no plain file name (a hand-edited section
    // such as "../x" names no description of ours).
    QString DescriptionPath(const QString& name) const;

    // False when the profile file is there but cannot be read as one (TIniFile::Readable): it is then left
    // untouched, and no profile is written to it or erased from it.
    bool Readable() const;
    QStringList Names() const;
    bool Exists(const QString& name) const;
    // The book of a profile (its key Kniha; 0 when missing or no number), and the profiles of a book.
    int BookOf(const QString& name) const;
    QStringList NamesForBook(int book) const;

    // A missing or non-numeric key reads as its default; a missing Dnu as today.
    TTestProfile Read(const QString& name, const QString& today) const;
    // Writes the section in one go; the question types are left out, as the program never writes them.
    bool Write(const QString& name, const TTestProfile& profile);
    // Removes the section, then its description; false (nothing removed) when the file cannot be written.
    bool Erase(const QString& name);

    bool HasDescription(const QString& name) const;
    QStringList ReadDescription(const QString& name) const;
    bool WriteDescription(const QString& name, const QStringList& lines);

    // Removes the profile file, every description it names and the then empty description folder (the
    // user is deleted); a file that cannot be deleted is skipped.
    void EraseAll();

    // The nine characters a profile name may not hold, and the text of the messages that list them.
    static bool HasForbiddenCharacter(const QString& name);
    static QString ForbiddenCharacterList();

private:
    QString m_folder;
    int m_user;
};
