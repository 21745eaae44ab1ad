// The ways into the modes from the start window and the main window, by mouse and by key, and back again;
// the keyboard order of both windows.
#include "../library/TLibraryTestKit.h"
#include "app/TfrmCekaci.h"
#include "app/TfrmPrihlaseni.h"
#include "platform/TNavigation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace LibraryTestKit;

namespace {

// A mode's window as the settings windows of the modes are: it says when it has closed, and is registered
// with the navigation by the line the application object uses for them.
class TFakeModeWindow : public QWidget
{
    Q_OBJECT

public:
    // Passing its own Closed signal to AddMode lets the navigation react when this window closes,
    // just as it does for the real settings windows.
    TFakeModeWindow(TNavigation& navigation, TMode mode)
    {
        setObjectName(QStringLiteral("frmFake"));
        navigation.AddMode(mode, this, &TFakeModeWindow::Closed);
    }

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The base handler runs first and accepts the close; Closed is then emitted for every
        // close event the window receives.
        QWidget::closeEvent(event);
        Q_EMIT Closed();
    }
};

// Presses the key on the window as a person would: the window is the active one. A button's key presses the
// button a moment later, as a click that the person sees.
bool PressKey(QWidget* window, const QKeySequence& key)
{
    // The window must be active before keys are sent. If it never becomes active, false is
    // returned so the caller's QVERIFY fails instead of the key going to some other window.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QTest::keySequence(window, key);
    return true;
}

// Object names written one after another, separated by spaces.
QStringList Names(const char* names)
{
    // Empty pieces are dropped, so "a  b " gives {"a", "b"} and the joined literals may have extra
    // spaces.
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class tst_Navigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesFromTheStartWindow_data();
    void modesFromTheStartWindow();
    void modesFromTheMainWindow_data();
    void modesFromTheMainWindow();
    void libraryToolsByKey_data();
    void libraryToolsByKey();
    void tabFollowsTheVisualOrder_data();
    void tabFollowsTheVisualOrder();
};

void tst_Navigation::modesFromTheStartWindow_data()
{
    // Each row gives a mode button's object name, the Alt shortcut it must have, the mode it opens
    // and its tooltip text.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("hint");
    QTest::newRow("testing") << QStringLiteral("sbZkouset") << QKeySequence(Qt::ALT | Qt::Key_Z)
                             << int(TMode::Testing)
                             << QStringLiteral(
                                    "Často používaná kritéria si můžete uložit pro příští použití");
    QTest::newRow("smart testing") << QStringLiteral("sbChytreZkouseni") << QKeySequence(Qt::ALT | Qt::Key_C)
                                   << int(TMode::SmartTesting)
                                   << QStringLiteral(
                                          "Program nastaví kritéria tak, aby úroveň vašich znalostí byla "
                                          "co nejvyšší ");
    QTest::newRow("teaching") << QStringLiteral("sbVyuka") << QKeySequence(Qt::ALT | Qt::Key_V)
                              << int(TMode::Teaching)
                              << QStringLiteral("Program se učí s vámi nová slovíčka");
    QTest::newRow("editing") << QStringLiteral("sbEditace") << QKeySequence(Qt::ALT | Qt::Key_E)
                             << int(TMode::Editing)
                             << QStringLiteral(
                                    "Než začnete s výukou nebo zkoušením, musíte nejprve zadat výrazy");
    QTest::newRow("statistics") << QStringLiteral("sbStatistiky") << QKeySequence(Qt::ALT | Qt::Key_S)
                                << int(TMode::Statistics)
                                << QStringLiteral(
                                       "Ve statistikách lze nahlížet na vaše úspěchy z různých úhlů pohledu");
}

