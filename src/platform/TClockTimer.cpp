/*
 * Wraps a QTimer, and under a clock with manual timers it keeps a due time on the clock's manual
 * time line instead. Start picks the kind anew each time, and registering in the constructor lets
 * the clock's Advance find and fire the timer.
 */
#include "platform/TClockTimer.h"

#include "platform/TClock.h"

#include <algorithm>

TClockTimer::TClockTimer(TClock& clock, int intervalMs, QObject* parent)
    : QObject(parent), m_clock(&clock), m_interval(std::max(1, intervalMs))
{
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, &TClockTimer::Timeout);
    m_clock->Register(this);
}

TClockTimer::~TClockTimer()
{
    if (m_clock)
        m_clock->Unregister(this);
}

void TClockTimer::Start()
{
    // Stopping first keeps a running QTimer from ticking on when the timer switches to manual.
    Stop();
    m_manual = m_clock && m_clock->ManualTimers();
    if (m_manual) {
        m_manualActive = true;
        m_due = m_clock->ManualElapsed() + m_interval;
    } else {
        m_timer.start();
    }
}

void TClockTimer::Stop()
{
    m_timer.stop();
    m_manualActive = false;
}

bool TClockTimer::IsActive() const
{
    return m_manual ? m_manualActive : m_timer.isActive();
}

void TClockTimer::Fire()
{
    // The next tick is due one interval on; a handler that stops or starts the timer overrides it.
    m_due += m_interval;
    emit Timeout();
}
