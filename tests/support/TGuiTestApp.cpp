#include "TGuiTestApp.h"

#include "app/TfrmPrihlaseni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

TGuiTestApp::~TGuiTestApp()
{
    m_app.reset();
}

bool TGuiTestApp::Start(bool bare)
{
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
    users->setCurrentIndex(users->findText(name, Qt::MatchExactly));
    auto* heslo = Control<QLineEdit>(start, "eHeslo");
    heslo->setText(password);
    Control<QPushButton>(start, modeButton)->click();
}

QStringList TGuiTestApp::TabOrder(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !w->objectName().isEmpty())
            names << w->objectName();
    }
    return names;
}

QTimer* TGuiTestApp::OnNextModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
    return timer;
}
