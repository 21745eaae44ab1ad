#include "app/TMemorinApp.h"

#include "app/TfrmCekaci.h"
#include "app/TfrmPredaniKnih.h"
#include "app/TfrmPridatUzivatele.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TBackups.h"
#include "data/TDataMessages.h"
#include "data/TDataStore.h"
#include "data/TDatabaseRecovery.h"
#include "data/TSchema.h"
#include "export/TfrmExportPrubeh.h"
#include "library/TLibraryDeletion.h"
#include "library/TfrmArchiv.h"
#include "library/TfrmExportVyrazu.h"
#include "library/TfrmHlavni.h"
#include "library/TfrmPridatKapitolu.h"
#include "library/TfrmPridatKnihu.h"
#include "library/TfrmPridatVyraz.h"
#include "media/TfrmNahled.h"
#include "platform/TIniFile.h"
#include "smart/TfrmChytreZkouseni.h"
#include "smart/TfrmNastaveniChZkouseni.h"
#include "stats/TfrmExportStatistik.h"
#include "stats/TfrmStatistiky.h"
#include "teaching/TfrmNastaveniVyuky.h"
#include "teaching/TfrmVyuka.h"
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

TMemorinApp::TMemorinApp(TServices& services, QObject* parent) : QObject(parent), m_services(services) {}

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
            QStringLiteral(
                "Zástupce, ze kterého byl program spuštěn nemá správný formát.\nNastavte, prosím, u "
                "zástupce parametr \"Spustit v\" na adresář, kam jste program Memorin nainstalovali.\n\n"
                "V přpadě problémů se, prosím, podívejte na náš web ") +
                env.supportWeb + QStringLiteral(" do sekce FAQ."));
        return false;
    }

    // 2. to 4. The database session and the central tables.
    if (!env.tempFolder.isEmpty())
        QDir().mkpath(env.tempFolder);
    if (!CheckDatabase())
        return false;

    // 5. Options of this operating-system account.
    m_options = std::make_unique<TIniFile>(Path(QStringLiteral("Options.ini")));

    // 6. Workspace folders; a failure shows later, where the folder is used.
    for (const char* folder : {"UserPictures", "UserSounds", "config_db", "tmp", "settings"})
        QDir(env.programFolder).mkdir(QLatin1String(folder));
    // Profiles of books and users deleted while the program was killed before it could tidy up.
    TLibraryDeletion::RemoveLeftoverProfiles(*m_store, Path(QStringLiteral("settings")));
    return true;
}

bool TMemorinApp::ProgramFolderWritable() const
{
    return !Env().readOnlyFolder && QFileInfo(Env().programFolder).isWritable();
}

QString TMemorinApp::ServerName() const
{
    const TServerSettings& server = *Env().server;
    const QString host = server.host.isEmpty() ? QStringLiteral("localhost") : server.host;
    return host + QLatin1Char(':') + QString::number(server.port);
}

void TMemorinApp::ShowServerError(TConnectFailure failure)
{
    const TEnvironment& env = Env();
    const TServerSettings& server = *env.server;
    const QString user = server.user.isEmpty() ? env.loginName : server.user;
    const QString contact = QStringLiteral("\n\nV případě problémů nás, prosím, kontaktujte na adrese ") +
                            env.supportEmail + QLatin1Char('.');
    QString text;
    switch (failure) {
    case TConnectFailure::Unreachable:
        text = QStringLiteral(
                   "Program se nemůže spojit s databázovým serverem %1 (databáze %2).\nZkontrolujte, zda "
                   "server běží a počítač je připojen k síti, a spusťte program znovu.\nŽádná data "
                   "nebyla změněna.")
                   .arg(ServerName(), server.database);
        break;
    case TConnectFailure::PasswordNeeded:
    case TConnectFailure::PasswordRefused:
        text =
            QStringLiteral("Databázový server %1 odmítl heslo uživatele %2.\nSpusťte program znovu a zadejte "
                           "správné heslo (nebo je opravte v souboru hesel serveru .pgpass).\nŽádná data "
                           "nebyla změněna.")
                .arg(ServerName(), user);
        break;
    case TConnectFailure::None:
    case TConnectFailure::Refused:
        text = QStringLiteral(
                   "Databázový server %1 odmítl spojení s databází %2 pro uživatele %3.\nPodrobnosti "
                   "jsou zapsány v souboru memorin.log v adresáři programu. Žádná data nebyla změněna.")
                   .arg(ServerName(), server.database, user);
        break;
    }
    Messages().Error(QStringLiteral("Databázový server"), text + contact);
}

