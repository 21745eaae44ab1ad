#include "platform/TNavigation.h"

namespace {

// The wait window's "Probíhá načítání seznamu knih".
constexpr int kLoadingBooks = 14;

} // namespace

TNavigation::TNavigation(QObject* parent) : QObject(parent)
{
    // Every list is read at its first showing.
    m_marks.fill(true);
}

void TNavigation::SetHomeWindows(QWidget* startWindow, QWidget* mainWindow)
{
    m_startWindow = startWindow;
    m_mainWindow = mainWindow;
    m_mainSource = {};
}

void TNavigation::SetHomeWindows(QWidget* startWindow, TWindowSource mainWindow)
{
    m_startWindow = startWindow;
    m_mainWindow = nullptr;
    m_mainSource = std::move(mainWindow);
}

void TNavigation::AddMode(TMode mode, QWidget* window, TPrepare prepare)
{
    m_modes[Index(mode)] = {window, {}, std::move(prepare)};
}

void TNavigation::AddMode(TMode mode, TWindowSource window, TPrepare prepare)
{
    m_modes[Index(mode)] = {nullptr, std::move(window), std::move(prepare)};
}

bool TNavigation::HasMode(TMode mode) const
{
    const TEntry& entry = m_modes[Index(mode)];
    return !entry.window.isNull() || entry.source;
}

QWidget* TNavigation::Window(TMode mode)
{
    TEntry& entry = m_modes[Index(mode)];
    if (!entry.window && entry.source)
        entry.window = entry.source();
    return entry.window;
}

QWidget* TNavigation::MainWindow()
{
    if (!m_mainWindow && m_mainSource)
        m_mainWindow = m_mainSource();
    return m_mainWindow;
}

bool TNavigation::WaitsWhilePreparing(TMode mode, TOrigin from) const
{
    const bool fromStart = from == TOrigin::StartWindow;
    switch (mode) {
    case TMode::Testing:
        return Marked(TReload::TestSettingsBooks);
    case TMode::SmartTesting:
        return fromStart && Marked(TReload::SmartSettingsBooks);
    case TMode::Teaching:
    case TMode::Statistics:
        return fromStart;
    case TMode::Editing:
        return false;
    }
    return false;
}

bool TNavigation::Open(TMode mode, TOrigin from)
{
    // Entering from the start window signs a user in: the settings windows list that user's books.
    if (from == TOrigin::StartWindow) {
        if (mode == TMode::Testing || mode == TMode::Editing)
            Mark(TReload::TestSettingsBooks);
        if (mode == TMode::SmartTesting)
            Mark(TReload::SmartSettingsBooks);
    }
    if (!HasMode(mode) || m_stopped)
        return false;
    const TEntry& entry = m_modes[Index(mode)];
    // A window already open (the statistics beside the main window) only comes to the front.
    if (entry.window && entry.window->isVisible()) {
        entry.window->raise();
        entry.window->activateWindow();
        return true;
    }
    m_returnToStart[Index(mode)] = from == TOrigin::StartWindow && mode != TMode::Editing;

    const bool wait = WaitsWhilePreparing(mode, from);
    if (wait)
        Q_EMIT WaitShown(kLoadingBooks);
    // A window opened for the first time is made here, under the wait window where the mode has one.
    QWidget* window = Window(mode);
    if (!window) {
        m_returnToStart[Index(mode)] = false;
        if (wait)
            Q_EMIT WaitHidden();
        return false;
    }
    if (entry.prepare)
        entry.prepare(from);
    // The statistics open beside the main window; every other mode takes the place of the window it came
    // from.
    QWidget* origin = from == TOrigin::StartWindow ? m_startWindow.data() : MainWindow();
    if (origin && origin != window && !(mode == TMode::Statistics && from == TOrigin::MainWindow))
        origin->hide();
    // The main window comes up without the wait window that signed the user in; a settings window comes up
    // while the wait window still says what was loaded for it.
    if (mode == TMode::Editing)
        Q_EMIT WaitHidden();
    Show(window);
    if (wait)
        Q_EMIT WaitHidden();
    return true;
}

void TNavigation::Return(TMode mode)
{
    const bool toStart = m_returnToStart[Index(mode)];
    m_returnToStart[Index(mode)] = false;
    if (toStart)
        ShowStartWindow();
    else
        ShowMainWindow();
}

void TNavigation::ShowStartWindow()
{
    Show(m_startWindow);
}

void TNavigation::ShowMainWindow()
{
    if (!m_stopped)
        Show(MainWindow());
}

void TNavigation::Show(QWidget* window)
{
    if (!window || m_stopped)
        return;
    window->show();
}

void TNavigation::MarkBooksChanged()
{
    Mark(TReload::TestSettingsBooks);
    Mark(TReload::SmartSettingsBooks);
}

bool TNavigation::TakeMark(TReload list)
{
    const bool marked = Marked(list);
    m_marks[Index(list)] = false;
    return marked;
}
