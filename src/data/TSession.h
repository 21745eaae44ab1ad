#pragma once

#include <QString>

// The signed-in user, read by every window.
struct TSession
{
    QString userName;
    int userNumber = 0;

    bool SignedIn() const { return userNumber > 0; }
};