bool TMemorinApp::ConnectServer()
{
    const TEnvironment& env = Env();
    if (!env.serverProblem.isEmpty()) {
        Messages().Error(
            QStringLiteral("Databázový server"),
            QStringLiteral("Nastavení databázového serveru v souboru memorin.conf nelze použít (%1).\n"
                           "Opravte je v sekci [%2] a spusťte program znovu.")
                .arg(env.serverProblem, TServerSettings::Section()));
        return false;
    }
    m_store = std::make_unique<TDataStore>(Path(QStringLiteral("memorin.db")), *env.server);
    m_store->SetBusyTimeout(env.busyTimeoutMs);
    if (m_store->Open())
        return true;
    if (m_store->LastConnectFailure() == TConnectFailure::PasswordNeeded) {
        const TServerSettings& server = *env.server;
        const std::optional<QString> password = Messages().AskPassword(
            QStringLiteral("Heslo k databázovému serveru"),
            QStringLiteral(
                "Databázový server %1 žádá heslo uživatele %2 k databázi %3.\nZadejte, prosím, heslo:")
                .arg(ServerName(), server.user.isEmpty() ? env.loginName : server.user, server.database));
        if (!password)
            return false; // the person chose not to start
        m_store->SetPassword(*password);
        if (m_store->Open())
            return true;
    }
    ShowServerError(m_store->LastConnectFailure());
    return false;
}

void TMemorinApp::ShowStartupError()
{
    const TEnvironment& env = Env();
    if (env.server) {
        Messages().Error(
            QStringLiteral("Chyba při spuštění"),
            QStringLiteral("Program nemůže číst ani zapisovat své tabulky v databázi %1 na serveru %2."
                           "\nZkontrolujte práva uživatele na serveru a spusťte program znovu. "
                           "Podrobnosti jsou zapsány v souboru memorin.log v adresáři programu."
                           "\n\nV případě problémů nás, prosím, kontaktujte na adrese ")
                    .arg(env.server->database, ServerName()) +
                env.supportEmail + QLatin1Char('.'));
        return;
    }
    Messages().Error(
        QStringLiteral("Chyba při spuštění"),
        QStringLiteral("Program nemůže otevřít ani vytvořit svou databázi v adresáři ") +
            QDir::toNativeSeparators(env.programFolder) +
            QStringLiteral(".\nZkontrolujte, zda je adresář přístupný a lze do něj zapisovat, a "
                           "spusťte program znovu.\n\nV případě problémů nás, prosím, kontaktujte na "
                           "adrese ") +
            env.supportEmail + QLatin1Char('.'));
}

bool TMemorinApp::CheckDatabase()
{
    const QString path = Path(QStringLiteral("memorin.db"));
    if (Env().server) {
        if (!ConnectServer())
            return false;
    } else {
        m_store = std::make_unique<TDataStore>(path, Env().readOnlyFolder);
        m_store->SetBusyTimeout(Env().busyTimeoutMs);
    }
    if (!m_store->UsesServer() && !QFileInfo::exists(path)) {
        // Nothing to check: the file is made only once the person agrees to start with empty tables.
        if (!ProgramFolderWritable()) {
            ShowStartupError();
            return false;
        }
        OfferTableRebuild(true);
        return false;
    }
    for (;;) {
        switch (CheckDatabaseOnce()) {
        case TCheckOutcome::Go:
            return true;
        case TCheckOutcome::End:
            return false;
        case TCheckOutcome::Again:
            break;
        }
    }
}

