/*
 * Asks the shared database questions and shows the shared warning through the message service,
 * with fixed Czech titles and texts, so every window uses the same words.
 */
#include "data/TDataMessages.h"

#include "data/TDataError.h"

#include "platform/TMessageService.h"

#include <QString>

namespace TDataMessages {

bool AskToRetryWhenBusy(TMessageService& messages)
{
    // Yes returns true and the caller tries again. The text tells the person that No ends the
    // program.
    return messages.AskYesNo(
        QStringLiteral("Databáze je používána"),
        QStringLiteral(
            "Data programu Memorin právě používá jiná spuštěná kopie programu (nebo jiný program), "
            "která do nich zapisuje.\nŽádná data nebyla změněna.\n\nChcete to zkusit znovu? Odpovíte-li "
            "Ne, program bude ukončen."),
        TMessageIcon::Warning);
}

bool AskToRetryWhenDisconnected(TMessageService& messages)
{
    // Takes the disconnection text from TDataError with the sentence that no data was changed,
    // then adds the retry question.
    return messages.AskYesNo(
        QStringLiteral("Databázový server"),
        TDataError::DisconnectedText(QStringLiteral("Žádná data nebyla změněna.")) +
            QStringLiteral("\n\nChcete to zkusit znovu? Odpovíte-li Ne, program bude ukončen."),
        TMessageIcon::Warning);
}

void WarnBookGone(TMessageService& messages)
{
    // Only informs the person. Choosing another book is left to the calling window.
    messages.Warning(
        QStringLiteral("Chybějící kniha"),
        QStringLiteral("Vybraná kniha již neexistuje, nebo byla přesunuta do archivu.\nVyberte jinou "
                       "knihu ze seznamu."));
}

} // namespace TDataMessages
