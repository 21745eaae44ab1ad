#pragma once

#include <QPointer>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Ends the windows made on first use in the reverse order of their making, so that a window made while
// another was being made (one that the other uses) outlives it, whatever order the person opened them in.
class TWindowLifetimes
{
public:
    TWindowLifetimes() = default;
    TWindowLifetimes(const TWindowLifetimes&) = delete;
    TWindowLifetimes& operator=(const TWindowLifetimes&) = delete;
    ~TWindowLifetimes() { EndAll(); }

    void Made(std::function<void()> end) { m_ends.push_back(std::move(end)); }
    void EndAll()
    {
        while (!m_ends.empty()) {
            const std::function<void()> end = std::move(m_ends.back());
            m_ends.pop_back();
            end();
        }
    }

private:
    std::vector<std::function<void()>> m_ends;
};

// One window of the program, made the first time it is asked for (and connected to the others then), one
// instance until the program ends.
template <typename T> class TLazyWindow
{
public:
    using TMake = std::function<std::unique_ptr<T>()>;
    using TConnect = std::function<void(T&)>;

    TLazyWindow() = default;
    TLazyWindow(const TLazyWindow&) = delete;
    TLazyWindow& operator=(const TLazyWindow&) = delete;

    // How the window is made and what connects it once it is; lifetimes ends it.
    void Define(TWindowLifetimes& lifetimes, TMake make, TConnect connect = {})
    {
        m_lifetimes = &lifetimes;
        m_make = std::move(make);
        m_connect = std::move(connect);
    }
    bool Defined() const { return bool(m_make); }

    // The window, made now if it was not yet; null when it is not defined.
    T* Get()
    {
        if (m_window && !m_alive)
            (void)m_window.release(); // deleted by Qt with a parent window: made again below
        if (m_window || !m_make)
            return m_window.get();
        // A window that needs itself to be made is a mistake in the wiring.
        Q_ASSERT_X(!m_making, "TLazyWindow::Get", "a window asked for while it is being made");
        if (m_making)
            return nullptr;
        m_making = true;
        std::unique_ptr<T> window = m_make();
        m_making = false;
        m_window = std::move(window);
        m_alive = m_window.get();
        // A window that Qt has already deleted with a parent it was shown over is not deleted again.
        m_lifetimes->Made([this] {
            if (m_alive)
                m_window.reset();
            else
                (void)m_window.release();
        });
        if (m_connect)
            m_connect(*m_window);
        return m_window.get();
    }
    // The window if it has been made; never makes it.
    T* IfMade() const { return m_alive ? m_window.get() : nullptr; }

private:
    TWindowLifetimes* m_lifetimes = nullptr;
    TMake m_make;
    TConnect m_connect;
    std::unique_ptr<T> m_window;
    QPointer<T> m_alive;
    bool m_making = false;
};
