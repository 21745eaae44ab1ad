#pragma once

#include <QObject>
#include <QTimer>

class TClock;

// A repeating window timer that runs on the program's clock: a Qt timer in the program, and under a clock
// with manual timers one that ticks only when a test advances the clock.
class TClockTimer : public QObject
{
    Q_OBJECT

public:
    TClockTimer(TClock& clock, int intervalMs, QObject* parent = nullptr);
    ~TClockTimer() override;

    int Interval() const { return m_interval; }
    // Starts the timer, or starts it again: the next tick comes one interval from now.
    void Start();
    void Stop();
    bool IsActive() const;

signals:
    void Timeout();

private:
    friend class TClock;
    // Manual timers: due time on the clock's manual time line.
    qint64 Due() const { return m_due; }
    void Fire();

    TClock* m_clock; // null once the clock is gone
    QTimer m_timer;
    int m_interval;
    bool m_manual = false;
    bool m_manualActive = false;
    qint64 m_due = 0;
};
