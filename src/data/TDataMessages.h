#pragma once

class TMessageService;

// Questions about the database that several windows ask in the same words.
namespace TDataMessages {

// Another copy of the program holds the database: try again (true) or give up (false).
bool AskToRetryWhenBusy(TMessageService& messages);

// The database server does not answer: try again (true) or give up (false).
bool AskToRetryWhenDisconnected(TMessageService& messages);

// The book chosen in a list was deleted or archived by another copy of the program since the list was read.
void WarnBookGone(TMessageService& messages);

} // namespace TDataMessages