TMemorinApp::TCheckOutcome TMemorinApp::CheckDatabaseOnce()
{
    // Opened without preparing it for shared use: that writes, and a file the person does not want repaired
    // stays exactly as it was.
    if (!m_store->IsOpen() && !m_store->Open(nullptr, false)) {
        if (m_store->UsesServer())
            ShowServerError(m_store->LastConnectFailure());
        else
            ShowStartupError();
        return TCheckOutcome::End;
    }
    TCheckOutcome outcome = Handle(m_store->Probe(), true);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    outcome = Handle(m_store->TableState(TSchema::Users()), true);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    outcome = Handle(m_store->TableState(TSchema::Books()), false);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    // Damage inside the tables that reading the central ones did not reach.
    if (!m_store->QuickCheck())
        return Handle(TStoreState::Damaged, true);
    m_store->EnableSharedAccess();
    m_store->EnsureExpressionOrderIndexes();
    return TCheckOutcome::Go;
}

TMemorinApp::TCheckOutcome TMemorinApp::Handle(TStoreState state, bool users)
{
    switch (state) {
    case TStoreState::Ready:
        return TCheckOutcome::Go;
    case TStoreState::Busy:
        // Another copy is writing: never a reason to rebuild anything.
        return TDataMessages::AskToRetryWhenBusy(Messages()) ? TCheckOutcome::Again : TCheckOutcome::End;
    case TStoreState::CannotWrite:
        ShowStartupError();
        return TCheckOutcome::End;
    case TStoreState::Damaged:
        if (OfferRestore())
            return TCheckOutcome::Again;
        OfferTableRebuild(users);
        return TCheckOutcome::End;
    }
    return TCheckOutcome::End;
}

bool TMemorinApp::OfferRestore()
{
    // Copies of the file cannot stand in for the tables of a server.
    if (m_restoreOffered || m_store->UsesServer())
        return false;
    m_restoreOffered = true;
    const TBackups backups(Env().programFolder);
    const QString newest = backups.NewestWhole();
    if (newest.isEmpty())
        return false;
    const QDateTime madeAt = TBackups::MadeAt(QFileInfo(newest).fileName());
    const QString when = madeAt.toString(QStringLiteral("d.M.yyyy H:mm"));
    if (!Messages().AskYesNo(
            QStringLiteral("Poškozená databáze"),
            QStringLiteral("Databázi programu nelze celou přečíst, je poškozená.\nNejnovější "
                           "použitelná automatická záloha je z %1.\n\nChcete obnovit databázi z "
                           "této zálohy? Změny provedené po jejím vytvoření nebudou v obnovené "
                           "databázi.")
                .arg(when),
            TMessageIcon::Warning))
        return false;
    QString kept;
    if (!m_store->RestoreFrom(newest, &kept)) {
        Messages().Error(QStringLiteral("Obnova ze zálohy"),
                         QStringLiteral("Databázi se nepodařilo obnovit ze zálohy ") +
                             QDir::toNativeSeparators(newest) + QLatin1Char('.'));
        return false;
    }
    QString text = QStringLiteral("Databáze byla obnovena ze zálohy z %1.").arg(when);
    if (!kept.isEmpty())
        text += QStringLiteral("\nPoškozená databáze je uschována v souboru ") +
                QDir::toNativeSeparators(kept) + QLatin1Char('.');
    Messages().Information(QStringLiteral("Obnova ze zálohy"), text);
    return true;
}

