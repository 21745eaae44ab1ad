/*
 * Holds the timers made on this clock and, in Advance, steps manual time forward to each due timer
 * in turn, moving any fixed time along with it, and finally settles on the target.
 */
#include "platform/TClock.h"

#include "platform/TClockTimer.h"

#include <algorithm>

TClock::~TClock()
{
    // Timers that outlive the clock learn that it is gone, so their destructors skip Unregister.
    for (TClockTimer* timer : m_timers)
        timer->m_clock = nullptr;
}

void TClock::Register(TClockTimer* timer)
{
    m_timers.push_back(timer);
}

void TClock::Unregister(TClockTimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

// With elapsed time 0, a 300 ms timer and Advance(1000), the timer fires at 300, 600 and 900, and
// time then ends at 1000.
void TClock::Advance(int ms)
{
    const qint64 target = m_manualElapsed + std::max(0, ms);
    const auto moveTo = [this](qint64 elapsed) {
        if (m_fixed)
            *m_fixed = m_fixed->addMSecs(elapsed - m_manualElapsed);
        m_manualElapsed = elapsed;
    };
    for (;;) {
        // The earliest due manual timer; the list is searched afresh, since a handler may make or end timers.
        TClockTimer* next = nullptr;
        for (TClockTimer* timer : m_timers)
            if (timer->m_manual && timer->m_manualActive && timer->Due() <= target &&
                (!next || timer->Due() < next->Due()))
                next = timer;
        if (!next)
            break;
        moveTo(std::max(m_manualElapsed, next->Due()));
        next->Fire();
    }
    moveTo(target);
}
