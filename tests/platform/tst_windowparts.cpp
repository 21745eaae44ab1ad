// The parts every window shares: placement under numbered keys, grid column layouts, the navigation between
// the modes with its return and reload marks.
#include "TTestFolder.h"
#include "platform/TColumnLayout.h"
#include "platform/TIniFile.h"
#include "platform/TNavigation.h"
#include "platform/TOptionKeys.h"
#include "platform/TWindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

using TOptionKeys::TPlacement;

// Every test here reads and writes its placement values under this one ini section, so keys such
// as Width3 are looked up there.
const QString kSection = QStringLiteral("tester");

// The main window's rule. Keys 0 gives the bare key names (Width, Maximized), and with nothing
// stored the window opens maximised. Its minimised state is saved too, and 800x600 is the normal
// size seen once the maximised state is cleared.
TWindowPlacement::TRule MainRule()
{
    return {.keys = 0, .size = QSize(800, 600), .maximized = true, .keepsMinimized = true};
}

// The archive's rule. Keys 3 appends 3 to every key (Width3, Left3), and with nothing stored the
// 603x587 window is centred rather than maximised. No minimised state is stored for it.
TWindowPlacement::TRule ArchiveRule()
{
    return {.keys = 3, .size = QSize(603, 587), .centred = true};
}

// A grid of five columns, as the archive has them.
struct TGrid
{
    // Zero rows and five columns: only the header is used, so no data is needed.
    QStandardItemModel model{0, 5};
    QTableView view;
    // The model is set at once so the horizontal header has its five sections before any layout
    // call.
    TGrid() { view.setModel(&model); }
    QHeaderView& Header() { return *view.horizontalHeader(); }
};

} // namespace

class tst_WindowParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placementKeys_data();
    void placementKeys();
    void fit_data();
    void fit();
    void firstStart_data();
    void firstStart();
    void storedPlacementComesBack_data();
    void storedPlacementComesBack();
    void placementLargerThanTheScreenIsFitted();
    void columnLayout_data();
    void columnLayout();
    void columnLayoutSaveMakesItsFolder();
    void openAndReturn_data();
    void openAndReturn();
    void modeWithoutWindow();
    void windowsMadeOnFirstOpening();
    void reloadMarks();
};

// Window 0 yields the bare key name, and any other window number is appended as a suffix: Left
// with window 1 becomes Left1.
void tst_WindowParts::placementKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("main window, bare") << int(TPlacement::Maximized) << 0 << QStringLiteral("Maximized");
    QTest::newRow("main window minimised") << int(TPlacement::Minimized) << 0 << QStringLiteral("Minimized");
    QTest::newRow("preview from the library") << int(TPlacement::Left) << 1 << QStringLiteral("Left1");
    QTest::newRow("preview from the modes") << int(TPlacement::Top) << 2 << QStringLiteral("Top2");
    QTest::newRow("archive") << int(TPlacement::Width) << 3 << QStringLiteral("Width3");
    QTest::newRow("statistics") << int(TPlacement::Height) << 4 << QStringLiteral("Height4");
}

void tst_WindowParts::placementKeys()
{
    QFETCH(int, key);
    QFETCH(int, window);
    QFETCH(QString, name);
    QCOMPARE(TOptionKeys::Placement(TPlacement(key), window), name);
}

// Against a 1024x768 screen a rectangle that fits is kept, and one that sticks out is pushed back
// in by the overflow. For example, x 1900 with width 600 becomes 1024-600 = 424, y 600 with height
// 300 becomes 768-300 = 468, and negative corners go to 0.
void tst_WindowParts::fit_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("inside stays") << QRect(10, 20, 600, 400) << screen << QRect(10, 20, 600, 400);
    QTest::newRow("filling the screen stays") << screen << screen << screen;
    QTest::newRow("on a second screen that is gone")
        << QRect(1900, 100, 600, 400) << screen << QRect(424, 100, 600, 400);
    QTest::newRow("above and left of the screen")
        << QRect(-300, -50, 600, 400) << screen << QRect(0, 0, 600, 400);
    // A size larger than the screen is cut to the screen's width and height, which leaves only the
    // screen's corner for the origin.
    QTest::newRow("larger than the screen") << QRect(100, 100, 1920, 1200) << screen << screen;
    QTest::newRow("wider than the screen, too low")
        << QRect(0, 600, 1500, 300) << screen << QRect(0, 468, 1024, 300);
    // The available rectangle need not start at 0,0: a window stored at 0,0 is moved to this
    // screen's corner at 1024,0.
    QTest::newRow("screen with an offset")
        << QRect(0, 0, 300, 200) << QRect(1024, 0, 800, 600) << QRect(1024, 0, 300, 200);
}

