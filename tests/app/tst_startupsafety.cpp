#include "TGuiTestApp.h"
#include "TOtherCopy.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TBackups.h"
#include "data/TSchema.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

const QString kBusy = QStringLiteral("Databáze je používána");
const QString kStartError = QStringLiteral("Chyba při spuštění");
const QString kUsersQuestion = QStringLiteral("Chybějící databáze uživatelů");
const QString kEnd = QStringLiteral("Ukončení programu");
const QString kUsersDone = QStringLiteral("Vytvoření nové databáze uživatelů");

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files of the database, whatever the engine keeps beside it.
QStringList DatabaseFiles(TTestFolder& folder)
{
    return QDir(folder.Path()).entryList({QStringLiteral("memorin.db*")}, QDir::Files, QDir::Name);
}

// A library worth keeping: a user with a book, a chapter and an expression.
void MakeLibrary(TTestFolder& folder)
{
    const int eva = folder.AddUser(QStringLiteral("Eva"));
    const int book = folder.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = folder.AddChapter(eva, book, QStringLiteral("Lekce 1"));
    folder.AddExpression(eva, book, chapter, QStringLiteral("pes"), QStringLiteral("dog"));
}

bool LibraryIntact(const QString& path)
{
    TDataStore store(path);
    if (!store.Open(nullptr, false))
        return false;
    return store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt() == 1 &&
           store.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt() == 1 &&
           store.Scalar(QStringLiteral("SELECT count(*) FROM Vyrazy_1")).toInt() == 1;
}

} // namespace

class tst_StartupSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherCopyHoldsTheFileAtStart_data();
    void anotherCopyHoldsTheFileAtStart();
    void writeProtectedFolder_data();
    void writeProtectedFolder();
    void emptyFileAnsweredNoStaysEmpty();
    void rebuildKeepsTheOldFile();
    void anotherCopyHoldsTheFileWhenTheStartWindowReturns();
    void damagedDatabaseOffersTheNewestBackup_data();
    void damagedDatabaseOffersTheNewestBackup();
    void closingMakesTheDailyBackup();
};

void tst_StartupSafety::anotherCopyHoldsTheFileAtStart_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<bool>("tryAgain");
    QTest::newRow("writing, end") << false << false;
    QTest::newRow("writing, try again once it let go") << false << true;
    QTest::newRow("alone, end") << true << false;
    QTest::newRow("alone, try again once it let go") << true << true;
}

void tst_StartupSafety::anotherCopyHoldsTheFileAtStart()
{
    MEMORIN_SKIP_ON_SERVER("the lock of another copy on the file");
    QFETCH(bool, exclusive);
    QFETCH(bool, tryAgain);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    t.Folder().CloseStore();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    auto other = std::make_unique<TOtherCopy>(path);
    QVERIFY(exclusive ? other->HoldExclusively() : other->HoldWriteLock());
    if (tryAgain)
        t.Messages().QueueAnswer(TMessageAnswer::Yes, [&] { other.reset(); });

    QCOMPARE(t.Start(true), tryAgain);
    QCOMPARE(t.Messages().Titles(), QStringList{kBusy});
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Warning);
    QVERIFY(!t.Messages().Last().text.contains(QStringLiteral("locked")));
    other.reset();
    QVERIFY(LibraryIntact(path));
    QCOMPARE(t.App().frmPrihlaseni() != nullptr, tryAgain);
}

void tst_StartupSafety::writeProtectedFolder_data()
{
    QTest::addColumn<bool>("withDatabase");
    QTest::newRow("with a library") << true;
    QTest::newRow("without a database") << false;
}

void tst_StartupSafety::writeProtectedFolder()
{
    MEMORIN_SKIP_ON_SERVER("a write-protected program folder");
    QFETCH(bool, withDatabase);

    TGuiTestApp t;
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    if (withDatabase) {
        MakeLibrary(t.Folder());
        t.Folder().CloseStore();
    }
    const QByteArray before = FileBytes(path);
    t.Folder().Services().env.readOnlyFolder = true;

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), QStringList{kStartError});
    QVERIFY(t.Messages().Last().text.contains(QStringLiteral("lze do něj zapisovat")));
    QCOMPARE(t.Messages().Last().icon, TMessageIcon::Error);
    QCOMPARE(QFileInfo::exists(path), withDatabase);
    QCOMPARE(FileBytes(path), before);
    if (withDatabase)
        QVERIFY(LibraryIntact(path));
}

void tst_StartupSafety::emptyFileAnsweredNoStaysEmpty()
{
    MEMORIN_SKIP_ON_SERVER("an empty database file");
    TGuiTestApp t;
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), (QStringList{kUsersQuestion, kEnd}));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(DatabaseFiles(t.Folder()), QStringList{QStringLiteral("memorin.db")});
}

