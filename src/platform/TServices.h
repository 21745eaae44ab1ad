#pragma once

#include "platform/TClock.h"
#include "platform/TEnvironment.h"
#include "platform/TFileDialogService.h"
#include "platform/TMessageService.h"
#include "platform/TRandom.h"

class TPrinters;

// The seams every window and operation reaches the outside world through. The application owns one;
// tests build one with a throw-away program folder, scripted boxes and dialogs, and a fixed clock.
struct TServices
{
    TEnvironment env;
    TClock clock;
    TRandom random;
    TMessageService* messages = nullptr;
    TFileDialogService* fileDialogs = nullptr;
    TDocumentOpener* documents = nullptr;
    TPrinters* printers = nullptr; // none: the system's printers, through the module memorin_print
};
