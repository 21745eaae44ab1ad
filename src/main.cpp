/*
 * Starts the program by setting up the Qt application and its Czech standard texts, building the
 * shared services (the environment from the program folder, plus the message, file dialog and
 * document services) and handing them to TMemorinApp. Control runs from Start to the start window
 * and then into the event loop, and any std::exception escaping these is shown as an error and
 * ends the program with code 1.
 */
#include "app/TApplication.h"
#include "app/TMemorinApp.h"
#include "data/TDataStore.h"
#include "platform/TQtFileDialogService.h"
#include "platform/TQtMessageService.h"
#include "platform/TQuitWhenShown.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(TMemorinApp::kTitle));
    QApplication::setQuitOnLastWindowClosed(false); // closing the start window ends the program, nothing else
    TQuitWhenShown::InstallIfAsked();

    // Standard buttons and dialogs of Qt in Czech: "Ano", "Ne", "Storno".
    QTranslator qtTranslator;
    // When the Czech Qt translation cannot be loaded, nothing is installed and Qt's built-in
    // English texts stay.
    if (qtTranslator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    TQtMessageService messages;
    TServices services;
    services.env = TEnvironment::FromSystem(QCoreApplication::applicationDirPath());
    // No file dialog shows or reads the database's files (see TDataStore::Open).
    TQtFileDialogService fileDialogs(
        TDataStore::FilesOf(QDir(services.env.programFolder).filePath(QStringLiteral("memorin.db"))));
    TQtDocumentOpener documents;
    services.messages = &messages;
    services.fileDialogs = &fileDialogs;
    services.documents = &documents;
    application.SetMessages(&messages);

    try {
        TMemorinApp memorin(services);
        // A false Start ends the program normally with code 0, without showing a window.
        if (!memorin.Start())
            return 0;
        memorin.ShowStartWindow();
        // A quit asked for while the start window was being shown ends with code 0 before the
        // event loop starts.
        if (memorin.QuitRequested())
            return 0;
        return application.exec();
    } catch (const std::exception& e) {
        messages.Error(QStringLiteral("Chyba"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