void tst_Navigation::modesFromTheStartWindow()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    QFETCH(int, mode);
    QFETCH(QString, hint);
    TGuiTestApp t;
    const int eva = t.Folder().AddUser(QStringLiteral("Eva"), QStringLiteral("heslo"));
    const int book = t.Folder().AddBook({.title = QStringLiteral("Kniha"), .owner = eva});
    QVERIFY(t.Start());
    TNavigation& navigation = t.App().Navigation();
    // Every mode except editing is stood in for by a fake window registered for it; editing opens
    // the real main window.
    std::unique_ptr<TFakeModeWindow> fake;
    if (TMode(mode) != TMode::Editing)
        fake = std::make_unique<TFakeModeWindow>(navigation, TMode(mode));
    QWidget* modeWindow = fake ? static_cast<QWidget*>(fake.get()) : t.App().frmHlavni();
    // The reload marks are cleared after start-up, so the Marked checks below see only what this
    // sign-in set.
    ClearReloadMarks(t);

    t.App().ShowStartWindow();
    TfrmPrihlaseni* start = t.App().frmPrihlaseni();
    auto* modeButton = TGuiTestApp::Control<QPushButton>(start, qPrintable(button));
    QCOMPARE(modeButton->shortcut(), key);
    // Named by the title beside it, the hint describes it.
    QVERIFY(!modeButton->accessibleName().isEmpty());
    // The accessible name must be something other than the hint, while the description and the
    // tooltip carry the hint.
    QVERIFY(modeButton->accessibleName() != hint);
    QVERIFY(modeButton->accessibleDescription().contains(hint));
    QCOMPARE(modeButton->toolTip(), hint);

    // Eva is chosen and her password is typed first, so the shortcut both signs her in and opens
    // the mode.
    auto* users = TGuiTestApp::Control<QComboBox>(start, "cbUzivatele");
    users->setCurrentIndex(users->findText(QStringLiteral("Eva")));
    TGuiTestApp::Control<QLineEdit>(start, "eHeslo")->setText(QStringLiteral("heslo"));
    QVERIFY(PressKey(start, key));

    // The key presses the button a moment later, so visibility is waited for rather than checked
    // at once.
    QTRY_VERIFY(modeWindow->isVisible());
    QVERIFY(t.App().Session().SignedIn());
    QVERIFY(!start->isVisible());
    // The wait window shown while signing in must be hidden again once the mode's window is up.
    QVERIFY(!t.App().frmCekaci()->isVisible());
    // A mode opened from the start window returns there when it closes, except editing, whose main
    // window is itself the way into the other modes.
    QCOMPARE(navigation.ReturnsToStart(TMode(mode)), TMode(mode) != TMode::Editing);
    // Testing and editing make the test settings read their book list afresh, smart testing its own.
    QCOMPARE(navigation.Marked(TReload::TestSettingsBooks),
             TMode(mode) == TMode::Testing || TMode(mode) == TMode::Editing);
    QCOMPARE(navigation.Marked(TReload::SmartSettingsBooks), TMode(mode) == TMode::SmartTesting);
    // Eva owns just one book, so editing must open with that book chosen.
    if (TMode(mode) == TMode::Editing)
        QCOMPARE(t.App().frmHlavni()->CurrentBook()->cislo, book);

    // Closing the mode's window goes back to the start window, which asks for the password again.
    modeWindow->close();
    QVERIFY(start->isVisible());
    QVERIFY(!modeWindow->isVisible());
    // The password field is emptied when the start window comes back, so the next sign-in has to
    // type it again.
    QVERIFY(TGuiTestApp::Control<QLineEdit>(start, "eHeslo")->text().isEmpty());
    // The whole round trip must pass without a single message box.
    QVERIFY(t.Messages().Shown().isEmpty());
}

void tst_Navigation::modesFromTheMainWindow_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("mode");
    // mainStays says whether the main window stays visible while the mode's window is open: only
    // statistics leaves it shown.
    QTest::addColumn<bool>("mainStays");
    QTest::addColumn<QString>("hint");
    QTest::newRow("testing") << QStringLiteral("sbZkouset") << QKeySequence(Qt::ALT | Qt::Key_Z)
                             << int(TMode::Testing) << false
                             << QStringLiteral("Nechte se vyzkoušet podle svých kritérií");
    // On the main window the smart testing tool is named sbIntelZkouseni, unlike sbChytreZkouseni
    // on the start window.
    QTest::newRow("smart testing") << QStringLiteral("sbIntelZkouseni") << QKeySequence(Qt::ALT | Qt::Key_C)
                                   << int(TMode::SmartTesting) << false
                                   << QStringLiteral("Nechte se vyzkoušet podle chytrých kritérií programu");
    QTest::newRow("teaching") << QStringLiteral("sbVyuka") << QKeySequence(Qt::ALT | Qt::Key_V)
                              << int(TMode::Teaching) << false
                              << QStringLiteral("Naučte se s pomocí programu neznámé výrazy");
    QTest::newRow("statistics") << QStringLiteral("sbStatistiky") << QKeySequence(Qt::ALT | Qt::Key_S)
                                << int(TMode::Statistics) << true
                                << QStringLiteral("Podívejte se, jak jste byli doposavad úspěšní.");
}

void tst_Navigation::modesFromTheMainWindow()
{
    QFETCH(QString, tool);
    QFETCH(QKeySequence, key);
    QFETCH(int, mode);
    QFETCH(bool, mainStays);
    QFETCH(QString, hint);
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    QVERIFY(t.Start());
    // The fake is registered before signing in and lives for the whole test, so both passes of the
    // loop below open the same window.
    TFakeModeWindow fake(t.App().Navigation(), TMode(mode));
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    auto* button = TGuiTestApp::Control<QToolButton>(main, qPrintable(tool));
    QCOMPARE(button->shortcut(), key);
    QCOMPARE(button->accessibleDescription(), hint);

    // By mouse and by key, the same way there and back.
    for (bool byKey : {false, true}) {
        if (byKey)
            QVERIFY(PressKey(main, key));
        else
            button->click();
        QTRY_VERIFY(fake.isVisible());
        QCOMPARE(main->isVisible(), mainStays);
        QVERIFY(!t.App().frmPrihlaseni()->isVisible());
        // Opened from the main window, a mode must not go back to the start window when it closes.
        QVERIFY(!t.App().Navigation().ReturnsToStart(TMode(mode)));
        fake.close();
        // Closing the mode brings the main window back, and the start window stays hidden.
        QVERIFY(main->isVisible());
        QVERIFY(!t.App().frmPrihlaseni()->isVisible());
    }
    QVERIFY(t.Messages().Shown().isEmpty());
}

