// Every file dialog of the program, opened over a live database and taken to the program folder, where the
// database's files lie: nothing in the process may open those files but the engine, or the engine's locks are
// gone (closing any descriptor of a file drops the process's locks on it) and another copy of the program,
// closing, deletes the journal that this one still writes into.
#include "TGuiTestApp.h"
#include "data/TDataStore.h"
#include "library/TfrmHlavni.h"
#include "platform/TQtFileDialogService.h"
#include "stats/TfrmStatistiky.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Reports every opening of the database's files from the moment it is made.
class TOpenWatch
{
public:
    explicit TOpenWatch(const QStringList& files) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& file : files) {
            const int wd = inotify_add_watch(m_fd, QFile::encodeName(file).constData(), IN_OPEN);
            if (wd >= 0)
                m_names.insert(wd, QFileInfo(file).fileName());
        }
    }
    ~TOpenWatch() { ::close(m_fd); }
    bool Watching() const { return m_fd >= 0 && !m_names.isEmpty(); }

    // The names of the files opened since the watch began (or since the last call).
    QStringList Opened()
    {
        QStringList opened;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opened << m_names.value(event->wd);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened;
    }

private:
    int m_fd;
    QHash<int, QString> m_names;
};


// What a file dialog listed of the program folder once it had read it, with the type filter "*" typed in
// (everything shown), before it was cancelled.
struct TSeen
{
    bool dialog = false;
    QStringList names;
};

// Arms the handling of the next modal window as a file dialog: it is taken to folder, shown everything, given
// time to read every entry (names, icons, types), its listing kept, and cancelled.
void OnFileDialog(const QString& folder, TSeen& seen)
{
    TGuiTestApp::OnNextModal([folder, &seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        seen.dialog = true;
        dialog->setDirectory(folder);
        dialog->setNameFilter(QStringLiteral("*"));
        auto* files = dialog->findChild<QFileSystemModel*>();
        QAbstractItemView* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (files && list) {
            QTRY_VERIFY_WITH_TIMEOUT(files->rowCount(files->index(folder)) > 0, 10000);
            // The model fetches icons and types in a thread of its own: let it run through the folder.
            QTest::qWait(1500);
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                seen.names << list->model()->index(row, 0, list->rootIndex()).data().toString();
        }
        dialog->reject();
    });
}

} // namespace

class tst_FileDialogLocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lockGuardSeesAForeignClose();
    void dialogsLeaveTheDatabaseAlone_data();
    void dialogsLeaveTheDatabaseAlone();
};

// The guard the dialog test relies on: one open and close of a database file outside the engine, and the
// connection's locks are gone.
void tst_FileDialogLocks::lockGuardSeesAForeignClose()
{
    MEMORIN_SKIP_ON_SERVER("the database's locks");
    TTestFolder f;
    f.AddUser(QStringLiteral("Eva"));
    TDataStore& store = f.Store();
    QCOMPARE(store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt(), 1);
    QVERIFY(store.HoldsFileLocks());
    QFile shm(store.DatabasePath() + QStringLiteral("-shm"));
    QVERIFY(shm.open(QIODevice::ReadOnly));
    shm.close();
    QVERIFY(!store.HoldsFileLocks());
}

void tst_FileDialogLocks::dialogsLeaveTheDatabaseAlone_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("sound of an expression") << QStringLiteral("sound");
    QTest::newRow("picture of an expression") << QStringLiteral("picture");
    QTest::newRow("export of expressions") << QStringLiteral("expressions");
    QTest::newRow("export of statistics") << QStringLiteral("statistics");
}

