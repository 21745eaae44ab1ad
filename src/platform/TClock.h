#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>
#include <vector>

class TClockTimer;

// Today and now for the whole program; tests pin them so that due dates, periods and logs are repeatable.
// The clock also runs the windows' timers (TClockTimer): real timers in the program, manual ones in tests,
// where Advance moves time on and fires what falls due, without waiting.
class TClock
{
public:
    TClock() = default;
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;
    ~TClock();

    QDate Today() const { return Now().date(); }
    QDateTime Now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }

    void SetFixed(const QDateTime& now) { m_fixed = now; }
    void SetFixedDate(QDate today) { m_fixed = QDateTime(today, QTime(12, 0)); }
    void Release() { m_fixed.reset(); }

    // From now on the timers made on this clock tick only when Advance says so. Timers already running keep
    // their kind until they are started again.
    void UseManualTimers(bool manual = true) { m_manualTimers = manual; }
    bool ManualTimers() const { return m_manualTimers; }
    // Moves time on by ms milliseconds (the fixed time too, when there is one) and fires every manual timer
    // that falls due on the way, earliest first; a timer started again by its own handler ticks again
    // within the same span when its interval fits.
    void Advance(int ms);

private:
    friend class TClockTimer;
    void Register(TClockTimer* timer);
    void Unregister(TClockTimer* timer);
    qint64 ManualElapsed() const { return m_manualElapsed; }

    std::optional<QDateTime> m_fixed;
    bool m_manualTimers = false;
    qint64 m_manualElapsed = 0; // milliseconds Advance has moved time on by
    std::vector<TClockTimer*> m_timers;
};
