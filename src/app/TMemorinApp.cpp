#include "app/TMemorinApp.h"

#include "app/TfrmCekaci.h"
#include "app/TfrmPredaniKnih.h"
#include "app/TfrmPridatUzivatele.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TDataStore.h"
#include "data/TDatabaseRecovery.h"
#include "data/TSchema.h"
#include "library/TfrmArchiv.h"
#include "library/TfrmHlavni.h"
#include "media/TfrmNahled.h"
#include "library/TfrmPridatKapitolu.h"
#include "library/TfrmPridatKnihu.h"
#include "library/TfrmPridatVyraz.h"
#include "platform/TIniFile.h"
#include "testing/TfrmNastaveniZkouseni.h"
#include "testing/TfrmPridatProfil.h"
#include "testing/TfrmUlozitNastaveni.h"
#include "testing/TfrmZkouseni.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The same folder, however it was written (a trailing separator, a link on the way).
bool SameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

TMemorinApp::TMemorinApp(TServices& services, QObject* parent) : QObject(parent), m_services(services)
{
}

TMemorinApp::~TMemorinApp() = default;

bool TMemorinApp::Start()
{
    if (!RunWorkspaceChecks())
        return false;
    CreateWindows();
    return true;
}

bool TMemorinApp::RunWorkspaceChecks()
{
    TMessageService& messages = Messages();
    const TEnvironment& env = Env();

    // 1. The program works with the files of its own folder only.
    if (!SameFolder(env.workingFolder, env.programFolder)) {
        messages.Information(
            QStringLiteral("Špatný zástupce"),
            QStringLiteral("Zástupce, ze kterého byl program spuštěn nemá správný formát.\nNastavte, prosím, u "
                           "zástupce parametr \"Spustit v\" na adresář, kam jste program Memorin nainstalovali.\n\n"
                           "V přpadě problémů se, prosím, podívejte na náš web ") +
                env.supportWeb + QStringLiteral(" do sekce FAQ."));
        return false;
    }

    // 2. The database session.
    if (!env.tempFolder.isEmpty())
        QDir().mkpath(env.tempFolder);
    m_store = std::make_unique<TDataStore>(Path(QStringLiteral("memorin.db")));
    if (!m_store->Open()) {
        messages.Error(QStringLiteral("Chyba při spuštění"),
                       QStringLiteral("Program nemůže otevřít ani vytvořit svou databázi v adresáři ") +
                           QDir::toNativeSeparators(env.programFolder) +
                           QStringLiteral(".\nZkontrolujte, zda je adresář přístupný a lze do něj zapisovat, a "
                                          "spusťte program znovu.\n\nV případě problémů nás, prosím, kontaktujte na "
                                          "adrese ") +
                           env.supportEmail + QLatin1Char('.'));
        return false;
    }

    // 3. and 4. The central tables.
    if (!CheckCentralTable(TSchema::Users(), true))
        return false;
    if (!CheckCentralTable(TSchema::Books(), false))
        return false;

    // 5. Options of this operating-system account.
    m_options = std::make_unique<TIniFile>(Path(QStringLiteral("Options.ini")));

    // 6. Workspace folders; a failure shows later, where the folder is used.
    for (const char* folder : {"UserPictures", "UserSounds", "config_db", "tmp", "settings"})
        QDir(env.programFolder).mkdir(QLatin1String(folder));
    return true;
}

bool TMemorinApp::CheckCentralTable(const QString& table, bool users)
{
    if (m_store->TableReadable(table))
        return true;
    const QString question =
        users ? QStringLiteral("Nebyla nalezena databáze uživatelů.\nProgram vytvoří novou prázdnou databázi uživatelů. "
                               "Tím se zároveň vymažou všechny knihy a statistiky.\n\nChcete vytvořit novou prázdnou "
                               "databázi uživatelů?")
              : QStringLiteral("Nebyla nalezena databáze knih.\nProgram vytvoří novou prázdnou databázi knih. Tím se "
                               "zároveň vymažou všechny statistiky (databáze uživatelů zůstane zachována).\n\nChcete "
                               "vytvořit novou prázdnou databázi knih?");
    const QString title = users ? QStringLiteral("Chybějící databáze uživatelů") : QStringLiteral("Chybějící databáze knih");
    OfferRebuild(title, question, users);
    return false;
}