void tst_FileDialogLocks::dialogsLeaveTheDatabaseAlone()
{
    QFETCH(QString, dialog);
    MEMORIN_SKIP_ON_SERVER("the database's files");
    TGuiTestApp t;
    TTestFolder& f = t.Folder();
    const int eva = f.AddUser(QStringLiteral("Eva"));
    const int book = f.AddBook({.title = QStringLiteral("Angličtina"), .owner = eva});
    const int chapter = f.AddChapter({.creator = eva, .book = book, .name = QStringLiteral("Lekce 1")});
    const int pes = f.AddExpression({.creator = eva,
                                     .book = book,
                                     .chapter = chapter,
                                     .question = QStringLiteral("pes"),
                                     .answer = QStringLiteral("dog")});
    f.AddLogRow(eva, eva, pes, QDate(2026, 12, 1), true); // statistics to export
    f.Store().Close();                                    // the program's own connection is the only one
    QFile other(f.Path(QStringLiteral("slovicka.csv")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    const QString database = f.Path(QStringLiteral("memorin.db"));
    TQtFileDialogService realDialogs(TDataStore::FilesOf(database));
    f.Services().fileDialogs = &realDialogs;
    QVERIFY(t.Start());
    const bool expressions = dialog == QStringLiteral("sound") || dialog == QStringLiteral("picture") ||
                             dialog == QStringLiteral("expressions");
    t.SignIn(QStringLiteral("Eva"), QString(), expressions ? "sbEditace" : "sbStatistiky");
    TDataStore& store = t.App().Store();
    QVERIFY(store.Scalar(QStringLiteral("SELECT count(*) FROM Uzivatele")).toInt() == 1);
    QVERIFY(store.HoldsFileLocks());

    if (dialog == QStringLiteral("statistics"))
        TGuiTestApp::Control<QPushButton>(t.App().frmStatistiky(), "bAktualizovat")->click(); // the grids' reading connection opens
    TOpenWatch watch(TDataStore::FilesOf(database));
    QVERIFY(watch.Watching());
    TSeen seen;
    auto browse = [&](const char* button) {
        OnFileDialog(f.Path(), seen);
        TGuiTestApp::Control<QToolButton>(QApplication::activeModalWidget(), button)->click();
    };
    auto inDialog = [&](QAbstractButton* opener, const std::function<void()>& action) {
        TGuiTestApp::OnNextModal([&](QWidget* modal) {
            action();
            modal->close();
        });
        opener->click();
    };
    if (dialog == QStringLiteral("statistics")) {
        TfrmStatistiky* statistics = t.App().frmStatistiky();
        QVERIFY(statistics && statistics->isVisible());
        inDialog(TGuiTestApp::Control<QPushButton>(statistics, "bExport"), [&] { browse("sbProchazet"); });
    } else {
        QWidget* main = t.App().frmHlavni();
        const char* opener = dialog == QStringLiteral("expressions") ? "sbExport" : "bPridatVyraz";
        const char* button = dialog == QStringLiteral("sound")     ? "sbProchazet"
                             : dialog == QStringLiteral("picture") ? "sbProchazet2"
                                                                   : "sbProchazet";
        inDialog(TGuiTestApp::Control<QAbstractButton>(main, opener), [&] { browse(button); });
    }
    QVERIFY(seen.dialog);
    QCOMPARE(watch.Opened(), QStringList());
    QVERIFY(store.HoldsFileLocks());
    QVERIFY2(seen.names.contains(QStringLiteral("slovicka.csv")), qPrintable(seen.names.join(u',')));
    for (const QString& file : TDataStore::FilesOf(database))
        QVERIFY2(!seen.names.contains(QFileInfo(file).fileName()), qPrintable(seen.names.join(u',')));

    // Another program reads the file and ends; this one's later write must still reach the file.
    QProcess reader;
    reader.start(QStringLiteral("sqlite3"), {database, QStringLiteral("PRAGMA user_version;")});
    QVERIFY2(reader.waitForFinished(10000) && reader.exitCode() == 0,
             reader.readAllStandardError().constData());
    store.Exec(QStringLiteral("UPDATE Uzivatele SET Jmeno_user=? WHERE Cislo=?"),
               {QStringLiteral("Eva 2"), eva});
    t.App().Store().Close();

    TDataStore after(database);
    QVERIFY(after.Open());
    QCOMPARE(after.Scalar(QStringLiteral("SELECT Jmeno_user FROM Uzivatele WHERE Cislo=?"), {eva}).toString(),
             QStringLiteral("Eva 2"));
}

QTEST_MAIN(tst_FileDialogLocks)
#include "tst_filedialoglocks.moc"
