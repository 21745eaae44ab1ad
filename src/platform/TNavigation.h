#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <type_traits>

// The modes of the program: entered from the start window, or opened from the main window's toolbar.
enum class TMode { Testing, SmartTesting, Teaching, Editing, Statistics };
constexpr int kModeCount = 5;
// The window a mode is opened from, which is where its windows go back to when they close.
enum class TOrigin { StartWindow, MainWindow };
// A list that a window reads afresh when it is next shown, because something has changed it meanwhile.
enum class TReload { TestSettingsBooks, SmartSettingsBooks };
constexpr int kReloadCount = 2;

// The way between the start window, the main window and the mode windows, and the reload marks: the one
// place that knows which window a mode opens and where it goes back to. Windows ask it by mode, so that no
// window needs another window to get there.
//
// How a mode window plugs in (the test, smart test, teaching and statistics settings windows):
//  1. The window says that it has closed by a signal (Closed(), emitted by its close, "Ukončit ..." or the
//     close box) and knows nothing of the other windows.
//  2. The application object registers it with one line beside its creation:
//        m_navigation.AddMode(TMode::Statistics, m_frmStatistiky.get(), &TfrmStatistiky::Closed);
//     adding, where the mode needs it, what to prepare before the window is shown: a function of the window
//     it is opened from (teaching entered from the start window reads the main window's book list first). A
//     run window that a settings window opens (the smart test window, the teaching window) goes back where
//     its settings window would: m_navigation.ReturnOn(TMode::Teaching, m_frmVyuka.get(),
//     &TfrmVyuka::Closed). A window made on first use is registered by a function that makes it (AddMode
//     with a TWindowSource); its closed signal is then connected by ReturnOn where the window is made.
//  3. Both ways in are wired already: the start window's mode buttons call Open(mode, TOrigin::StartWindow),
//     the main window's toolbar calls Open(mode, TOrigin::MainWindow). Open hides the window the mode came
//     from (the main window stays beside the statistics), shows the wait window where the mode loads book
//     lists, prepares and shows the mode's window; its Closed signal then shows the start window if the mode
//     was entered there, else the main window (Return).
//  4. A settings window that lists books takes a TNavigation& and calls TakeMark(TReload::...) when it is
//     shown; it reads its book list afresh when that returns true. The marks are set when the program starts,
//     when testing or editing (smart testing) is entered from the start window, and whenever books change
//     (MarkBooksChanged, which the application object connects to the library's BookSaved and BooksChanged).
//     "Změnit uživatele" in a mode window is a signal that the application object connects to
//     ShowStartWindow.
// TfrmNastaveniVyuky and TfrmVyuka are the model to copy; the application object's RegisterModes shows their
// lines.
class TNavigation : public QObject
{
    Q_OBJECT

public:
    explicit TNavigation(QObject* parent = nullptr);

    // ---- Wiring, by the application object at start-up.
    // Gives a window that is made the first time it is needed (null: none in this build).
    using TWindowSource = std::function<QWidget*()>;
    void SetHomeWindows(QWidget* startWindow, QWidget* mainWindow);
    void SetHomeWindows(QWidget* startWindow, TWindowSource mainWindow);
    // Registers the window of a mode and what to prepare, by the window it is opened from, before it is
    // shown.
    using TPrepare = std::function<void(TOrigin from)>;
    void AddMode(TMode mode, QWidget* window, TPrepare prepare = {});
    void AddMode(TMode mode, TWindowSource window, TPrepare prepare = {});
    // The same, and the window's closed signal takes the way back (Return).
    template <typename Window, typename Signal>
    requires std::is_member_function_pointer_v<Signal>
    void AddMode(TMode mode, Window* window, Signal closed, TPrepare prepare = {})
    {
        AddMode(mode, static_cast<QWidget*>(window), std::move(prepare));
        ReturnOn(mode, window, closed);
    }
    // A window of the mode whose closed signal takes the way back, like the mode's own window.
    template <typename Window, typename Signal> void ReturnOn(TMode mode, Window* window, Signal closed)
    {
        connect(window, closed, this, [this, mode] { Return(mode); });
    }
    bool HasMode(TMode mode) const;
    // The mode's window, made now if it was not yet.
    QWidget* Window(TMode mode);
    // After the program has been asked to end, no window is shown any more.
    void Stop() { m_stopped = true; }

    // ---- Used by the windows.
    // Opens the mode's window from the origin. False, with nothing changed but the reload marks, when this
    // build has no window for the mode.
    bool Open(TMode mode, TOrigin from);
    // The mode's window has closed: the start window is shown when the mode was entered from there, else the
    // main window; the return mark is cleared.
    void Return(TMode mode);
    // The mode was entered from the start window and goes back there.
    bool ReturnsToStart(TMode mode) const { return m_returnToStart[Index(mode)]; }
    void ShowStartWindow();
    void ShowMainWindow();

    // ---- Reload marks.
    void Mark(TReload list) { m_marks[Index(list)] = true; }
    // The books changed: both settings windows read their book lists afresh when next shown.
    void MarkBooksChanged();
    bool Marked(TReload list) const { return m_marks[Index(list)]; }
    // True once after the list was marked: the caller reads it afresh now, and the mark is cleared.
    bool TakeMark(TReload list);

Q_SIGNALS:
    // The wait window's code and its hiding: Open shows "Probíhá načítání seznamu knih" while a mode that
    // loads book lists prepares.
    void WaitShown(int code);
    void WaitHidden();

private:
    struct TEntry
    {
        QPointer<QWidget> window;
        TWindowSource source; // makes the window when it is first needed
        TPrepare prepare;
    };

    static int Index(TMode mode) { return static_cast<int>(mode); }
    static int Index(TReload list) { return static_cast<int>(list); }
    bool WaitsWhilePreparing(TMode mode, TOrigin from) const;
    void Show(QWidget* window);
    QWidget* MainWindow();

    QPointer<QWidget> m_startWindow;
    QPointer<QWidget> m_mainWindow;
    TWindowSource m_mainSource;
    std::array<TEntry, kModeCount> m_modes;
    std::array<bool, kModeCount> m_returnToStart{};
    std::array<bool, kReloadCount> m_marks;
    bool m_stopped = false;
};
