#pragma once

#include "platform/TMessageService.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <utility>

// Message boxes in tests: answers are queued in advance, every box shown is recorded.
class TScriptedMessages : public TMessageService
{
public:
    struct Box
    {
        QString title;
        QString text;
        TMessageIcon icon;
        TMessageButtons buttons;
    };

    TMessageAnswer Show(const QString& title, const QString& text, TMessageIcon icon,
                        TMessageButtons buttons) override
    {
        m_shown.push_back({title, text, icon, buttons});
        if (buttons == TMessageButtons::Ok)
            return TMessageAnswer::Ok;
        // An unscripted question gets the preselected answer, No.
        if (m_answers.isEmpty())
            return TMessageAnswer::No;
        const auto [answer, then] = m_answers.dequeue();
        if (then)
            then(); // what the person did before answering (another program let go of the file, say)
        return answer;
    }

    // A password question is recorded as a box with buttons Ok; it gets the next queued password, or is
    // cancelled when none is queued.
    std::optional<QString> AskPassword(const QString& title, const QString& text) override
    {
        m_shown.push_back({title, text, TMessageIcon::Question, TMessageButtons::Ok});
        ++m_passwordQuestions;
        if (m_passwords.isEmpty())
            return std::nullopt;
        return m_passwords.dequeue();
    }
    void QueuePassword(const QString& password) { m_passwords.enqueue(password); }
    int PasswordQuestions() const { return m_passwordQuestions; }

    void QueueAnswer(TMessageAnswer answer, std::function<void()> then = {})
    {
        m_answers.enqueue({answer, then});
    }
    const QList<Box>& Shown() const { return m_shown; }
    QStringList Titles() const
    {
        QStringList titles;
        for (const Box& b : m_shown)
            titles << b.title;
        return titles;
    }
    const Box& Last() const { return m_shown.back(); }
    void Clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

private:
    QQueue<std::pair<TMessageAnswer, std::function<void()>>> m_answers;
    QList<Box> m_shown;
    QQueue<QString> m_passwords;
    int m_passwordQuestions = 0;
};