void TMemorinApp::OfferRebuild(const QString& title, const QString& question, bool users)
{
    TMessageService& messages = Messages();
    if (!messages.AskYesNo(title, question, TMessageIcon::Warning)) {
        messages.Information(QStringLiteral("Ukončení programu"),
                             QStringLiteral("Program není možné spustit a bude nyní ukončen."));
        return;
    }
    TDatabaseRecovery recovery(*m_store, messages, Env().supportEmail);
    if (users) {
        if (recovery.RebuildUsersDatabase())
            messages.Information(QStringLiteral("Vytvoření nové databáze uživatelů"),
                                 QStringLiteral("Nová prázdná databáze uživatelů byla vytvořena.\nProgram bude nyní "
                                                "ukončen.\n\nPři opětovném spuštění programu bude nutné vytvořit "
                                                "nového uživatele."));
    } else {
        if (recovery.RebuildBooksDatabase())
            messages.Information(QStringLiteral("Vytvoření nové databáze knih"),
                                 QStringLiteral("Nová prázdná databáze knih byla vytvořena.\nProgram bude nyní "
                                                "ukončen.\n\nPři opětovném spuštění programu bude nutné vytvořit nové "
                                                "knihy."));
    }
}

void TMemorinApp::CreateWindows()
{
    m_frmPrihlaseni = std::make_unique<TfrmPrihlaseni>(*this);
    m_frmHlavni = std::make_unique<TfrmHlavni>(*this);
    m_frmPridatKnihu = std::make_unique<TfrmPridatKnihu>(*this);
    m_frmPridatUzivatele = std::make_unique<TfrmPridatUzivatele>(*this);
    m_frmPridatKapitolu = std::make_unique<TfrmPridatKapitolu>(*this);
    m_frmPridatVyraz = std::make_unique<TfrmPridatVyraz>(*this, m_frmHlavni->mpZvuk());
    m_frmNastaveniZkouseni = std::make_unique<TfrmNastaveniZkouseni>(
        *m_store, Messages(), m_services.clock, Env().regional, Path(QStringLiteral("settings")), m_session,
        m_marks.testSettingsBooks);
    m_frmZkouseni = std::make_unique<TfrmZkouseni>(*m_store, Messages(), m_services.clock, m_services.random);
    m_frmNahled = std::make_unique<TfrmNahled>(*m_options, OptionsSection(), Messages());
    m_frmCekaci = std::make_unique<TfrmCekaci>();
    m_frmArchiv = std::make_unique<TfrmArchiv>(*this);
    m_frmUlozitNastaveni = std::make_unique<TfrmUlozitNastaveni>(Messages());
    m_frmPridatProfil =
        std::make_unique<TfrmPridatProfil>(*m_store, Messages(), m_services.clock, Env().regional);
    m_frmPredaniKnih = std::make_unique<TfrmPredaniKnih>(*this);
    ConnectTesting();
}

void TMemorinApp::ConnectTesting()
{
    TfrmNastaveniZkouseni* settings = m_frmNastaveniZkouseni.get();
    TfrmZkouseni* test = m_frmZkouseni.get();
    settings->SetProfileDialogs(m_frmUlozitNastaveni.get(), m_frmPridatProfil.get());
    test->SetPreview(m_frmNahled.get());
    connect(settings, &TfrmNastaveniZkouseni::TestRequested, test,
            [test](const TTestSettings& s) { test->Run(s, true); });
    connect(test, &TfrmZkouseni::Finished, this, [this, settings](bool toSettings) {
        if (toSettings)
            settings->show();
        else if (m_frmHlavni)
            m_frmHlavni->show();
    });
    connect(settings, &TfrmNastaveniZkouseni::Closed, this, [this](bool toStartWindow) {
        if (toStartWindow || !m_frmHlavni)
            ShowStartWindow();
        else
            m_frmHlavni->show();
    });
    connect(settings, &TfrmNastaveniZkouseni::ChangeUserRequested, this, [this] { ShowStartWindow(); });
    connect(m_frmHlavni.get(), &TfrmHlavni::TestingRequested, this, [this] { OpenTestSettingsFromMain(); });
}

QWidget* TMemorinApp::PrepareTestSettings(bool fromStartWindow)
{
    TfrmNastaveniZkouseni* settings = m_frmNastaveniZkouseni.get();
    if (m_marks.testSettingsBooks && m_frmCekaci)
        m_frmCekaci->ShowWait(14);
    settings->SetUserName(m_session.userName);
    settings->SetReturnToStart(fromStartWindow);
    return settings;
}

void TMemorinApp::OpenTestSettingsFromMain()
{
    m_frmHlavni->hide();
    QWidget* settings = PrepareTestSettings(false);
    settings->show();
    if (m_frmCekaci)
        m_frmCekaci->hide();
}

void TMemorinApp::ShowStartWindow()
{
    if (m_frmPrihlaseni && !m_quitRequested)
        m_frmPrihlaseni->show();
}

void TMemorinApp::Quit()
{
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::quit();
}

void TMemorinApp::OpenHelp()
{
    if (m_services.documents)
        m_services.documents->Open(Path(QStringLiteral("Help/help.html")));
}
