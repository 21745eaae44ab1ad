/*
 * Exercises the INI file class against real files in temporary folders. Each case writes raw bytes
 * or uses one instance to write, then reads through the same or a fresh instance to prove what
 * reached the disk. The cases cover case-insensitive names, number and boolean parsing with
 * defaults, values holding line breaks, unparseable content, erasing sections and keys, three
 * kinds of line ending, and a change that keeps both size and modification time.
 */
#include "platform/TIniFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_IniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesIgnoreCase();
    void valuesWithDefaults_data();
    void valuesWithDefaults();
    void writesReachDiskAtOnce();
    void garbageReadsAsDefaults();
    void sectionsListedAndErased();
    void lineEndings_data();
    void lineEndings();
    void sameSizeChangeWithinOneClockTick();
};

namespace {

// The QFile closes when the function returns, so the bytes are on disk before any TIniFile reads
// them.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

void tst_IniFile::namesIgnoreCase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Options.ini"));
    WriteFile(path, "[Tester]\nUser=Eva\n");
    TIniFile ini(path);
    QCOMPARE(ini.ReadString(QStringLiteral("tester"), QStringLiteral("USER")), QStringLiteral("Eva"));
    // Writing under differently cased names updates the existing key and keeps its stored
    // spelling: the next checks still see section "Tester" and key "User".
    QVERIFY(ini.WriteString(QStringLiteral("TESTER"), QStringLiteral("user"), QStringLiteral("Petr")));
    QCOMPARE(ini.ReadSections(), QStringList{QStringLiteral("Tester")});
    QCOMPARE(ini.ReadSection(QStringLiteral("tester")), QStringList{QStringLiteral("User")});
    QCOMPARE(ini.ReadString(QStringLiteral("Tester"), QStringLiteral("User")), QStringLiteral("Petr"));
}

void tst_IniFile::valuesWithDefaults_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");
    QTest::newRow("missing") << QByteArray() << 42 << true;
    QTest::newRow("one") << QByteArray("V=1") << 1 << true;
    QTest::newRow("zero") << QByteArray("V=0") << 0 << false;
    // A word is no integer, so ReadInteger falls back to 42, while ReadBool takes "True" and
    // "false" as words. An unknown word like "abc" gives the default, and any non-zero number such
    // as -5 reads as true.
    QTest::newRow("word true") << QByteArray("V=True") << 42 << true;
    QTest::newRow("word false") << QByteArray("V=false") << 42 << false;
    QTest::newRow("not a number") << QByteArray("V=abc") << 42 << true;
    QTest::newRow("negative") << QByteArray("V=-5") << -5 << true;
    // Spaces around the key and the value are trimmed, so this line reads as key V with value 7.
    QTest::newRow("spaces") << QByteArray("  V =  7  ") << 7 << true;
}

void tst_IniFile::valuesWithDefaults()
{
    QFETCH(QByteArray, line);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    WriteFile(path, "[s]\n" + line + "\n");
    const TIniFile ini(path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("V"), 42), integer);
    QCOMPARE(ini.ReadBool(QStringLiteral("s"), QStringLiteral("V"), true), boolean);
}

void tst_IniFile::writesReachDiskAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    {
        TIniFile ini(path);
        QVERIFY(ini.WriteBool(QStringLiteral("s"), QStringLiteral("Maximized"), true));
        QVERIFY(ini.WriteInteger(QStringLiteral("s"), QStringLiteral("Width"), 800));
        QVERIFY(ini.WriteString(QStringLiteral("s"), QStringLiteral("User"), QStringLiteral("Žofie\nx=1")));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // WriteBool stores true as the digit 1, which both ReadInteger and ReadBool accept.
    QVERIFY(text.contains(QStringLiteral("Maximized=1")));
    // A line break in a value must not create a key of its own.
    const TIniFile again(path);
    // The newline is stored as a space, so the value stays on one line and reads back as "Žofie
    // x=1".
    QCOMPARE(again.ReadString(QStringLiteral("s"), QStringLiteral("User")), QStringLiteral("Žofie x=1"));
    QVERIFY(!again.ValueExists(QStringLiteral("s"), QStringLiteral("x")));
    QCOMPARE(again.ReadInteger(QStringLiteral("s"), QStringLiteral("Width")), 800);

    // A change made by another writer is seen on the next read.
    TIniFile other(path);
    QVERIFY(other.WriteInteger(QStringLiteral("s"), QStringLiteral("Width"), 1024));
    // The instance again was built before other wrote, yet it sees 1024, so each read reflects
    // what the file holds now.
    QCOMPARE(again.ReadInteger(QStringLiteral("s"), QStringLiteral("Width")), 1024);
}