void TMemorinApp::OfferTableRebuild(bool users)
{
    const QString question =
        users ? QStringLiteral(
                    "Nebyla nalezena databáze uživatelů.\nProgram vytvoří novou prázdnou databázi uživatelů. "
                    "Tím se zároveň vymažou všechny knihy a statistiky.\n\nChcete vytvořit novou prázdnou "
                    "databázi uživatelů?")
              : QStringLiteral(
                    "Nebyla nalezena databáze knih.\nProgram vytvoří novou prázdnou databázi knih. Tím se "
                    "zároveň vymažou všechny statistiky (databáze uživatelů zůstane zachována).\n\nChcete "
                    "vytvořit novou prázdnou databázi knih?");
    const QString title =
        users ? QStringLiteral("Chybějící databáze uživatelů") : QStringLiteral("Chybějící databáze knih");
    OfferRebuild(title, question, users);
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
    const bool rebuilt = users ? recovery.RebuildUsersDatabase() : recovery.RebuildBooksDatabase();
    if (!rebuilt)
        return;
    QString text =
        users ? QStringLiteral("Nová prázdná databáze uživatelů byla vytvořena.\nProgram bude nyní "
                               "ukončen.\n\nPři opětovném spuštění programu bude nutné vytvořit "
                               "nového uživatele.")
              : QStringLiteral("Nová prázdná databáze knih byla vytvořena.\nProgram bude nyní "
                               "ukončen.\n\nPři opětovném spuštění programu bude nutné vytvořit nové "
                               "knihy.");
    if (!recovery.KeptCopy().isEmpty())
        text += QStringLiteral("\n\nPůvodní databáze je uschována v souboru ") +
                QDir::toNativeSeparators(recovery.KeptCopy()) + QLatin1Char('.');
    messages.Information(users ? QStringLiteral("Vytvoření nové databáze uživatelů")
                               : QStringLiteral("Vytvoření nové databáze knih"),
                         text);
}

void TMemorinApp::CreateWindows()
{
    TMessageService& messages = Messages();
    const TEnvironment& env = Env();
    const QString& section = OptionsSection();
    m_frmPrihlaseni = std::make_unique<TfrmPrihlaseni>(*m_store, messages, m_session, *m_options, section,
                                                       env.programFolder, m_navigation);
    m_frmHlavni =
        std::make_unique<TfrmHlavni>(*m_store, messages, m_session, env, *m_options, section, m_navigation);
    m_frmPridatKnihu = std::make_unique<TfrmPridatKnihu>(*m_store, messages, m_session);
    m_frmPridatUzivatele = std::make_unique<TfrmPridatUzivatele>(*m_store, messages, *m_options, section);
    m_frmPridatKapitolu = std::make_unique<TfrmPridatKapitolu>(*m_store, messages);
    m_frmPridatVyraz = std::make_unique<TfrmPridatVyraz>(
        *m_store, messages, m_services.fileDialogs, m_services.clock, m_session, env, m_frmHlavni->mpZvuk());
    m_frmNastaveniZkouseni =
        std::make_unique<TfrmNastaveniZkouseni>(*m_store, messages, m_services.clock, env.regional,
                                                Path(QStringLiteral("settings")), m_session, m_navigation);
    m_frmZkouseni = std::make_unique<TfrmZkouseni>(*m_store, messages, m_services.clock, m_services.random);
    m_frmNahled = std::make_unique<TfrmNahled>(*m_options, section, messages);
    m_frmStatistiky =
        std::make_unique<TfrmStatistiky>(*m_store, *m_options, section, env, m_services.clock, messages);
    m_frmExportStatistik =
        std::make_unique<TfrmExportStatistik>(*m_store, messages, *m_services.fileDialogs, env);
    m_frmExportVyrazu = std::make_unique<TfrmExportVyrazu>(*m_store, messages, *m_services.fileDialogs, env);
    m_frmCekaci = std::make_unique<TfrmCekaci>();
    m_frmArchiv = std::make_unique<TfrmArchiv>(*m_store, m_session, *m_options, section, env.programFolder);
    m_frmUlozitNastaveni = std::make_unique<TfrmUlozitNastaveni>(messages);
    m_frmPridatProfil =
        std::make_unique<TfrmPridatProfil>(*m_store, messages, m_services.clock, env.regional);
    m_frmVyuka = std::make_unique<TfrmVyuka>(m_services.clock, messages, *m_frmNahled);
    m_frmNastaveniVyuky = std::make_unique<TfrmNastaveniVyuky>(*m_store, messages);
    m_frmChytreZkouseni =
        std::make_unique<TfrmChytreZkouseni>(*m_store, messages, m_services.clock, m_services.random);
    m_frmNastaveniChZkouseni =
        std::make_unique<TfrmNastaveniChZkouseni>(*m_store, messages, m_services.clock, m_session);
    m_frmPredaniKnih = std::make_unique<TfrmPredaniKnih>(*m_store);
    m_frmExportPrubeh = std::make_unique<TfrmExportPrubeh>();

    m_navigation.SetHomeWindows(m_frmPrihlaseni.get(), m_frmHlavni.get());
    RegisterModes();
    ConnectStartWindow();
    ConnectLibrary();
    ConnectTesting();
    ConnectSmartTesting();
    ConnectTeaching();
    ConnectStatisticsAndExports();
    ConnectWaitWindow();
}

