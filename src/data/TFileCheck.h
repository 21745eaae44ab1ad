#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

class QThread;
struct sqlite3;

// The engine's quick check of every page of the database file, run in a worker thread on a read-only
// connection of its own, so that the start window does not wait for it on a large file. Whoever is about to
// trust the file asks for the result (waiting when it is not there yet). The check never writes.
//
// The file must not be restored, rebuilt or closed while the check runs: Stop() interrupts it and waits for
// the thread to end (the destructor does the same).
class TFileCheck
{
public:
    enum class TResult
    {
        Running,
        Whole,      // the engine found nothing wrong
        Damaged,    // the engine reported damage, or could not read a page
        NotChecked, // stopped, or the file was busy or could not be opened: nothing is known
    };

    TFileCheck(QString databasePath, int busyTimeoutMs);
    ~TFileCheck();
    TFileCheck(const TFileCheck&) = delete;
    TFileCheck& operator=(const TFileCheck&) = delete;

    void Start();
    // Running while the worker is still at it.
    TResult Result() const { return m_result.load(); }
    // The engine is reading the pages now (the connection is open and the check under way).
    bool Reading() const { return m_reading.load(); }
    // Waits for the worker to end and returns what it found.
    TResult Wait();
    // Interrupts a check under way and waits for the worker to end; a check not finished by then is
    // NotChecked.
    void Stop();

private:
    void Run();
    TResult Check(const QString& connectionName);

    QString m_path;
    int m_busyTimeoutMs;
    std::unique_ptr<QThread> m_thread;
    std::atomic<TResult> m_result{TResult::Running};
    std::atomic<bool> m_reading{false};
    // The open connection's handle, for the interrupt; guarded, as the handle must not be closed meanwhile.
    std::mutex m_mutex;
    sqlite3* m_handle = nullptr;
    bool m_stopRequested = false;
};
