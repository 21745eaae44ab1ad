#pragma once

class TMessageService;

// Questions about the database that several windows ask in the same words.
namespace TDataMessages {

// Another copy of the program holds the database: try again (true) or give up (false).
bool AskToRetryWhenBusy(TMessageService& messages);

} // namespace TDataMessages
