/*
 * Runs the whole program in-process for window tests. Start builds the application over the test
 * folder's services, with speech going to the fake log, and SignIn fills and submits the start
 * window. A modal dialog blocks the code that opens it, so OnNextModal polls on a timer until a
 * visible modal window is active and then runs the test's action on it. WithDialog wraps that
 * around a call that opens the dialog, and Click and Type press buttons and type text as a person
 * would.
 */
#include "TGuiTestApp.h"

#include "app/TfrmPrihlaseni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

TGuiTestApp::~TGuiTestApp()
{
    m_app.reset();
}

bool TGuiTestApp::Start(bool bare)
{
    // Store() is called only for its effect: the central tables are made before the application
    // starts.
    if (!bare)
        m_folder.Store();
    m_app = std::make_unique<TMemorinApp>(m_folder.Services());
    // Pronunciation through the log of the test, never the speech server of the machine.
    m_app->Speaker().SetFactory(FakeSpeech(m_speech));
    return m_app->Start();
}

void TGuiTestApp::SignIn(const QString& name, const QString& password, const char* modeButton)
{
    TfrmPrihlaseni* start = m_app->frmPrihlaseni();
    if (!start->isVisible())
        m_app->ShowStartWindow();
    auto* users = Control<QComboBox>(start, "cbUzivatele");
    // For an unknown name, findText returns -1, which leaves no user chosen.
    users->setCurrentIndex(users->findText(name, Qt::MatchExactly));
    auto* heslo = Control<QLineEdit>(start, "eHeslo");
    heslo->setText(password);
    Control<QPushButton>(start, modeButton)->click();
}

QStringList TGuiTestApp::TabOrder(QWidget* window)
{
    QStringList names;
    // Follows the focus chain from the window back round to itself. It keeps visible, named
    // controls that accept Tab focus.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !w->objectName().isEmpty())
            names << w->objectName();
    }
    return names;
}

QTimer* TGuiTestApp::OnNextModal(std::function<void(QWidget*)> action)
{
    // The timer has no parent; it removes itself with deleteLater once the action has run.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // The dialog's exec() may not have shown it yet, so the timer simply tries again 10 ms
        // later.
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
    return timer;
}

bool WithDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& action)
{
    bool ran = false;
    TGuiTestApp::OnNextModal([&](QWidget* modal) {
        ran = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            action(dialog);
        // Closes a dialog the action left open, so the blocking exec() inside open returns.
        if (modal->isVisible())
            modal->close();
    });
    open();
    return ran;
}

bool WithDialog(QAbstractButton* opener, const std::function<void(QDialog*)>& action)
{
    return WithDialog([opener] { opener->click(); }, action);
}

void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

void Type(QWidget* field, const QString& text)
{
    field->setFocus();
    // Ctrl+A selects the whole content, so the typed text, or Delete for empty text, replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}