void TMemorinApp::RegisterModes()
{
    // One line a mode window: the window, the signal that it has closed, and what the mode prepares before
    // the window is shown. The run windows the settings windows open go back the same way.
    m_navigation.AddMode(TMode::Editing, m_frmHlavni.get(), [this](TOrigin) { m_frmHlavni->LoadBookList(); });
    m_navigation.AddMode(TMode::Testing, m_frmNastaveniZkouseni.get(), &TfrmNastaveniZkouseni::Closed,
                         [this](TOrigin) { m_frmNastaveniZkouseni->SetUserName(m_session.userName); });
    // The smart test settings read their book list at every showing; the mark only brings up the wait window.
    m_navigation.AddMode(TMode::SmartTesting, m_frmNastaveniChZkouseni.get(),
                         &TfrmNastaveniChZkouseni::Closed,
                         [this](TOrigin) { m_navigation.TakeMark(TReload::SmartSettingsBooks); });
    m_navigation.AddMode(TMode::Teaching, m_frmNastaveniVyuky.get(), &TfrmNastaveniVyuky::Closed,
                         [this](TOrigin from) {
                             // Entered from the start window, the main window lists the user's books as for
                             // editing.
                             if (from == TOrigin::StartWindow)
                                 m_frmHlavni->LoadBookList();
                             m_frmNastaveniVyuky->Prepare(m_session.userNumber);
                         });
    m_navigation.ReturnOn(TMode::Teaching, m_frmVyuka.get(), &TfrmVyuka::Closed);
    m_navigation.AddMode(TMode::Statistics, m_frmStatistiky.get(), &TfrmStatistiky::Closed,
                         [this](TOrigin) { m_frmStatistiky->Prepare(m_session); });
}

void TMemorinApp::ConnectStartWindow()
{
    TfrmPrihlaseni* start = m_frmPrihlaseni.get();
    TfrmHlavni* main = m_frmHlavni.get();
    connect(start, &TfrmPrihlaseni::AddUserRequested, this, [this] { m_frmPridatUzivatele->OpenForNew(); });
    connect(start, &TfrmPrihlaseni::EditUserRequested, m_frmPridatUzivatele.get(),
            &TfrmPridatUzivatele::OpenForEdit);
    connect(m_frmPridatUzivatele.get(), &TfrmPridatUzivatele::UserSaved, start, &TfrmPrihlaseni::ReloadUsers);
    start->SetHandOverQuestion([this](int user) -> std::optional<TUserDeletion::Choices> {
        if (!m_frmPredaniKnih->Ask(user))
            return std::nullopt;
        return m_frmPredaniKnih->Choices();
    });
    connect(start, &TfrmPrihlaseni::SignedIn, main, &TfrmHlavni::PrepareForUser);
    connect(start, &TfrmPrihlaseni::SignedOut, main, &TfrmHlavni::ClearBookList);
    connect(start, &TfrmPrihlaseni::UserDeleted, main, &TfrmHlavni::ClearBookList);
    connect(start, &TfrmPrihlaseni::HelpRequested, this, &TMemorinApp::OpenHelp);
    connect(start, &TfrmPrihlaseni::EndRequested, this, &TMemorinApp::Quit);
    connect(start, &TfrmPrihlaseni::RebuildNeeded, this, &TMemorinApp::OfferRebuild);
}