void tst_WindowParts::fit()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(TWindowPlacement::Fit(stored, available), fitted);
}

void tst_WindowParts::firstStart_data()
{
    QTest::addColumn<bool>("archive");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("centred");
    QTest::newRow("main window: maximised") << false << true << QSize(800, 600) << false;
    QTest::newRow("archive: centred") << true << false << QSize(603, 587) << true;
}

// A fresh ini file has no keys, so Restore falls back to the rule's defaults.
void tst_WindowParts::firstStart()
{
    QFETCH(bool, archive);
    QFETCH(bool, maximized);
    QFETCH(QSize, size);
    QFETCH(bool, centred);
    TTestFolder f;
    TIniFile options(f.Path(QStringLiteral("Options.ini")));
    QWidget window;
    TWindowPlacement::Restore(window, options, kSection, archive ? ArchiveRule() : MainRule());
    QCOMPARE(window.isMaximized(), maximized);
    // The normal size can only be read once the maximised state is cleared; for the main window
    // this shows the 800x600 fallback at 0,0.
    window.setWindowState(Qt::WindowNoState);
    QCOMPARE(window.size(), size);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The centre uses integer halves of the full screen size. On a 1024x768 screen the 603x587
    // archive lands at 512-301 = 211, 384-293 = 91.
    const QPoint expected =
        centred ? QPoint(screen.width() / 2 - size.width() / 2, screen.height() / 2 - size.height() / 2)
                : QPoint(0, 0);
    QCOMPARE(window.pos(), expected);
}

void tst_WindowParts::storedPlacementComesBack_data()
{
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("widthKey");
    QTest::addColumn<bool>("storesMinimized");
    QTest::newRow("main window") << false << QStringLiteral("Width") << true;
    QTest::newRow("archive") << true << QStringLiteral("Width3") << false;
}

void tst_WindowParts::storedPlacementComesBack()
{
    QFETCH(bool, archive);
    QFETCH(QString, widthKey);
    QFETCH(bool, storesMinimized);
    const TWindowPlacement::TRule rule = archive ? ArchiveRule() : MainRule();
    TTestFolder f;
    TIniFile options(f.Path(QStringLiteral("Options.ini")));
    {
        // The first window is destroyed at the end of this scope, so the Restore below reads only
        // what Save put in the file.
        QWidget window;
        window.setMinimumSize(410, 250);
        window.setGeometry(120, 80, 700, 500);
        TWindowPlacement::Save(window, options, kSection, rule);
    }
    QCOMPARE(options.ReadInteger(kSection, widthKey), 700);
    // Only a rule with keepsMinimized writes the Minimized key, under its own numbered name.
    QCOMPARE(options.ValueExists(kSection, TOptionKeys::Placement(TPlacement::Minimized, rule.keys)),
             storesMinimized);

    QWidget again;
    again.setMinimumSize(410, 250);
    // A stored geometry that is not maximised comes back exactly, as long as it respects the
    // minimum size.
    TWindowPlacement::Restore(again, options, kSection, rule);
    QVERIFY(!again.isMaximized());
    QCOMPARE(again.size(), QSize(700, 500));
    QCOMPARE(again.pos(), QPoint(120, 80));

    // A size below the window's minimum comes back as the minimum.
    options.WriteInteger(kSection, widthKey, 100);
    TWindowPlacement::Restore(again, options, kSection, rule);
    QCOMPARE(again.width(), 410);

    // A maximised window stores only that, and opens maximised with its last normal size kept in the file.
    again.setWindowState(Qt::WindowMaximized);
    // With the window maximised, Save leaves the width key at the 100 written above instead of the
    // widget's width, so the last normal size stays in the file.
    TWindowPlacement::Save(again, options, kSection, rule);
    QCOMPARE(options.ReadInteger(kSection, widthKey), 100);
    QWidget third;
    // A fresh widget takes the maximised state from the file; its normal size is not checked here.
    TWindowPlacement::Restore(third, options, kSection, rule);
    QVERIFY(third.isMaximized());
}

