#pragma once

#include <QString>

#include <stdexcept>

// Why the database refused: the person's remedy differs, and only a damaged database may ever be rebuilt.
enum class TDataFault
{
    Other,       // anything else: a statement the engine refused
    Busy,        // another copy of the program (or another process) is writing right now
    CannotWrite, // a read-only file or folder, a full disk, a file that cannot be opened
    Damaged,     // not a database, or a damaged one
    Disconnected, // the database server cannot be reached any more
};

// A failed statement or table operation. Message() is the Czech text for the person (never the engine's
// text or the statement); Detail() is what the engine said, for the log file.
class TDataError : public std::runtime_error
{
public:
    explicit TDataError(const QString& message, TDataFault fault = TDataFault::Other, QString detail = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_fault(fault), m_detail(std::move(detail))
    {
    }
    const QString& Message() const { return m_message; }
    TDataFault Fault() const { return m_fault; }
    const QString& Detail() const { return m_detail; }

    // The Czech explanation shown for an engine error of this kind.
    static QString TextFor(TDataFault fault);
    // "The server is not answering", then what happens to the person's change (what), then where the reason is.
    static QString DisconnectedText(const QString& what);

private:
    QString m_message;
    TDataFault m_fault;
    QString m_detail;
};
