#pragma once

#include <QString>

#include <stdexcept>

// A failed statement or table operation; the caller shows its own message for it.
class TDataError : public std::runtime_error
{
public:
    explicit TDataError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};