void TMemorinApp::ConnectLibrary()
{
    TfrmHlavni* main = m_frmHlavni.get();
    TfrmPridatKnihu* book = m_frmPridatKnihu.get();
    TfrmPridatKapitolu* chapter = m_frmPridatKapitolu.get();
    TfrmPridatVyraz* expression = m_frmPridatVyraz.get();

    connect(main, &TfrmHlavni::AddBookRequested, book, &TfrmPridatKnihu::OpenForAdd);
    connect(main, &TfrmHlavni::EditBookRequested, book, &TfrmPridatKnihu::OpenForEdit);
    connect(book, &TfrmPridatKnihu::BookSaved, this, [this, main](int number) {
        m_navigation.MarkBooksChanged();
        main->ShowSavedBook(number);
    });

    connect(main, &TfrmHlavni::AddChapterRequested, chapter, &TfrmPridatKapitolu::OpenForAdd);
    connect(main, &TfrmHlavni::EditChapterRequested, chapter, &TfrmPridatKapitolu::OpenForEdit);
    // The chapter that was current stays current; a new chapter is not chosen.
    connect(chapter, &TfrmPridatKapitolu::ChapterSaved, main, [main] { main->RefreshChapters(); });

    connect(main, &TfrmHlavni::AddExpressionRequested, expression, &TfrmPridatVyraz::OpenForAdd);
    connect(main, &TfrmHlavni::EditExpressionRequested, expression, &TfrmPridatVyraz::OpenForEdit);
    connect(expression, &TfrmPridatVyraz::ExpressionSaved, main, [main](int, bool added) {
        if (added)
            main->AddToTotalExpressions(1);
        main->RefreshExpressions();
    });

    connect(main, &TfrmHlavni::PictureRequested, m_frmNahled.get(), &TfrmNahled::ShowFromLibrary);
    connect(expression, &TfrmPridatVyraz::PictureRequested, this, [this](const QString& path, bool byF11) {
        m_frmNahled->SetF11Mark(byF11);
        m_frmNahled->ShowFromLibrary(path);
        // A preview closed another way must not keep the mark for the next opening.
        m_frmNahled->SetF11Mark(false);
    });

    connect(main, &TfrmHlavni::ArchiveRequested, m_frmArchiv.get(), &TfrmArchiv::Open);
    connect(m_frmArchiv.get(), &TfrmArchiv::BooksChanged, this, &TMemorinApp::ReloadBooksAfterArchive);
    connect(main, &TfrmHlavni::BooksChanged, &m_navigation, &TNavigation::MarkBooksChanged);
    connect(main, &TfrmHlavni::HelpRequested, this, &TMemorinApp::OpenHelp);
}

void TMemorinApp::ConnectTeaching()
{
    connect(m_frmNastaveniVyuky.get(), &TfrmNastaveniVyuky::TeachingStarted, m_frmVyuka.get(),
            &TfrmVyuka::StartRun);
}

