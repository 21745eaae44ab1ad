#pragma once

#include "TFakeSpeech.h"
#include "TTestFolder.h"
#include "app/TMemorinApp.h"

#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// The whole program in-process over a throw-away program folder: fixtures first, then Start().
class TGuiTestApp
{
public:
    TGuiTestApp() = default;
    ~TGuiTestApp();

    TTestFolder& Folder() { return m_folder; }
    TScriptedMessages& Messages() { return m_folder.Messages(); }
    // The fixtures' own connection to the database (central tables created).
    TDataStore& Fixture() { return m_folder.Store(); }

    // Creates the application object and runs the start-up; false when the program would end. Unless bare,
    // the central tables are made first.
    bool Start(bool bare = false);
    TMemorinApp& App() { return *m_app; }
    // What the windows pronounced, and the voices they are offered.
    TFakeSpeechLog& Speech() { return m_speech; }

    // Shows the start window, chooses the user, types the password and presses the mode's button.
    void SignIn(const QString& name, const QString& password, const char* modeButton = "sbEditace");

    // A control of a window by its object name (of the type asked for). A missing control ends the test
    // executable with its name: a test must never go on with a null control.
    template <typename T> static T* Control(QWidget* window, const char* name)
    {
        T* control = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!control)
            qFatal("control %s (%s) not found in %s", name, T::staticMetaObject.className(),
                   window ? qPrintable(window->objectName()) : "no window");
        return control;
    }

    // The object names of the window's controls in the order Tab visits them, from the first one on.
    static QStringList TabOrder(QWidget* window);

    // Runs action on the next modal window as soon as it is open (its exec() loop is running), so a test
    // can drive a dialog that blocks the code that opened it. The action must close the window. The watch
    // ends after the action; a test that expects no modal window deletes the returned timer itself.
    static QTimer* OnNextModal(std::function<void(QWidget*)> action);

private:
    TTestFolder m_folder;
    TFakeSpeechLog m_speech;
    std::unique_ptr<TMemorinApp> m_app;
};

class QAbstractButton;
class QDialog;

// Runs open, which opens a modal dialog, and action on it while it is open; a dialog the action left open is
// closed afterwards. False when no modal window opened.
bool WithDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& action);
// The same, the dialog opened by pressing opener.
bool WithDialog(QAbstractButton* opener, const std::function<void(QDialog*)>& action);
// A press of a button as a person makes it: a real mouse click (a button that is hidden or disabled is not
// pressed, as it would not be for a person).
void Click(QAbstractButton* button);
// Typing into a field as a person does: focus, everything selected, then the text key by key.
void Type(QWidget* field, const QString& text);
