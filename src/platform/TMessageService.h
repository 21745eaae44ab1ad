#pragma once

#include <QString>

#include <optional>

enum class TMessageIcon { Information, Warning, Question, Error };
enum class TMessageButtons { Ok, YesNo };
enum class TMessageAnswer { Ok, Yes, No };

// Every message box of the program goes through this service; Yes/No questions preselect No.
// The program shows real boxes, tests queue the answers and read back every box shown.
class TMessageService
{
public:
    virtual ~TMessageService() = default;

    virtual TMessageAnswer Show(const QString& title, const QString& text, TMessageIcon icon,
                                TMessageButtons buttons = TMessageButtons::Ok) = 0;
    // Asks for a password (typed as dots, never shown or kept by the box); none when the person cancels.
    virtual std::optional<QString> AskPassword(const QString& title, const QString& text) = 0;

    void Information(const QString& title, const QString& text) { Show(title, text, TMessageIcon::Information); }
    void Warning(const QString& title, const QString& text) { Show(title, text, TMessageIcon::Warning); }
    void Error(const QString& title, const QString& text) { Show(title, text, TMessageIcon::Error); }
    bool AskYesNo(const QString& title, const QString& text, TMessageIcon icon = TMessageIcon::Question)
    {
        return Show(title, text, icon, TMessageButtons::YesNo) == TMessageAnswer::Yes;
    }
};