void tst_IniFile::garbageReadsAsDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.ini"));
    QByteArray garbage;
    // 37 and 256 share no factor, so the 2048 bytes cycle through all 256 byte values, newlines,
    // brackets and '=' among them.
    for (int i = 0; i < 2048; ++i)
        garbage.append(char((i * 37) % 256));
    // After the noise come a key before any section, a section line without its closing bracket
    // and a line with an empty key. None of them may yield tester/User, and a later write must
    // still succeed.
    WriteFile(path, garbage + "\nno section=1\n[tester\n=value\n");
    TIniFile ini(path);
    QCOMPARE(ini.ReadString(QStringLiteral("tester"), QStringLiteral("User"), QStringLiteral("def")),
             QStringLiteral("def"));
    QCOMPARE(ini.ReadBool(QStringLiteral("tester"), QStringLiteral("ShowPassword"), true), true);
    QVERIFY(ini.WriteString(QStringLiteral("tester"), QStringLiteral("User"), QStringLiteral("Eva")));
    QCOMPARE(TIniFile(path).ReadString(QStringLiteral("tester"), QStringLiteral("User")),
             QStringLiteral("Eva"));
}

void tst_IniFile::sectionsListedAndErased()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("3.ini"));
    WriteFile(path, "[Profil A]\nKniha=5\n[Profil B]\nKniha=6\n");
    TIniFile ini(path);
    QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("Profil A"), QStringLiteral("Profil B")}));
    QVERIFY(ini.EraseSection(QStringLiteral("profil a")));
    // A fresh instance proves the erase reached the file. Erasing and deleting match names without
    // regard to case.
    QCOMPARE(TIniFile(path).ReadSections(), QStringList{QStringLiteral("Profil B")});
    QVERIFY(ini.DeleteKey(QStringLiteral("Profil B"), QStringLiteral("kniha")));
    QVERIFY(!TIniFile(path).ValueExists(QStringLiteral("Profil B"), QStringLiteral("Kniha")));
}

void tst_IniFile::lineEndings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << QByteArray("[Profil]\nKniha=5\n[Druhy]\nKniha=6\n");
    QTest::newRow("CR LF") << QByteArray("[Profil]\r\nKniha=5\r\n[Druhy]\r\nKniha=6\r\n");
    QTest::newRow("lone CR") << QByteArray("[Profil]\rKniha=5\r[Druhy]\rKniha=6\r");
    // A CR inside the section line must not become part of the name (it could never be written back).
    QTest::newRow("CR after name") << QByteArray("[Profil]\rjunk]\r\nKniha=5\n[Druhy]\nKniha=6");
}

void tst_IniFile::lineEndings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.ini"));
    WriteFile(path, bytes);
    TIniFile ini(path);
    // Every row must give exactly these two sections. So in the last row the lone CR ends the
    // section line, "junk]" yields nothing, and the final key is read without any line ending.
    QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("Profil"), QStringLiteral("Druhy")}));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Profil"), QStringLiteral("Kniha")), 5);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Druhy"), QStringLiteral("Kniha")), 6);
    // WriteSection replaces the keys of Profil. Fresh instances then confirm 7 there while Druhy
    // keeps 6, whatever line endings the file used.
    QVERIFY(ini.WriteSection(QStringLiteral("Profil"), {{QStringLiteral("Kniha"), QStringLiteral("7")}}));
    QCOMPARE(TIniFile(path).ReadInteger(QStringLiteral("Profil"), QStringLiteral("Kniha")), 7);
    QCOMPARE(TIniFile(path).ReadInteger(QStringLiteral("Druhy"), QStringLiteral("Kniha")), 6);
}

void tst_IniFile::sameSizeChangeWithinOneClockTick()
{
    // Two readers of one file: a change of the same size with the same time stamp must still be seen.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Options.ini"));
    TIniFile app(path);
    QVERIFY(app.WriteBool(QStringLiteral("frmHlavni"), QStringLiteral("Maximized"), false));
    QCOMPARE(app.ReadBool(QStringLiteral("frmHlavni"), QStringLiteral("Maximized"), true), false);
    // Each write turns "0" into "1" or back, so the file size stays the same. Resetting the
    // modification time to this stamp leaves app no change in size or time to notice, yet its next
    // read must return true.
    const QDateTime stamp = QFileInfo(path).lastModified();
    QVERIFY(TIniFile(path).WriteBool(QStringLiteral("frmHlavni"), QStringLiteral("Maximized"), true));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(app.ReadBool(QStringLiteral("frmHlavni"), QStringLiteral("Maximized"), false), true);
}

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
