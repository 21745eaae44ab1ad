#include "TGuiTestApp.h"

#include "app/TfrmPrihlaseni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TGuiTestApp::~TGuiTestApp()
{
    m_app.reset();
}

bool TGuiTestApp::Start()
{
    m_folder.Store(); // central tables exist unless the test made the folder otherwise
    m_app = std::make_unique<TMemorinApp>(m_folder.Services());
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