// The stored values lie outside the primary screen's available area on purpose: 900 wider than it,
// left 500 past its right edge and top 200 above it. The width is cut to the available width,
// which leaves only the available left edge for x, and y is pulled down to the available top. The
// height of 400 fits and is kept.
void tst_WindowParts::placementLargerThanTheScreenIsFitted()
{
    TTestFolder f;
    TIniFile options(f.Path(QStringLiteral("Options.ini")));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    options.WriteInteger(kSection, QStringLiteral("Width3"), available.width() + 900);
    options.WriteInteger(kSection, QStringLiteral("Height3"), 400);
    options.WriteInteger(kSection, QStringLiteral("Left3"), available.right() + 500);
    options.WriteInteger(kSection, QStringLiteral("Top3"), -200);
    QWidget window;
    TWindowPlacement::Restore(window, options, kSection, ArchiveRule());
    QCOMPARE(window.geometry().size(), QSize(available.width(), 400));
    QCOMPARE(window.pos(), available.topLeft());
}

// The file column is a marker. Null means no file, "saved" means the test first writes a real
// layout through Save, and any other bytes are written raw as a damaged file.
void tst_WindowParts::columnLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("firstWidth");
    QTest::newRow("no file: columns as they are") << QByteArray() << false << 77;
    QTest::newRow("damaged: the fallback") << QByteArray("nesmysl") << false << 55;
    QTest::newRow("saved: the saved layout") << QByteArray("saved") << true << 321;
}

void tst_WindowParts::columnLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, restored);
    QFETCH(int, firstWidth);
    TTestFolder f;
    const QString path = f.Path(QStringLiteral("config_db/grid.dat"));
    if (file == "saved") {
        QStandardItemModel model(0, 5);
        QTableView view;
        view.setModel(&model);
        view.setColumnWidth(0, 321);
        // Saves a five-column header whose first column is 321 wide; config_db does not exist yet
        // at this point.
        QVERIFY(TColumnLayout::Save(*view.horizontalHeader(), path));
    } else if (!file.isNull()) {
        // Raw bytes are written by hand, so the folder has to be made here first.
        QVERIFY(QDir().mkpath(f.Path(QStringLiteral("config_db"))));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // The fallback header has column 0 at 55. Restore applies its state when the file is
    // unreadable, but not when the file is absent.
    TGrid fallback;
    fallback.view.setColumnWidth(0, 55);
    TGrid grid;
    grid.view.setColumnWidth(0, 77);
    // Restore returns true only when the file's layout was applied. A missing file leaves the
    // columns as they are (77), and a damaged one applies the fallback (55). In every case the
    // header keeps its five sections.
    QCOMPARE(TColumnLayout::Restore(grid.Header(), path, 5, fallback.Header().saveState()), restored);
    QCOMPARE(grid.view.columnWidth(0), firstWidth);
    QCOMPARE(grid.Header().count(), 5);
}

// A resized and moved section must survive a Save into a folder that does not exist yet and a
// Restore with an empty fallback: logical column 2 comes back 99 wide at visual position 0.
void tst_WindowParts::columnLayoutSaveMakesItsFolder()
{
    TTestFolder f;
    TGrid grid;
    grid.view.setColumnWidth(2, 99);
    grid.Header().moveSection(2, 0);
    const QString path = f.Path(QStringLiteral("config_db/archive1.dat"));
    QVERIFY(!QDir(f.Path(QStringLiteral("config_db"))).exists());
    QVERIFY(TColumnLayout::Save(grid.Header(), path));
    TGrid again;
    QVERIFY(TColumnLayout::Restore(again.Header(), path, 5, {}));
    QCOMPARE(again.view.columnWidth(2), 99);
    QCOMPARE(again.Header().visualIndex(2), 0);
}

