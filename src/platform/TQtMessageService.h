#pragma once

#include "platform/TMessageService.h"

// Real message boxes, parented to the active window.
class TQtMessageService : public TMessageService
{
public:
    TMessageAnswer Show(const QString& title, const QString& text, TMessageIcon icon,
                        TMessageButtons buttons) override;
    std::optional<QString> AskPassword(const QString& title, const QString& text) override;
};