void TMemorinApp::ConnectTesting()
{
    TfrmNastaveniZkouseni* settings = m_frmNastaveniZkouseni.get();
    TfrmZkouseni* test = m_frmZkouseni.get();
    settings->SetProfileDialogs(m_frmUlozitNastaveni.get(), m_frmPridatProfil.get());
    test->SetPreview(m_frmNahled.get());
    connect(settings, &TfrmNastaveniZkouseni::TestRequested, test,
            [test](const TTestSettings& s) { test->Run(s, true); });
    // After the test: its settings again when it marks so, else the main window.
    connect(test, &TfrmZkouseni::Finished, this, [this, settings](bool toSettings) {
        if (toSettings)
            settings->show();
        else
            m_navigation.ShowMainWindow();
    });
    connect(settings, &TfrmNastaveniZkouseni::ChangeUserRequested, &m_navigation,
            &TNavigation::ShowStartWindow);
}

void TMemorinApp::ConnectSmartTesting()
{
    TfrmChytreZkouseni* test = m_frmChytreZkouseni.get();
    test->SetPreview(m_frmNahled.get());
    connect(m_frmNastaveniChZkouseni.get(), &TfrmNastaveniChZkouseni::TestRequested, test,
            [test](const TTestSettings& s) { test->Run(s, false); });
    // The smart test returns where smart testing was entered, never to its settings; the library shows the
    // levels and next dates the test has moved.
    connect(test, &TfrmChytreZkouseni::Finished, this, [this] {
        m_frmHlavni->RefreshExpressions();
        m_navigation.Return(TMode::SmartTesting);
    });
}

void TMemorinApp::ConnectStatisticsAndExports()
{
    m_frmExportStatistik->SetProgressWindow(m_frmExportPrubeh.get());
    m_frmExportVyrazu->SetProgressWindow(m_frmExportPrubeh.get());
    connect(m_frmHlavni.get(), &TfrmHlavni::ExpressionExportRequested, this,
            [this] { m_frmExportVyrazu->Open(m_session.userNumber, m_frmHlavni->TotalExpressions()); });
    connect(m_frmStatistiky.get(), &TfrmStatistiky::ExportRequested, this,
            [this](const TStatsExportInput& input) { m_frmExportStatistik->Open(input); });
}

void TMemorinApp::ConnectWaitWindow()
{
    TfrmCekaci* wait = m_frmCekaci.get();
    const auto show = [wait](int code, const QString& name) { wait->ShowWait(code, name); };
    connect(m_frmPrihlaseni.get(), &TfrmPrihlaseni::WaitShown, wait, show);
    connect(m_frmPrihlaseni.get(), &TfrmPrihlaseni::WaitHidden, wait, &QWidget::hide);
    connect(m_frmPridatUzivatele.get(), &TfrmPridatUzivatele::WaitShown, wait, show);
    connect(m_frmPridatUzivatele.get(), &TfrmPridatUzivatele::WaitHidden, wait, &QWidget::hide);
    connect(&m_navigation, &TNavigation::WaitShown, wait, [wait](int code) { wait->ShowWait(code); });
    connect(&m_navigation, &TNavigation::WaitHidden, wait, &QWidget::hide);
}

void TMemorinApp::ReloadBooksAfterArchive()
{
    m_frmCekaci->ShowWait(15);
    const std::optional<TBookRow> current = m_frmHlavni->CurrentBook();
    m_frmHlavni->LoadBookList(current ? current->cislo : 0);
    if (m_frmHlavni->isHidden())
        m_navigation.ShowMainWindow();
    m_navigation.MarkBooksChanged();
    m_frmCekaci->hide();
}

void TMemorinApp::ShowStartWindow()
{
    if (!m_quitRequested)
        m_navigation.ShowStartWindow();
}

void TMemorinApp::Quit()
{
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    m_navigation.Stop();
    // Once a day, a copy that can stand in for the database should it ever be damaged.
    if (m_store && m_store->IsOpen() && !m_store->UsesServer())
        TBackups(Env().programFolder).MakeDailyCopy(*m_store, m_services.clock.Now());
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::quit();
}

void TMemorinApp::OpenHelp()
{
    if (m_services.documents)
        m_services.documents->Open(Path(QStringLiteral("Help/help.html")));
}
