/*
 * Gives the Czech texts shown for database failures, one for each fault kind. The disconnection
 * text is wrapped around a sentence from the caller.
 */
#include "data/TDataError.h"

// The caller's sentence sits between two line breaks, so it reads as the middle line, between the
// server's silence and the pointer to memorin.log.
QString TDataError::DisconnectedText(const QString& what)
{
    return QStringLiteral("Databázový server neodpovídá.\n") + what +
           QStringLiteral("\nPodrobnosti jsou zapsány v souboru memorin.log v adresáři programu.");
}

QString TDataError::TextFor(TDataFault fault)
{
    switch (fault) {
    case TDataFault::Busy:
        return QStringLiteral("Data programu právě používá jiná spuštěná kopie programu Memorin (nebo jiný "
                              "program).\nZměna nebyla uložena. Počkejte chvíli a zkuste to, prosím, znovu.");
    case TDataFault::CannotWrite:
        return QStringLiteral(
            "Do databáze programu nelze zapisovat: soubor nebo adresář je jen pro čtení, nebo je "
            "plný disk.\nZměna nebyla uložena.");
    case TDataFault::Damaged:
        return QStringLiteral("Databáze programu je poškozená.\nZměna nebyla uložena.");
    // Reusing DisconnectedText makes this message open with the same line as the retry question in
    // TDataMessages.
    case TDataFault::Disconnected:
        return DisconnectedText(QStringLiteral("Změna nebyla uložena; zkuste ji, prosím, znovu, jakmile server "
                                               "opět odpoví (program není třeba spouštět znovu)."));
    // Other leaves the switch for the general text below, which is also returned for any value
    // outside the enum.
    case TDataFault::Other:
        break;
    }
    return QStringLiteral(
        "Při práci s databází došlo k chybě.\nZměna nebyla uložena. Podrobnosti jsou zapsány v "
        "souboru memorin.log v adresáři programu.");
}