void tst_StartupSafety::rebuildKeepsTheOldFile()
{
    MEMORIN_SKIP_ON_SERVER("the old file kept beside the rebuilt one");
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    t.Folder().Store().DropTable(TSchema::Users());
    t.Folder().CloseStore();
    t.Messages().QueueAnswer(TMessageAnswer::Yes);

    QVERIFY(!t.Start(true));
    QCOMPARE(t.Messages().Titles(), (QStringList{kUsersQuestion, kUsersDone}));
    const QStringList kept =
        QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString keptPath = t.Folder().Path(kept.first());
    QVERIFY(t.Messages().Last().text.endsWith(QStringLiteral("\n\nPůvodní databáze je uschována v souboru ") +
                                              QDir::toNativeSeparators(keptPath) + QLatin1Char('.')));
    TDataStore copy(keptPath);
    QVERIFY(copy.Open(nullptr, false));
    QCOMPARE(copy.Scalar(QStringLiteral("SELECT Nazev_kniha FROM Knihy")).toString(), QStringLiteral("Angličtina"));
    QCOMPARE(copy.Scalar(QStringLiteral("SELECT Odpoved FROM Vyrazy_1")).toString(), QStringLiteral("dog"));
    // The new file is empty and whole.
    TDataStore rebuilt(t.Folder().Path(QStringLiteral("memorin.db")));
    QVERIFY(rebuilt.Open());
    QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), 0);
    QCOMPARE(rebuilt.Scalar(QStringLiteral("SELECT count(*) FROM Knihy")).toInt(), 0);
}

void tst_StartupSafety::anotherCopyHoldsTheFileWhenTheStartWindowReturns()
{
    MEMORIN_SKIP_ON_SERVER("the lock of another copy on the file");
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    t.Messages().Clear();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    // Another copy saving while this one comes back to the start window, which tidies the users table.
    auto other = std::make_unique<TOtherCopy>(path);
    QVERIFY(other->HoldWriteLock());

    t.App().ShowStartWindow();
    QVERIFY(t.Messages().Shown().isEmpty());
    QVERIFY(!t.App().QuitRequested());
    auto* users = TGuiTestApp::Control<QComboBox>(t.App().frmPrihlaseni(), "cbUzivatele");
    QVERIFY(users);
    QCOMPARE(users->count(), 1);
    QCOMPARE(users->itemText(0), QStringLiteral("Eva"));
    other.reset();
    QVERIFY(LibraryIntact(path));
}

void tst_StartupSafety::damagedDatabaseOffersTheNewestBackup_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined: the rebuild question follows") << false;
}

void tst_StartupSafety::damagedDatabaseOffersTheNewestBackup()
{
    MEMORIN_SKIP_ON_SERVER("backups of the file");
    QFETCH(bool, restore);

    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(!TBackups(t.Folder().Path())
                 .MakeDailyCopy(t.Folder().Store(), QDateTime(QDate(2026, 12, 14), QTime(20, 15)))
                 .isEmpty());
    t.Folder().CloseStore();
    const QString path = t.Folder().Path(QStringLiteral("memorin.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(8192, '\x17'));
    f.close();
    t.Messages().QueueAnswer(restore ? TMessageAnswer::Yes : TMessageAnswer::No);

    QCOMPARE(t.Start(true), restore);
    QCOMPARE(t.Messages().Shown().first().title, QStringLiteral("Poškozená databáze"));
    QVERIFY(t.Messages().Shown().first().text.contains(QStringLiteral("z 14.12.2026 20:15")));
    if (restore) {
        QCOMPARE(t.Messages().Titles(),
                 (QStringList{QStringLiteral("Poškozená databáze"), QStringLiteral("Obnova ze zálohy")}));
        QVERIFY(LibraryIntact(path));
        QVERIFY(t.App().frmPrihlaseni());
        // The damaged file is kept, never deleted.
        const QStringList kept =
            QDir(t.Folder().Path()).entryList({QStringLiteral("memorin.db.poskozena-*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(QFileInfo(t.Folder().Path(kept.first())).size(), 8192);
    } else {
        QCOMPARE(t.Messages().Titles(),
                 (QStringList{QStringLiteral("Poškozená databáze"), kUsersQuestion, kEnd}));
        QCOMPARE(FileBytes(path), QByteArray(8192, '\x17'));
    }
}

void tst_StartupSafety::closingMakesTheDailyBackup()
{
    MEMORIN_SKIP_ON_SERVER("backups of the file");
    TGuiTestApp t;
    MakeLibrary(t.Folder());
    QVERIFY(t.Start());
    t.App().Quit();
    const QStringList copies = TBackups(t.Folder().Path()).Copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(TBackups::MadeAt(QFileInfo(copies.first()).fileName()).date(), QDate(2026, 12, 15));
    QVERIFY(LibraryIntact(copies.first()));
}

QTEST_MAIN(tst_StartupSafety)
#include "tst_startupsafety.moc"