// Only openings from the start window show the wait window. Testing then marks the test-settings
// book list and smart testing the smart one, while openings from the main window mark nothing. The
// origin is hidden in every row except statistics opened from the main window, which appears
// beside it.
void tst_WindowParts::openAndReturn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fromStart");
    QTest::addColumn<bool>("originHidden");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<bool>("testBooksMarked");
    QTest::addColumn<bool>("smartBooksMarked");
    // The marks start cleared here, so that each row shows what opening sets.
    QTest::newRow("testing from the start window")
        << int(TMode::Testing) << true << true << true << true << false;
    QTest::newRow("testing from the main window")
        << int(TMode::Testing) << false << true << false << false << false;
    QTest::newRow("smart testing from the start window")
        << int(TMode::SmartTesting) << true << true << true << false << true;
    QTest::newRow("smart testing from the main window")
        << int(TMode::SmartTesting) << false << true << false << false << false;
    QTest::newRow("teaching from the start window")
        << int(TMode::Teaching) << true << true << true << false << false;
    QTest::newRow("teaching from the main window")
        << int(TMode::Teaching) << false << true << false << false << false;
    QTest::newRow("statistics from the start window")
        << int(TMode::Statistics) << true << true << true << false << false;
    QTest::newRow("statistics beside the main window")
        << int(TMode::Statistics) << false << false << false << false << false;
}

void tst_WindowParts::openAndReturn()
{
    QFETCH(int, mode);
    QFETCH(bool, fromStart);
    QFETCH(bool, originHidden);
    QFETCH(bool, waits);
    QFETCH(bool, testBooksMarked);
    QFETCH(bool, smartBooksMarked);
    QWidget start, main, modeWindow;
    TNavigation navigation;
    // TakeMark reads and clears a mark, and both marks start set (see reloadMarks), so they are
    // cleared before opening.
    navigation.TakeMark(TReload::TestSettingsBooks);
    navigation.TakeMark(TReload::SmartSettingsBooks);
    navigation.SetHomeWindows(&start, &main);
    int prepared = 0;
    // The prepare callback must run exactly once, with the origin reported, before the mode window
    // becomes visible.
    navigation.AddMode(TMode(mode), &modeWindow, [&](TOrigin from) {
        ++prepared;
        QCOMPARE(from, fromStart ? TOrigin::StartWindow : TOrigin::MainWindow);
        QVERIFY(!modeWindow.isVisible());
    });
    // The spies are attached before Open so they catch the wait window being shown and hidden.
    QSignalSpy waitShown(&navigation, &TNavigation::WaitShown);
    QSignalSpy waitHidden(&navigation, &TNavigation::WaitHidden);
    QWidget& origin = fromStart ? start : main;
    origin.show();

    QVERIFY(navigation.Open(TMode(mode), fromStart ? TOrigin::StartWindow : TOrigin::MainWindow));
    QCOMPARE(prepared, 1);
    QVERIFY(modeWindow.isVisible());
    QCOMPARE(origin.isVisible(), !originHidden);
    QCOMPARE(waitShown.size(), waits ? 1 : 0);
    if (waits)
        QCOMPARE(waitShown.first().first().toInt(), 14);
    // Every wait that is shown has been hidden again by the time Open returns.
    QCOMPARE(waitHidden.size(), waitShown.size());
    QCOMPARE(navigation.Marked(TReload::TestSettingsBooks), testBooksMarked);
    QCOMPARE(navigation.Marked(TReload::SmartSettingsBooks), smartBooksMarked);
    // ReturnsToStart records where the mode was entered from; Return uses it up.
    QCOMPARE(navigation.ReturnsToStart(TMode(mode)), fromStart);

    // The window closes: back where it came from, and the return mark is gone.
    modeWindow.hide();
    // The origin is hidden so that Return showing it again can be seen, even in the statistics row
    // where it stayed visible.
    origin.hide();
    navigation.Return(TMode(mode));
    QCOMPARE(start.isVisible(), fromStart);
    QCOMPARE(main.isVisible(), !fromStart);
    QVERIFY(!navigation.ReturnsToStart(TMode(mode)));
    start.hide();
    main.hide();
    // With the return mark gone, Return falls back to showing the main window.
    navigation.Return(TMode(mode));
    QVERIFY(main.isVisible());
}

void tst_WindowParts::modeWithoutWindow()
{
    QWidget start, main;
    TNavigation navigation;
    navigation.TakeMark(TReload::TestSettingsBooks);
    navigation.SetHomeWindows(&start, &main);
    start.show();
    QSignalSpy waitShown(&navigation, &TNavigation::WaitShown);
    // Open returns false for a mode that was never added: the start window stays up and no wait
    // window is shown.
    QVERIFY(!navigation.Open(TMode::Testing, TOrigin::StartWindow));
    QVERIFY(start.isVisible());
    QVERIFY(waitShown.isEmpty());
    // Entering testing still marks the list, as the sign-in did.
    QVERIFY(navigation.Marked(TReload::TestSettingsBooks));
    // After the program has been asked to end, nothing opens.
    QWidget window;
    navigation.AddMode(TMode::Testing, &window);
    // After Stop, Open refuses even a mode that has a window, and that window stays hidden.
    navigation.Stop();
    QVERIFY(!navigation.Open(TMode::Testing, TOrigin::StartWindow));
    QVERIFY(!window.isVisible());
}