void tst_Navigation::libraryToolsByKey_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("hint");
    QTest::newRow("archive") << QStringLiteral("sbArchiv") << QKeySequence(Qt::ALT | Qt::Key_A)
                             << QStringLiteral("Umístěte do archivu dočasně nepotřebné knihy");
    QTest::newRow("help") << QStringLiteral("sbNapoveda") << QKeySequence(Qt::Key_F1)
                          << QStringLiteral("Pokud si s něčím nevíte rady, podívejte se do nápovědy");
    QTest::newRow("export") << QStringLiteral("sbExport") << QKeySequence(Qt::ALT | Qt::Key_E)
                            << QStringLiteral("Vyexportujte si výrazy do souboru CSV");
}

void tst_Navigation::libraryToolsByKey()
{
    QFETCH(QString, tool);
    QFETCH(QKeySequence, key);
    QFETCH(QString, hint);
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    QVERIFY(t.Start());
    TfrmHlavni* main = SignInEditing(t, QStringLiteral("Eva"));
    auto* button = TGuiTestApp::Control<QToolButton>(main, qPrintable(tool));
    QCOMPARE(button->shortcut(), key);
    QCOMPARE(button->accessibleDescription(), hint);
    int exports = 0;
    // Export only emits ExpressionExportRequested, so the test counts the signals instead of
    // looking for a window.
    connect(main, &TfrmHlavni::ExpressionExportRequested, this, [&] { ++exports; });

    QString opened;
    // The archive opens a modal dialog that blocks until it is closed, so the handler that reads
    // its title and closes it must be set up before the key is pressed.
    if (tool == QStringLiteral("sbArchiv"))
        TGuiTestApp::OnNextModal([&](QWidget* modal) {
            opened = modal->windowTitle();
            modal->close();
        });
    QVERIFY(PressKey(main, key));
    // Each tool is checked by its own effect: the archive by the dialog's title, help by the help
    // page handed to the documents opener, and export by exactly one request.
    if (tool == QStringLiteral("sbArchiv"))
        QTRY_COMPARE(opened, QStringLiteral("Archiv knih"));
    else if (tool == QStringLiteral("sbNapoveda"))
        QTRY_COMPARE(t.Folder().Documents().opened,
                     QStringList{t.Folder().Path(QStringLiteral("Help/help.html"))});
    else
        QTRY_COMPARE(exports, 1);
    // None of the three tools may hide the main window.
    QVERIFY(main->isVisible());
}

void tst_Navigation::tabFollowsTheVisualOrder_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<QStringList>("order");
    // The expected order is the visual order of the controls, from the window's first control to
    // its last.
    QTest::newRow("start window")
        << false
        << Names("cbUzivatele bPridat bUpravit bVymazat eHeslo sbZkouset sbChytreZkouseni "
                 "sbVyuka sbEditace sbStatistiky Button2 bKonec");
    QTest::newRow("main window")
        << true
        << Names("sbZkouset sbIntelZkouseni sbVyuka sbStatistiky sbExport sbImport sbTisk sbArchiv sbNapoveda "
                 "cbKnihy bPridatKnihu bUpravitKnihu bVymazatKnihu dbgKapitoly bPridatKap "
                 "bUpravitKap bVymazatKap dbgVyrazy SpeedButton1 SpeedButton2 SpeedButton3 "
                 "bPridatVyraz bUpravitVyraz bVymazatVyraz bZvuk sObrazek sbZmenitUzivatele "
                 "eUzivatel");
}

void tst_Navigation::tabFollowsTheVisualOrder()
{
    QFETCH(bool, mainWindow);
    QFETCH(QStringList, order);
    TGuiTestApp t;
    t.Folder().AddUser(QStringLiteral("Eva"));
    QVERIFY(t.Start());
    QWidget* window = nullptr;
    if (mainWindow) {
        // The main window is reached by signing in to editing; the start window is simply shown.
        window = SignInEditing(t, QStringLiteral("Eva"));
    } else {
        t.App().ShowStartWindow();
        window = t.App().frmPrihlaseni();
    }
    // TabOrder gives the window's focus chain as object names.
    QStringList chain = TGuiTestApp::TabOrder(window);
    // The chain is a circle: read it from the first control of the window.
    const qsizetype first = chain.indexOf(order.first());
    // If the first expected control is not in the chain at all, the rotation would be meaningless,
    // so the test stops here.
    QVERIFY(first >= 0);
    chain = chain.mid(first) + chain.mid(0, first);
    QCOMPARE(chain, order);
}

QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
