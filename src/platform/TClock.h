#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// Today and now for the whole program; tests pin them so that due dates, periods and logs are repeatable.
class TClock
{
public:
    QDate Today() const { return Now().date(); }
    QDateTime Now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }

    void SetFixed(const QDateTime& now) { m_fixed = now; }
    void SetFixedDate(QDate today) { m_fixed = QDateTime(today, QTime(12, 0)); }
    void Release() { m_fixed.reset(); }

private:
    std::optional<QDateTime> m_fixed;
};