void tst_WindowParts::windowsMadeOnFirstOpening()
{
    QWidget start;
    std::unique_ptr<QWidget> main;
    std::unique_ptr<QWidget> settings;
    int mainMade = 0;
    int settingsMade = 0;
    TNavigation navigation;
    QSignalSpy waitShown(&navigation, &TNavigation::WaitShown);
    QSignalSpy waitHidden(&navigation, &TNavigation::WaitHidden);
    // SetHomeWindows also takes a factory for the main window. mainMade counts calls to it, not
    // windows made.
    navigation.SetHomeWindows(&start, [&]() -> QWidget* {
        ++mainMade;
        if (!main)
            main = std::make_unique<QWidget>();
        return main.get();
    });
    bool madeUnderWait = false;
    // AddMode can take a factory instead of a window. madeUnderWait records whether the factory
    // ran while the wait window was shown and not yet hidden.
    navigation.AddMode(
        TMode::Testing,
        [&]() -> QWidget* {
            ++settingsMade;
            madeUnderWait = waitShown.size() == 1 && waitHidden.isEmpty();
            settings = std::make_unique<QWidget>();
            return settings.get();
        },
        [&](TOrigin) { QVERIFY(settings && !settings->isVisible()); });
    // HasMode is true as soon as the factory is registered, before any window exists.
    QVERIFY(navigation.HasMode(TMode::Testing));
    QCOMPARE(settingsMade, 0);
    start.show();

    // The first opening makes the window, while the wait window is up; later ones use the same window.
    QVERIFY(navigation.Open(TMode::Testing, TOrigin::StartWindow));
    QCOMPARE(settingsMade, 1);
    QVERIFY(madeUnderWait);
    QVERIFY(settings->isVisible());
    QVERIFY(!start.isVisible());
    settings->hide();
    navigation.Return(TMode::Testing);
    QVERIFY(start.isVisible());
    QCOMPARE(mainMade, 0); // going back to the start window needs no main window
    // The second opening reuses the same window, so the factory count stays at 1.
    QVERIFY(navigation.Open(TMode::Testing, TOrigin::StartWindow));
    QCOMPARE(settingsMade, 1);
    settings->hide();

    // The main window is made when it is first shown.
    navigation.ShowMainWindow();
    QVERIFY(main && main->isVisible());
    // A second ShowMainWindow must not call the factory again.
    navigation.ShowMainWindow();
    QCOMPARE(mainMade, 1);

    // A mode whose window this build cannot make opens nothing and leaves no wait window up.
    navigation.AddMode(TMode::Statistics, []() -> QWidget* { return nullptr; });
    waitShown.clear();
    waitHidden.clear();
    QVERIFY(!navigation.Open(TMode::Statistics, TOrigin::StartWindow));
    QCOMPARE(waitHidden.size(), waitShown.size());
    // No return mark is left, so a later Return would not lead to the start window.
    QVERIFY(!navigation.ReturnsToStart(TMode::Statistics));
}

// Both marks start set, so the first TakeMark returns true and the next one false. Marked only
// reads a mark, while TakeMark clears it, and MarkBooksChanged sets both again.
void tst_WindowParts::reloadMarks()
{
    TNavigation navigation;
    // Every list is read at its first showing, and once after each mark.
    QVERIFY(navigation.TakeMark(TReload::TestSettingsBooks));
    QVERIFY(!navigation.TakeMark(TReload::TestSettingsBooks));
    QVERIFY(navigation.Marked(TReload::SmartSettingsBooks));
    QVERIFY(navigation.TakeMark(TReload::SmartSettingsBooks));
    navigation.MarkBooksChanged();
    QVERIFY(navigation.TakeMark(TReload::TestSettingsBooks));
    QVERIFY(navigation.TakeMark(TReload::SmartSettingsBooks));
    QVERIFY(!navigation.Marked(TReload::TestSettingsBooks));
}

QTEST_MAIN(tst_WindowParts)
#include "tst_windowparts.moc"
