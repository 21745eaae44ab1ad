// Damaged files of the program folder found at start-up and read in use: the program says what it must in its
// own words, goes on where it can, and deletes or rewrites none of the person's data without a Yes.
#include "TGuiTestApp.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TDataStore.h"
#include "library/TfrmHlavni.h"
#include "stats/TfrmStatistiky.h"
#include "testing/TfrmNastaveniZkouseni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace {

// A file that is there but cannot be read (cut short: no row of it can be saved) leads to the empty tables.
const QString kUsersQuestion = QStringLiteral("Chybná databáze uživatelů");
const QString kEnd = QStringLiteral("Ukončení programu");

// Bytes no program would write: every byte value, line breaks and brackets among them.
QByteArray Garbage(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 37 + i / 7) % 256));
    return bytes + "\n[\x01\xff]\n=\n[Eva\nKniha=\xc3\x28\n";
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The window the start window's button opens.
QWidget* ModeWindow(TMemorinApp& app, const QByteArray& button)
{
    if (button == "sbEditace")
        return app.frmHlavni();
    if (button == "sbZkouset")
        return app.frmNastaveniZkouseni();
    if (button == "sbStatistiky")
        return app.frmStatistiky();
    return nullptr;
}

} // namespace

class tst_DamagedFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void damagedFile_data();
    void damagedFile();
};

void tst_DamagedFiles::damagedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // null: the database cut to this many bytes instead (see size)
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("modeButton"); // the mode opened after signing in; empty: no start expected
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("kept"); // the file is the person's data and must stay byte for byte

    const QByteArray none;
    QTest::newRow("memorin.db cut after its first pages")
        << QStringLiteral("memorin.db") << none << 3 * 4096 << QByteArray()
        << QStringList{kUsersQuestion, kEnd} << true;
    QTest::newRow("memorin.db cut inside a page")
        << QStringLiteral("memorin.db") << none << 4096 + 100 << QByteArray()
        << QStringList{kUsersQuestion, kEnd} << true;
    QTest::newRow("Options.ini of garbage") << QStringLiteral("Options.ini") << Garbage(3000) << 0
                                            << QByteArray("sbEditace") << QStringList() << false;
    QTest::newRow("Options.ini with a NUL in the section of this account")
        << QStringLiteral("Options.ini") << QByteArray("[tester]\nfrmHlavni_Left=\x00\x01\n[tester\n", 36)
        << 0 << QByteArray("sbEditace") << QStringList() << false;
    QTest::newRow("settings/<n>.ini of garbage, editing")
        << QStringLiteral("settings/1.ini") << Garbage(2000) << 0 << QByteArray("sbEditace") << QStringList()
        << true;
    // The profile page says which file it cannot read, and leaves it as it is.
    QTest::newRow("settings/<n>.ini of garbage, testing")
        << QStringLiteral("settings/1.ini") << Garbage(2000) << 0 << QByteArray("sbZkouset")
        << QStringList{QStringLiteral("Zkoušecí profily")} << true;
    QTest::newRow("settings/<n>.ini of 0 bytes, testing")
        << QStringLiteral("settings/1.ini") << QByteArray("") << 0 << QByteArray("sbZkouset") << QStringList()
        << true;
    QTest::newRow("config_db/main.dat of garbage") << QStringLiteral("config_db/main.dat") << Garbage(500)
                                                   << 0 << QByteArray("sbEditace") << QStringList() << false;
    for (const char* layout : {"stats1", "stats2"})
        QTest::newRow(qPrintable(QStringLiteral("config_db/%1.dat of garbage").arg(QLatin1String(layout))))
            << QStringLiteral("config_db/%1.dat").arg(QLatin1String(layout)) << Garbage(500) << 0
            << QByteArray("sbStatistiky") << QStringList() << false;
}

void tst_DamagedFiles::damagedFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, size);
    QFETCH(QByteArray, modeButton);
    QFETCH(QStringList, titles);
    QFETCH(bool, kept);
    if (file == QStringLiteral("memorin.db"))
        MEMORIN_SKIP_ON_SERVER("a database file cut short");

    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    QCOMPARE(eva, 1);
    const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = f.AddChapter(eva, book, QStringLiteral("Lekce 1"));
    for (int i = 0; i < 200; ++i) // enough rows for the tables to span several pages
        f.AddExpression(eva, book, chapter, QStringLiteral("otázka %1").arg(i),
                        QStringLiteral("odpověď %1").arg(i));
    f.CloseStore();
    const QString path = f.Path(file);
    if (bytes.isNull()) {
        QVERIFY(QFileInfo(path).size() > size);
        QFile db(path);
        QVERIFY(db.resize(size));
    } else {
        QVERIFY(WriteBytes(path, bytes));
    }
    const QByteArray before = FileBytes(path);
    // Any question is answered No: nothing may be changed without a Yes.
    for (int i = 0; i < 4; ++i)
        t.Messages().QueueAnswer(TMessageAnswer::No);

    const bool started = t.Start(true);
    QCOMPARE(started, !modeButton.isEmpty());
    if (started) {
        t.SignIn(QStringLiteral("Eva"), {}, modeButton.constData());
        QWidget* opened = ModeWindow(t.App(), modeButton);
        QVERIFY2(opened && opened->isVisible(), "the mode window did not open");
        opened->close();
        t.App().Quit();
    }
    QCOMPARE(t.Messages().Titles(), titles);
    for (const auto& shown : t.Messages().Shown())
        if (shown.title == QStringLiteral("Zkoušecí profily"))
            QVERIFY2(shown.text.contains(QDir::toNativeSeparators(path)), qPrintable(shown.text));
    QVERIFY(QFileInfo::exists(path));
    if (kept)
        QCOMPARE(FileBytes(path), before);
    // Whatever happened, no book was lost from a database that could still be read.
    if (file != QStringLiteral("memorin.db")) {
        f.CloseStore();
        QCOMPARE(f.Store().Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_1")).toInt(), 200);
    }
}

QTEST_MAIN(tst_DamagedFiles)
#include "tst_damagedfiles.moc"
