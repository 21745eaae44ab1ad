/*
 * Starts the program and keeps its windows connected. Start runs the workspace and database
 * checks, then defines every window and makes the start window; windows are made on demand through
 * Get, and each one's signals are wired in the setup given with its factory. The database checks
 * repeat CheckDatabaseOnce until the central tables are ready or the person gives up, and damage
 * is met in a fixed order: mend in place, restore the newest backup, else the rebuild question.
 * Once the start window shows, a check of the whole file starts a moment later, and
 * AwaitFileCheck, the start window's action gate, waits for its result. Quit stops navigation and
 * the check, makes the daily copy only of a file known whole, and hides every top-level window.
 */
#include "app/TMemorinApp.h"

#include "app/TfrmCekaci.h"
#include "app/TfrmPredaniKnih.h"
#include "app/TfrmPridatUzivatele.h"
#include "app/TfrmPrihlaseni.h"
#include "data/TBookLanguages.h"
#include "data/TBackups.h"
#include "data/TDataMessages.h"
#include "data/TDataStore.h"
#include "data/TDatabaseRecovery.h"
#include "data/TDatabaseRepair.h"
#include "data/TCzechPlural.h"
#include "data/TTextForms.h"
#include "data/TSchema.h"
#include "data/TSoundFolders.h"
#include "export/TfrmExportPrubeh.h"
#include "library/TLibraryDeletion.h"
#include "library/TfrmArchiv.h"
#include "library/TfrmExportVyrazu.h"
#include "library/TfrmHlavni.h"
#include "library/TfrmImportVyrazu.h"
#include "library/TfrmPridatKapitolu.h"
#include "library/TfrmPridatKnihu.h"
#include "media/TSpeaker.h"
#include "library/TfrmPridatVyraz.h"
#include "library/TfrmTisk.h"
#include "media/TfrmNahled.h"
#include "platform/TIniFile.h"
#include "platform/TWidgets.h"
#include "platform/TPrinters.h"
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
#include <QTimer>

namespace {

// How long after the start window is shown the background check of the whole file starts.
constexpr int kFileCheckDelayMs = 300;

// The same folder, however it was written (a trailing separator, a link on the way).
bool SameFolder(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a path that does not exist, so links and trailing separators
    // are resolved only when both folders exist.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    // If either folder is missing, the paths are compared as text after cleanPath. That drops a
    // trailing separator and "." parts but resolves no link.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

TMemorinApp::TMemorinApp(TServices& services, QObject* parent) : QObject(parent), m_services(services)
{
    // Every button caption shows its Alt key, in every window.
    TWidgets::AssignMnemonicsOnShow(QCoreApplication::instance());
}

// The check is asked to stop before m_lifetimes ends the windows. Because this runs in the
// destructor body, it also runs before members such as m_speaker and m_store are destroyed.
TMemorinApp::~TMemorinApp()
{
    StopFileCheck();
    m_lifetimes.EndAll();
}

// A false return means the person was already told why, or chose to stop. The windows are defined
// only after the checks, because the factories dereference m_store and m_options when they run.
bool TMemorinApp::Start()
{
    if (!RunWorkspaceChecks())
        return false;
    DefineWindows();
    // The start window is made here, so its setup (ConnectStartWindow) has wired it before
    // anything else can be asked of it.
    m_frmPrihlaseni.Get();
    return true;
}

// Each step runs only if the one before it passed. A false return stops the start before any
// window exists.
bool TMemorinApp::RunWorkspaceChecks()
{
    TMessageService& messages = Messages();
    const TEnvironment& env = Env();

    // 1. The program works with the files of its own folder only.
    if (!SameFolder(env.workingFolder, env.programFolder)) {
        // This is shown as information and ends the start before any database is opened or any
        // folder made.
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
    // On true, m_store exists and passed every check. On false, the person has been told why, or
    // declined a password or a rebuild.
    if (!CheckDatabase())
        return false;

    // 5. Options of this operating-system account.
    m_options = std::make_unique<TIniFile>(Path(QStringLiteral("Options.ini")));

    // 6. Workspace folders; a failure shows later, where the folder is used.
    for (const char* folder : {"UserPictures", "UserSounds", "config_db", "tmp", "settings"})
        QDir(env.programFolder).mkdir(QLatin1String(folder));
    // Profiles of books and users deleted while the program was killed before it could tidy up.
    TLibraryDeletion::RemoveLeftoverProfiles(*m_store, Path(QStringLiteral("settings")));
    // Chapters and expressions of deleted books that older versions left in their creators' tables.
    TLibraryDeletion::RemoveOrphanContent(*m_store);
    return true;
}

// Both must allow writing: a folder that the environment marks read-only is refused even if the
// file system would accept writes.
bool TMemorinApp::ProgramFolderWritable() const
{
    return !Env().readOnlyFolder && QFileInfo(Env().programFolder).isWritable();
}

// An empty host reads as localhost; e.g. host "" and port 1234 give "localhost:1234".
QString TMemorinApp::ServerName() const
{
    // The server settings are dereferenced without a test, so this is only called when a server is
    // configured.
    const TServerSettings& server = *Env().server;
    const QString host = server.host.isEmpty() ? QStringLiteral("localhost") : server.host;
    return host + QLatin1Char(':') + QString::number(server.port);
}

// Each connect failure gets its own text, and the contact line is added to every one of them.
void TMemorinApp::ShowServerError(TConnectFailure failure)
{
    const TEnvironment& env = Env();
    const TServerSettings& server = *env.server;
    // An empty server user falls back to the login name, the same choice the password question in
    // ConnectServer makes.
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
    // A password that was needed but not given and one that was refused both send the person to
    // the password.
    case TConnectFailure::PasswordNeeded:
    case TConnectFailure::PasswordRefused:
        text =
            QStringLiteral("Databázový server %1 odmítl heslo uživatele %2.\nSpusťte program znovu a zadejte "
                           "správné heslo (nebo je opravte v souboru hesel serveru .pgpass).\nŽádná data "
                           "nebyla změněna.")
                .arg(ServerName(), user);
        break;
    // None shares the text of Refused, so even a failure that was never recorded still gets a
    // message.
    case TConnectFailure::None:
    case TConnectFailure::Refused:
        text = QStringLiteral(
                   "Databázový server %1 odmítl spojení s databází %2 pro uživatele %3.\nPodrobnosti "
                   "jsou zapsány v souboru memorin.log v adresáři programu. Žádná data nebyla změněna.")
                   .arg(ServerName(), server.database, user);
        break;
    }
    // The contact sentence is always added after the specific text.
    Messages().Error(QStringLiteral("Databázový server"), text + contact);
}

// Makes and opens the server store, asking once for a password when the server demands one. Any
// other failure, or a second failed open, ends in ShowServerError.
bool TMemorinApp::ConnectServer()
{
    const TEnvironment& env = Env();
    // An unusable server section is reported before any store is made, so m_store stays null on
    // this path.
    if (!env.serverProblem.isEmpty()) {
        Messages().Error(
            QStringLiteral("Databázový server"),
            QStringLiteral("Nastavení databázového serveru v souboru memorin.conf nelze použít (%1).\n"
                           "Opravte je v sekci [%2] a spusťte program znovu.")
                .arg(env.serverProblem, TServerSettings::Section()));
        return false;
    }
    m_store = std::make_unique<TDataStore>(Path(QStringLiteral("memorin.db")), *env.server);
    // The busy timeout is set before Open, so the first connection already uses it.
    m_store->SetBusyTimeout(env.busyTimeoutMs);
    if (m_store->Open())
        return true;
    // Only a needed password is asked for. A refused password goes straight to the error, so the
    // person is not asked again and again.
    if (m_store->LastConnectFailure() == TConnectFailure::PasswordNeeded) {
        const TServerSettings& server = *env.server;
        const std::optional<QString> password = Messages().AskPassword(
            QStringLiteral("Heslo k databázovému serveru"),
            QStringLiteral(
                "Databázový server %1 žádá heslo uživatele %2 k databázi %3.\nZadejte, prosím, heslo:")
                .arg(ServerName(), server.user.isEmpty() ? env.loginName : server.user, server.database));
        // An empty optional means the password question was cancelled; no error box follows.
        if (!password)
            return false; // the person chose not to start
        m_store->SetPassword(*password);
        // If this second open fails, the code falls through, and LastConnectFailure reports this
        // try, not the first.
        if (m_store->Open())
            return true;
    }
    ShowServerError(m_store->LastConnectFailure());
    return false;
}

// A server store gets the text about rights on the server; a local store gets the text about the
// program folder that cannot be opened or written.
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

// With a server, ConnectServer both makes and opens the store. A local store is only made here and
// is opened later by CheckDatabaseOnce, without preparing it for shared use.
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
    // A server store skips the file test, since its tables are not a local file.
    if (!m_store->UsesServer() && !QFileInfo::exists(path)) {
        // Nothing to check: the file is made only once the person agrees to start with empty tables.
        if (!ProgramFolderWritable()) {
            // A missing file in a folder that cannot be written could not be made even if the
            // person agreed, so only the startup error is shown.
            ShowStartupError();
            return false;
        }
        // users and missing are both true: the question speaks of a missing users database, and
        // its loss text also names books and statistics. The start always ends here, whatever the
        // answer.
        OfferTableRebuild(true, true);
        return false;
    }
    return RunDatabaseChecks();
}

// Repeats the full check after each Again (a retry when busy, a mended file or a restored backup)
// until it ends in Go or End. Each round begins with the open test, so a store that OfferRepair
// closed is opened again and checked like a new one.
bool TMemorinApp::RunDatabaseChecks()
{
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

// The order is fixed: open, probe, users table, books table, then the pages of users and books.
// The first state that is not Ready decides the outcome.
TMemorinApp::TCheckOutcome TMemorinApp::CheckDatabaseOnce()
{
    // Opened without preparing it for shared use: that writes, and a file the person does not want repaired
    // stays exactly as it was.
    if (!m_store->IsOpen() && !m_store->Open(nullptr, false)) {
        // Whether the failed open was to a server or to a local file chooses which of the two
        // error texts is shown.
        if (m_store->UsesServer())
            ShowServerError(m_store->LastConnectFailure());
        else
            ShowStartupError();
        return TCheckOutcome::End;
    }
    // Damage found by the probe is handled as users damage, so its last way out is the users
    // rebuild, which also loses books and statistics.
    TCheckOutcome outcome = Handle(m_store->Probe(), true);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    outcome = Handle(m_store->TableState(TSchema::Users()), true);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    // false here: a books problem offers only the books rebuild, which keeps the users.
    outcome = Handle(m_store->TableState(TSchema::Books()), false);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    // Damage inside the central tables that reading them did not reach. The rest of the file is checked in
    // the background once the start window is up (StartFileCheck), before anything leaves that window or
    // writes.
    outcome = Handle(m_store->PageState(TSchema::Users()), true);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    outcome = Handle(m_store->PageState(TSchema::Books()), false);
    if (outcome != TCheckOutcome::Go)
        return outcome;
    // These steps run only once every check has passed, since the first of them writes to the
    // file.
    m_store->EnableSharedAccess();
    m_store->EnsureExpressionOrderIndexes();
    TBookLanguages::EnsureTable(*m_store);
    return TCheckOutcome::Go;
}

// There is no check for a server, for a closed store, or once Quit has begun. The check gets the
// file path and the busy timeout, not the store's connection.
void TMemorinApp::StartFileCheck()
{
    if (!m_store || m_store->UsesServer() || !m_store->IsOpen() || m_quitRequested)
        return;
    // This assignment destroys any earlier check object.
    m_fileCheck = std::make_unique<TFileCheck>(m_store->DatabasePath(), Env().busyTimeoutMs);
    m_fileCheck->Start();
}

// The pending mark is cleared before starting, so the delayed timer and an early action start the
// check once between them; whichever comes second finds nothing pending.
void TMemorinApp::StartPendingFileCheck()
{
    if (!m_fileCheckPending)
        return;
    m_fileCheckPending = false;
    StartFileCheck();
}

// This only asks the check to stop and keeps the object. m_fileCheck is dropped only by
// AwaitFileCheck, or replaced by StartFileCheck.
void TMemorinApp::StopFileCheck()
{
    if (m_fileCheck)
        m_fileCheck->Stop();
}

// Acts as the start window's action gate: true lets the action go on. A pending check is started
// at once and a running one is waited for. The object is then dropped, so each result is acted on
// once and later calls pass straight through.
bool TMemorinApp::AwaitFileCheck()
{
    if (m_quitRequested)
        return false;
    StartPendingFileCheck();
    // No check object means none was made (server, closed store, quitting) or an earlier call
    // already used its result.
    if (!m_fileCheck)
        return true;
    TFileCheck::TResult result = m_fileCheck->Result();
    if (result == TFileCheck::TResult::Running) {
        // Normally long done; on a large file the person may be quicker.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        result = m_fileCheck->Wait();
        QApplication::restoreOverrideCursor();
    }
    m_fileCheck.reset();
    // The file was busy or the check could not be made on a connection of its own: it is made here. A file
    // that another copy still holds is in use, not damaged; the next start checks it again.
    if (result == TFileCheck::TResult::NotChecked) {
        // The wait cursor covers the page check made on the store's own connection. Any state
        // other than Damaged counts as whole, including a file still busy.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TStoreState state = m_store->PageState();
        QApplication::restoreOverrideCursor();
        result = state == TStoreState::Damaged ? TFileCheck::TResult::Damaged : TFileCheck::TResult::Whole;
    }
    if (result == TFileCheck::TResult::Whole)
        return true;

    // The same way as damage found before the start window: the newest backup, else the rebuild question.
    m_fileDamaged = true;
    // m_fileDamaged was set first so that Quit, reached on every failing way here, makes no daily
    // copy of this file. Repair and restore are offered at most once a run, so if the start checks
    // already offered them, this goes straight to the rebuild question.
    if (Handle(TStoreState::Damaged, true) != TCheckOutcome::Again || !RunDatabaseChecks()) {
        Quit();
        return false;
    }
    // Restored: the start window lists the users of the restored file, and the person chooses again.
    m_fileDamaged = false;
    // The restored file gets a background check of its own; the earlier result was dropped above.
    StartFileCheck();
    // The action the person asked for is always refused after a restore, since the user list may
    // have changed. A failed Refresh ends the program.
    if (!m_frmPrihlaseni.Get()->Refresh())
        Quit();
    return false;
}

// users chooses both which table's absence counts as missing and which rebuild question is
// offered.
TMemorinApp::TCheckOutcome TMemorinApp::Handle(TStoreState state, bool users)
{
    switch (state) {
    case TStoreState::Ready:
        return TCheckOutcome::Go;
    case TStoreState::Busy:
        // Another copy is writing: never a reason to rebuild anything.
        return TDataMessages::AskToRetryWhenBusy(Messages()) ? TCheckOutcome::Again : TCheckOutcome::End;
    // A store that cannot be written gets no repair or rebuild question; the start ends with the
    // startup error.
    case TStoreState::CannotWrite:
        ShowStartupError();
        return TCheckOutcome::End;
    case TStoreState::Damaged: {
        // A table the file lacks is missing; one that is there but cannot be read is damaged, and is mended
        // first where that loses nothing or less than the other ways.
        const bool missing = TableMissing(users);
        // A missing table is not mended, since there is nothing in the file to recover. A false
        // OfferRepair (already offered, nothing saved, declined) falls through to the backup.
        if (!missing && OfferRepair())
            return TCheckOutcome::Again;
        if (OfferRestore())
            return TCheckOutcome::Again;
        // The rebuild question always ends the start, whatever the answer: even after a rebuild
        // the person is told that the program ends.
        OfferTableRebuild(users, missing);
        return TCheckOutcome::End;
    }
    }
    // Reached only for a value outside the named cases of the enum.
    return TCheckOutcome::End;
}

// For a local file, a table counts as missing only when the store is open and readable and lacks
// it. An unreadable file is therefore damaged, not missing, and may be mended.
bool TMemorinApp::TableMissing(bool users)
{
    if (m_store->UsesServer())
        return true; // a server's table is never called damaged: a missing one is what leads here
    return m_store->IsOpen() && m_store->IsReadable() &&
           !m_store->TableExists(users ? TSchema::Users() : TSchema::Books());
}

namespace {

// "1 záznam", "2 záznamy", "5 záznamů", the number grouped by thousands.
QString RowsText(qint64 rows)
{
    // The integer value of CzechPluralOf's result indexes this array directly, so the order of
    // these three forms must match that enum.
    static const char* const forms[] = {"záznam", "záznamy", "záznamů"};
    return TTextForms::GroupDigits(rows) + QLatin1Char(' ') +
           QString::fromUtf8(forms[static_cast<int>(CzechPluralOf(rows))]);
}

} // namespace

// Offered once a run and only for a local file that exists. True means a mended file was installed
// and the caller checks everything again.
bool TMemorinApp::OfferRepair()
{
    if (m_repairOffered || m_store->UsesServer() || !QFileInfo::exists(m_store->DatabasePath()))
        return false;
    m_repairOffered = true;
    // The background check is stopped too, so it cannot hold the file while it is copied.
    StopFileCheck();
    // The file is copied byte for byte: no connection of this process may hold it meanwhile.
    m_store->Close();
    TDatabaseRepair repair(m_store->DatabasePath());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDatabaseRepair::TResult mended = repair.Mend();
    QApplication::restoreOverrideCursor();
    // An empty file name means nothing could be mended; the caller goes on to offer a backup.
    if (mended.file.isEmpty())
        return false;
    const QString keptText = QStringLiteral("\nPoškozený soubor je uschován v souboru %1.");
    QString kept;
    // Damage confined to indexes loses no data, so the mended file is installed without a question
    // and only reported.
    if (mended.damage == TDatabaseRepair::TDamage::IndexesOnly) {
        if (!repair.Install(mended, &kept))
            return false;
        Messages().Information(
            QStringLiteral("Oprava databáze"),
            QStringLiteral("V databázi programu byly poškozené pomocné rejstříky tabulek. Byly znovu "
                           "sestaveny z tabulek; žádná data se neztratila.") +
                keptText.arg(QDir::toNativeSeparators(kept)));
        return true;
    }
    // If not a single row could be read, a mended file is worth nothing; the backup or rebuild
    // question follows instead.
    if (mended.rows == 0)
        return false;
    if (!Messages().AskYesNo(
            QStringLiteral("Záchrana poškozené databáze"),
            QStringLiteral("Databázi programu nelze celou přečíst, je poškozená.\nZ jejích čitelných částí lze "
                           "zachránit %1 (uživatele, knihy, kapitoly, výrazy i záznamy zkoušení); co leží na "
                           "poškozených místech souboru, se ztratí.\n\nChcete uložit zachráněné záznamy do "
                           "nové databáze? Poškozený soubor zůstane uschován vedle ní.")
                .arg(RowsText(mended.rows)),
            TMessageIcon::Warning))
        return false;
    // Install fills kept with the file where the damaged database was set aside; the message shows
    // it in native form.
    if (!repair.Install(mended, &kept)) {
        Messages().Error(QStringLiteral("Záchrana poškozené databáze"),
                         QStringLiteral("Zachráněné záznamy se nepodařilo uložit do nové databáze.\nŽádný "
                                        "soubor nebyl změněn."));
        // After a failed install the person is told nothing changed, and the caller moves on to
        // the backup question.
        return false;
    }
    Messages().Information(QStringLiteral("Záchrana poškozené databáze"),
                           QStringLiteral("Do nové databáze bylo uloženo %1.").arg(RowsText(mended.rows)) +
                               keptText.arg(QDir::toNativeSeparators(kept)));
    return true;
}

// Offered once a run, only for a local file and only when a whole backup exists. True after a
// successful restore, so the checks run again on the restored file.
bool TMemorinApp::OfferRestore()
{
    // Copies of the file cannot stand in for the tables of a server.
    if (m_restoreOffered || m_store->UsesServer())
        return false;
    StopFileCheck();
    m_restoreOffered = true;
    const TBackups backups(Env().programFolder);
    // An empty name means there is no usable backup; the flag is already set, so the backup is not
    // looked for again.
    const QString newest = backups.NewestWhole();
    if (newest.isEmpty())
        return false;
    // The time comes from the backup's file name, not from the file's own dates, and is shown in
    // the d.M.yyyy H:mm form.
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
    // kept may stay empty; then the sentence about where the damaged file was kept is left out.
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

// users decides what is lost: the users rebuild also clears books and statistics, the books
// rebuild clears statistics and keeps the users.
void TMemorinApp::OfferTableRebuild(bool users, bool missing)
{
    const QString what = users ? QStringLiteral("uživatelů") : QStringLiteral("knih");
    const QString loss =
        users ? QStringLiteral("Tím se zároveň vymažou všechny knihy a statistiky.")
              : QStringLiteral("Tím se zároveň vymažou všechny statistiky (databáze uživatelů zůstane zachována).");
    // A file or table that is not there is missing; one that is there but cannot be read is faulty.
    const QString title = (missing ? QStringLiteral("Chybějící databáze ") : QStringLiteral("Chybná databáze ")) + what;
    // missing chooses the first sentence, "not found" against "cannot be opened"; the rest of the
    // question is the same for both.
    const QString question = (missing ? QStringLiteral("Nebyla nalezena databáze %1.\n")
                                      : QStringLiteral("Nelze otevřít databázi %1.\n"))
                                 .arg(what) +
                             QStringLiteral("Program vytvoří novou prázdnou databázi %1. ").arg(what) + loss +
                             QStringLiteral("\n\nChcete vytvořit novou prázdnou databázi %1?").arg(what);
    OfferRebuild(title, question, users);
}

// The start window's RebuildNeeded signal also leads here. The checks are never started again from
// here: after a refusal or a rebuild the person is told that the program ends, and a failed
// rebuild just returns.
void TMemorinApp::OfferRebuild(const QString& title, const QString& question, bool users)
{
    StopFileCheck();
    TMessageService& messages = Messages();
    if (!messages.AskYesNo(title, question, TMessageIcon::Warning)) {
        messages.Information(QStringLiteral("Ukončení programu"),
                             QStringLiteral("Program není možné spustit a bude nyní ukončen."));
        return;
    }
    // The recovery works on the current store and reports through the same message service.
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
    // The sentence about the kept original is added only when the recovery made a copy.
    if (!recovery.KeptCopy().isEmpty())
        text += QStringLiteral("\n\nPůvodní databáze je uschována v souboru ") +
                QDir::toNativeSeparators(recovery.KeptCopy()) + QLatin1Char('.');
    messages.Information(users ? QStringLiteral("Vytvoření nové databáze uživatelů")
                               : QStringLiteral("Vytvoření nové databáze knih"),
                         text);
}

// Only defines how each window is made and wired; the start window is the one Start makes right
// after this. Modes and the wait signals come last, after every window they reach is defined.
void TMemorinApp::DefineWindows()
{
    m_frmPrihlaseni.Define(
        m_lifetimes,
        [this] {
            // The start window shares the session and navigation objects held here, so a sign-in
            // there is seen by every window made later.
            return std::make_unique<TfrmPrihlaseni>(*m_store, Messages(), m_session, *m_options,
                                                    OptionsSection(), Env().programFolder, m_navigation);
        },
        [this](TfrmPrihlaseni& start) { ConnectStartWindow(start); });
    m_frmPridatUzivatele.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmPridatUzivatele>(*m_store, Messages(), *m_options, OptionsSection());
        },
        [this](TfrmPridatUzivatele& dialog) {
            // The saved user is chosen again in the start window's list.
            connect(&dialog, &TfrmPridatUzivatele::UserSaved, this,
                    [this](const QString& name) { m_frmPrihlaseni.Get()->ReloadUsers(name); });
            connect(&dialog, &TfrmPridatUzivatele::WaitShown, this,
                    [this](int code, const QString& name) { ShowWait(code, name); });
            connect(&dialog, &TfrmPridatUzivatele::WaitHidden, this, &TMemorinApp::HideWait);
        });
    m_frmCekaci.Define(m_lifetimes, [] { return std::make_unique<TfrmCekaci>(); });
    m_frmPredaniKnih.Define(m_lifetimes, [this] { return std::make_unique<TfrmPredaniKnih>(*m_store); });
    m_frmNahled.Define(m_lifetimes, [this] {
        return std::make_unique<TfrmNahled>(*m_options, OptionsSection(), Messages());
    });
    m_frmExportPrubeh.Define(m_lifetimes, [] { return std::make_unique<TfrmExportPrubeh>(); });
    DefineLibraryWindows();
    DefineTestingWindows();
    DefineSmartTestingWindows();
    DefineTeachingWindows();
    DefineStatisticsAndExportWindows();
    DefinePrintWindow();

    RegisterModes();
    // Navigation's wait requests carry no name, so ShowWait is called with the code alone.
    connect(&m_navigation, &TNavigation::WaitShown, this, [this](int code) { ShowWait(code); });
    connect(&m_navigation, &TNavigation::WaitHidden, this, &TMemorinApp::HideWait);
}

void TMemorinApp::RegisterModes()
{
    // One line a mode: the way to its window, and what the mode prepares before the window is shown. The
    // window's closed signal (and that of the run window a settings window opens) takes the way back; it is
    // connected where the window is made.
    m_navigation.AddMode(
        TMode::Editing, [this]() -> QWidget* { return m_frmHlavni.Get(); },
        [this](TOrigin) { m_frmHlavni.Get()->LoadBookList(); });
    // The test settings window is given the user name each time testing is entered, not only when
    // the window is made.
    m_navigation.AddMode(
        TMode::Testing, [this]() -> QWidget* { return m_frmNastaveniZkouseni.Get(); },
        [this](TOrigin) { m_frmNastaveniZkouseni.Get()->SetUserName(m_session.userName); });
    // The smart test settings read their book list at every showing; the mark only brings up the wait window.
    m_navigation.AddMode(
        TMode::SmartTesting, [this]() -> QWidget* { return m_frmNastaveniChZkouseni.Get(); },
        [this](TOrigin) { m_navigation.TakeMark(TReload::SmartSettingsBooks); });
    m_navigation.AddMode(
        TMode::Teaching, [this]() -> QWidget* { return m_frmNastaveniVyuky.Get(); },
        [this](TOrigin from) {
            // Entered from the start window, the main window lists the user's books as for editing.
            if (from == TOrigin::StartWindow)
                m_frmHlavni.Get()->LoadBookList();
            // The teaching settings are prepared for the signed-in user's number on every entry.
            m_frmNastaveniVyuky.Get()->Prepare(m_session.userNumber);
        });
    m_navigation.AddMode(
        TMode::Statistics, [this]() -> QWidget* { return m_frmStatistiky.Get(); },
        [this](TOrigin) { m_frmStatistiky.Get()->Prepare(m_session); });
}

// Runs as the start window's setup when that window is made. It makes the start window the home
// window, gates its actions on the file check and routes its requests to the other windows.
void TMemorinApp::ConnectStartWindow(TfrmPrihlaseni& start)
{
    // The main window is given as a function, so navigation makes it only when it first needs it.
    m_navigation.SetHomeWindows(&start, [this]() -> QWidget* { return m_frmHlavni.Get(); });
    // Every gated action of the start window first waits for the whole-file check; a false answer
    // stops that action.
    start.SetActionGate([this] { return AwaitFileCheck(); });
    connect(&start, &TfrmPrihlaseni::AddUserRequested, this,
            [this] { m_frmPridatUzivatele.Get()->OpenForNew(); });
    connect(&start, &TfrmPrihlaseni::EditUserRequested, this,
            [this](const QString& name, const QString& password) {
                m_frmPridatUzivatele.Get()->OpenForEdit(name, password);
            });
    // Returns std::nullopt when the hand-over dialog's Ask is false, else the choices that dialog
    // holds.
    start.SetHandOverQuestion([this](int user) -> std::optional<TUserDeletion::Choices> {
        TfrmPredaniKnih* handOver = m_frmPredaniKnih.Get();
        if (!handOver->Ask(user))
            return std::nullopt;
        return handOver->Choices();
    });
    // A main window not made yet takes the signed-in user when it is made.
    connect(&start, &TfrmPrihlaseni::SignedIn, this, [this] {
        // IfMade keeps the main window from being made here. One made later prepares itself in its
        // own setup when the session is signed in.
        if (TfrmHlavni* main = m_frmHlavni.IfMade())
            main->PrepareForUser();
    });
    // Clearing goes through IfMade too: emptying a window that does not exist yet would make it
    // only to empty it.
    const auto clearBooks = [this] {
        if (TfrmHlavni* main = m_frmHlavni.IfMade())
            main->ClearBookList();
    };
    connect(&start, &TfrmPrihlaseni::SignedOut, this, clearBooks);
    connect(&start, &TfrmPrihlaseni::UserDeleted, this, clearBooks);
    connect(&start, &TfrmPrihlaseni::HelpRequested, this, &TMemorinApp::OpenHelp);
    connect(&start, &TfrmPrihlaseni::EndRequested, this, &TMemorinApp::Quit);
    // The start window's title, question and table choice go straight to OfferRebuild.
    connect(&start, &TfrmPrihlaseni::RebuildNeeded, this, &TMemorinApp::OfferRebuild);
    connect(&start, &TfrmPrihlaseni::WaitShown, this,
            [this](int code, const QString& name) { ShowWait(code, name); });
    connect(&start, &TfrmPrihlaseni::WaitHidden, this, &TMemorinApp::HideWait);
}

void TMemorinApp::DefineLibraryWindows()
{
    m_frmHlavni.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmHlavni>(*m_store, Messages(), m_session, Env(), *m_options,
                                                OptionsSection(), m_navigation);
        },
        [this](TfrmHlavni& main) {
            // Made after sign-in, the main window prepares for the user at once; the SignedIn
            // connection covers one that was made before sign-in.
            if (m_session.SignedIn())
                main.PrepareForUser();
            connect(&main, &TfrmHlavni::AddBookRequested, this,
                    [this] { m_frmPridatKnihu.Get()->OpenForAdd(); });
            connect(&main, &TfrmHlavni::EditBookRequested, this,
                    [this](const TBookRow& book) { m_frmPridatKnihu.Get()->OpenForEdit(book); });
            connect(&main, &TfrmHlavni::AddChapterRequested, this,
                    [this](const TBookRow& book) { m_frmPridatKapitolu.Get()->OpenForAdd(book); });
            connect(&main, &TfrmHlavni::EditChapterRequested, this,
                    [this](const TBookRow& book, const TChapterRow& chapter) {
                        m_frmPridatKapitolu.Get()->OpenForEdit(book, chapter);
                    });
            connect(&main, &TfrmHlavni::AddExpressionRequested, this,
                    [this](const TBookRow& book, const TChapterRow& chapter) {
                        m_frmPridatVyraz.Get()->OpenForAdd(book, chapter);
                    });
            connect(
                &main, &TfrmHlavni::EditExpressionRequested, this,
                [this](const TBookRow& book, const TChapterRow& chapter, const TExpressionRow& expression) {
                    m_frmPridatVyraz.Get()->OpenForEdit(book, chapter, expression);
                });
            connect(&main, &TfrmHlavni::PictureRequested, this,
                    [this](const QString& path) { m_frmNahled.Get()->ShowFromLibrary(path); });
            connect(&main, &TfrmHlavni::ArchiveRequested, this, [this] { m_frmArchiv.Get()->Open(); });
            // A change of books in the library is only marked on navigation; modes entered later
            // decide what to reload.
            connect(&main, &TfrmHlavni::BooksChanged, &m_navigation, &TNavigation::MarkBooksChanged);
            connect(&main, &TfrmHlavni::HelpRequested, this, &TMemorinApp::OpenHelp);
            // Imported sounds go to the signed-in user's own sound folder under the program
            // folder.
            connect(&main, &TfrmHlavni::ExpressionImportRequested, this, [this](const TBookRow& book, int chapter) {
                m_frmImportVyrazu.Get()->Open(book, chapter,
                                              TSoundFolders::UserFolder(Env().programFolder, m_session.userName));
            });
            connect(&main, &TfrmHlavni::ExpressionExportRequested, this, [this] {
                m_frmExportVyrazu.Get()->Open(m_session.userNumber, m_frmHlavni.Get()->TotalExpressions());
            });
            connect(&main, &TfrmHlavni::PrintRequested, this,
                    [this](const TBookRow& book, int chapter) { m_frmTisk.Get()->Open(book, chapter); });
        });
    m_frmPridatKnihu.Define(
        m_lifetimes, [this] { return std::make_unique<TfrmPridatKnihu>(*m_store, Messages(), m_session); },
        [this](TfrmPridatKnihu& book) {
            book.SetSpeaker(&Speaker());
            // Books are marked changed before the main window shows the saved book, so modes
            // entered later reload their book lists.
            connect(&book, &TfrmPridatKnihu::BookSaved, this, [this](int number) {
                m_navigation.MarkBooksChanged();
                m_frmHlavni.Get()->ShowSavedBook(number);
            });
        });
    m_frmPridatKapitolu.Define(
        m_lifetimes, [this] { return std::make_unique<TfrmPridatKapitolu>(*m_store, Messages()); },
        [this](TfrmPridatKapitolu& chapter) {
            // The chapter that was current stays current; a new chapter is not chosen.
            connect(&chapter, &TfrmPridatKapitolu::ChapterSaved, this,
                    [this] { m_frmHlavni.Get()->RefreshChapters(); });
        });
    // The factory calls m_frmHlavni.Get(), so making the expression editor first makes the main
    // window, whose player it receives.
    m_frmPridatVyraz.Define(
        m_lifetimes,
        [this] {
            // The editor plays and records with the main window's player.
            return std::make_unique<TfrmPridatVyraz>(*m_store, Messages(), m_services.fileDialogs,
                                                     m_services.clock, m_session, Env(),
                                                     m_frmHlavni.Get()->mpZvuk());
        },
        [this](TfrmPridatVyraz& expression) {
            expression.SetSpeaker(&Speaker());
            // Only an added expression changes the total count; an edited one just refreshes the
            // list.
            connect(&expression, &TfrmPridatVyraz::ExpressionSaved, this, [this](int, bool added) {
                TfrmHlavni* main = m_frmHlavni.Get();
                if (added)
                    main->AddToTotalExpressions(1);
                main->RefreshExpressions();
            });
            connect(&expression, &TfrmPridatVyraz::PictureRequested, this,
                    [this](const QString& path, bool byF11) {
                        TfrmNahled* preview = m_frmNahled.Get();
                        // The mark is set only around this one showing and cleared right after it.
                        preview->SetF11Mark(byF11);
                        preview->ShowFromLibrary(path);
                        // A preview closed another way must not keep the mark for the next opening.
                        preview->SetF11Mark(false);
                    });
        });
    m_frmArchiv.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmArchiv>(*m_store, m_session, *m_options, OptionsSection(),
                                                Env().programFolder);
        },
        [this](TfrmArchiv& archive) {
            // The archive reports through ReloadBooksAfterArchive, which also brings the main
            // window back if it is hidden.
            connect(&archive, &TfrmArchiv::BooksChanged, this, &TMemorinApp::ReloadBooksAfterArchive);
        });
}

void TMemorinApp::DefineTestingWindows()
{
    m_frmNastaveniZkouseni.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmNastaveniZkouseni>(*m_store, Messages(), m_services.clock,
                                                           Env().regional, Path(QStringLiteral("settings")),
                                                           m_session, m_navigation);
        },
        [this](TfrmNastaveniZkouseni& settings) {
            // The settings window is handed both profile dialogs when it is made, so both are made
            // at the same moment.
            settings.SetProfileDialogs(m_frmUlozitNastaveni.Get(), m_frmPridatProfil.Get());
            // The settings window's Closed signal takes navigation back from the testing mode.
            m_navigation.ReturnOn(TMode::Testing, &settings, &TfrmNastaveniZkouseni::Closed);
            connect(&settings, &TfrmNastaveniZkouseni::TestRequested, this,
                    [this](const TTestSettings& s) { m_frmZkouseni.Get()->Run(s, true); });
            connect(&settings, &TfrmNastaveniZkouseni::ChangeUserRequested, &m_navigation,
                    &TNavigation::ShowStartWindow);
        });
    m_frmZkouseni.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmZkouseni>(*m_store, Messages(), m_services.clock, m_services.random);
        },
        [this](TfrmZkouseni& test) {
            test.SetPreview(m_frmNahled.Get());
            test.SetSpeaker(&Speaker());
            // After the test: its settings again when it marks so, else the main window.
            connect(&test, &TfrmZkouseni::Finished, this, [this](bool toSettings) {
                // The test decides where to go: its settings window again, or the main window
                // through navigation.
                if (toSettings)
                    m_frmNastaveniZkouseni.Get()->show();
                else
                    m_navigation.ShowMainWindow();
            });
        });
    m_frmUlozitNastaveni.Define(m_lifetimes,
                                [this] { return std::make_unique<TfrmUlozitNastaveni>(Messages()); });
    m_frmPridatProfil.Define(m_lifetimes, [this] {
        // The profile dialog gets the same regional settings as the test settings window, so its
        // dates use the same form.
        return std::make_unique<TfrmPridatProfil>(*m_store, Messages(), m_services.clock, Env().regional);
    });
}

void TMemorinApp::DefineSmartTestingWindows()
{
    m_frmChytreZkouseni.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmChytreZkouseni>(*m_store, Messages(), m_services.clock,
                                                        m_services.random);
        },
        [this](TfrmChytreZkouseni& test) {
            test.SetPreview(m_frmNahled.Get());
            test.SetSpeaker(&Speaker());
            // The smart test returns where smart testing was entered, never to its settings; the library
            // shows the levels and next dates the test has moved.
            connect(&test, &TfrmChytreZkouseni::Finished, this, [this] {
                // IfMade: a main window that was never made has no list to refresh.
                if (TfrmHlavni* main = m_frmHlavni.IfMade())
                    main->RefreshExpressions();
                // Return goes back to wherever smart testing was entered, not to its settings
                // window.
                m_navigation.Return(TMode::SmartTesting);
            });
        });
    m_frmNastaveniChZkouseni.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmNastaveniChZkouseni>(*m_store, Messages(), m_services.clock,
                                                             m_session);
        },
        [this](TfrmNastaveniChZkouseni& settings) {
            // Closing the smart settings returns through navigation like the other settings
            // windows.
            m_navigation.ReturnOn(TMode::SmartTesting, &settings, &TfrmNastaveniChZkouseni::Closed);
            connect(&settings, &TfrmNastaveniChZkouseni::TestRequested, this,
                    [this](const TTestSettings& s) { m_frmChytreZkouseni.Get()->Run(s, false); });
        });
}

void TMemorinApp::DefineTeachingWindows()
{
    // The teaching window takes the preview by reference when it is made, so making it also makes
    // the preview window.
    m_frmVyuka.Define(
        m_lifetimes,
        [this] { return std::make_unique<TfrmVyuka>(m_services.clock, Messages(), *m_frmNahled.Get()); },
        [this](TfrmVyuka& teaching) {
            teaching.SetSpeaker(&Speaker());
            // The teaching window itself, not only its settings, takes navigation back when it
            // closes.
            m_navigation.ReturnOn(TMode::Teaching, &teaching, &TfrmVyuka::Closed);
        });
    m_frmNastaveniVyuky.Define(
        m_lifetimes, [this] { return std::make_unique<TfrmNastaveniVyuky>(*m_store, Messages()); },
        [this](TfrmNastaveniVyuky& settings) {
            m_navigation.ReturnOn(TMode::Teaching, &settings, &TfrmNastaveniVyuky::Closed);
            // A started run goes to the teaching window, which is made at that moment if needed.
            connect(&settings, &TfrmNastaveniVyuky::TeachingStarted, this,
                    [this](const TTeachingSettings& run) { m_frmVyuka.Get()->StartRun(run); });
        });
}

void TMemorinApp::DefineStatisticsAndExportWindows()
{
    m_frmStatistiky.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmStatistiky>(*m_store, *m_options, OptionsSection(), Env(),
                                                    m_services.clock, Messages());
        },
        [this](TfrmStatistiky& statistics) {
            m_navigation.ReturnOn(TMode::Statistics, &statistics, &TfrmStatistiky::Closed);
            connect(&statistics, &TfrmStatistiky::ExportRequested, this,
                    [this](const TStatsExportInput& input) { m_frmExportStatistik.Get()->Open(input); });
            // Statistics ask for the wait window by code only, without a name.
            connect(&statistics, &TfrmStatistiky::WaitShown, this, [this](int code) { ShowWait(code); });
            connect(&statistics, &TfrmStatistiky::WaitHidden, this, &TMemorinApp::HideWait);
        });
    m_frmExportStatistik.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmExportStatistik>(*m_store, Messages(), *m_services.fileDialogs,
                                                         Env());
        },
        [this](TfrmExportStatistik& exporter) { exporter.SetProgressWindow(m_frmExportPrubeh.Get()); });
    m_frmExportVyrazu.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmExportVyrazu>(*m_store, Messages(), *m_services.fileDialogs, Env());
        },
        [this](TfrmExportVyrazu& exporter) { exporter.SetProgressWindow(m_frmExportPrubeh.Get()); });
    m_frmImportVyrazu.Define(
        m_lifetimes,
        [this] {
            return std::make_unique<TfrmImportVyrazu>(*m_store, Messages(), *m_services.fileDialogs,
                                                      m_services.clock);
        },
        [this](TfrmImportVyrazu& importer) {
            // New chapters and expressions: the chapter list and the count are read again.
            connect(&importer, &TfrmImportVyrazu::ExpressionsImported, this, [this](int count) {
                // One import can add chapters and expressions, so the count grows by the imported
                // number and both lists are read again.
                TfrmHlavni* main = m_frmHlavni.Get();
                main->AddToTotalExpressions(count);
                main->RefreshChapters();
                main->RefreshExpressions();
            });
        });
}

// Windows keep a pointer to it through SetSpeaker. The destructor ends all windows in its body,
// before this member is destroyed.
TSpeaker& TMemorinApp::Speaker()
{
    // Made on first use; the speech module itself is loaded only when a text is pronounced or the voices'
    // languages are listed.
    if (!m_speaker)
        m_speaker = std::make_unique<TSpeaker>(Messages());
    return *m_speaker;
}

// Each frm accessor below goes through Get, so asking for a window makes it, together with its
// setup, if it does not exist yet.
TfrmPrihlaseni* TMemorinApp::frmPrihlaseni()
{
    return m_frmPrihlaseni.Get();
}

TfrmHlavni* TMemorinApp::frmHlavni()
{
    return m_frmHlavni.Get();
}

TfrmPridatKnihu* TMemorinApp::frmPridatKnihu()
{
    return m_frmPridatKnihu.Get();
}

TfrmPridatUzivatele* TMemorinApp::frmPridatUzivatele()
{
    return m_frmPridatUzivatele.Get();
}

TfrmPridatKapitolu* TMemorinApp::frmPridatKapitolu()
{
    return m_frmPridatKapitolu.Get();
}

TfrmPridatVyraz* TMemorinApp::frmPridatVyraz()
{
    return m_frmPridatVyraz.Get();
}

TfrmNahled* TMemorinApp::frmNahled()
{
    return m_frmNahled.Get();
}

TfrmCekaci* TMemorinApp::frmCekaci()
{
    return m_frmCekaci.Get();
}

TfrmArchiv* TMemorinApp::frmArchiv()
{
    return m_frmArchiv.Get();
}

TfrmVyuka* TMemorinApp::frmVyuka()
{
    return m_frmVyuka.Get();
}

TfrmNastaveniVyuky* TMemorinApp::frmNastaveniVyuky()
{
    return m_frmNastaveniVyuky.Get();
}

TfrmPredaniKnih* TMemorinApp::frmPredaniKnih()
{
    return m_frmPredaniKnih.Get();
}

TfrmStatistiky* TMemorinApp::frmStatistiky()
{
    return m_frmStatistiky.Get();
}

TfrmExportStatistik* TMemorinApp::frmExportStatistik()
{
    return m_frmExportStatistik.Get();
}

TfrmExportVyrazu* TMemorinApp::frmExportVyrazu()
{
    return m_frmExportVyrazu.Get();
}

TfrmImportVyrazu* TMemorinApp::frmImportVyrazu()
{
    return m_frmImportVyrazu.Get();
}

TfrmExportPrubeh* TMemorinApp::frmExportPrubeh()
{
    return m_frmExportPrubeh.Get();
}

// The print window has no setup step; it gets the printers from Printers().
void TMemorinApp::DefinePrintWindow()
{
    m_frmTisk.Define(m_lifetimes, [this] {
        return std::make_unique<TfrmTisk>(*m_store, Messages(), *m_services.fileDialogs, Printers(), Env(),
                                          m_services.clock, m_services.random);
    });
}

// Printers from the services take precedence. Otherwise one TModulePrinters is made on first use
// and kept for the rest of the run.
TPrinters& TMemorinApp::Printers()
{
    if (m_services.printers)
        return *m_services.printers;
    if (!m_systemPrinters)
        m_systemPrinters = std::make_unique<TModulePrinters>();
    return *m_systemPrinters;
}

TfrmTisk* TMemorinApp::frmTisk()
{
    return m_frmTisk.Get();
}

TfrmNastaveniZkouseni* TMemorinApp::frmNastaveniZkouseni()
{
    return m_frmNastaveniZkouseni.Get();
}

TfrmZkouseni* TMemorinApp::frmZkouseni()
{
    return m_frmZkouseni.Get();
}

TfrmUlozitNastaveni* TMemorinApp::frmUlozitNastaveni()
{
    return m_frmUlozitNastaveni.Get();
}

TfrmPridatProfil* TMemorinApp::frmPridatProfil()
{
    return m_frmPridatProfil.Get();
}

TfrmChytreZkouseni* TMemorinApp::frmChytreZkouseni()
{
    return m_frmChytreZkouseni.Get();
}

TfrmNastaveniChZkouseni* TMemorinApp::frmNastaveniChZkouseni()
{
    return m_frmNastaveniChZkouseni.Get();
}

// The wait window is made on first use.
void TMemorinApp::ShowWait(int code, const QString& name)
{
    m_frmCekaci.Get()->ShowWait(code, name);
}

// Hiding never makes the wait window: a window that was never shown has nothing to hide.
void TMemorinApp::HideWait()
{
    if (TfrmCekaci* wait = m_frmCekaci.IfMade())
        wait->hide();
}

// The wait window covers the reload of the book list after the archive changed books.
void TMemorinApp::ReloadBooksAfterArchive()
{
    ShowWait(15);
    TfrmHlavni* main = m_frmHlavni.Get();
    const std::optional<TBookRow> current = main->CurrentBook();
    // The current book's number keeps it chosen after the reload; 0 when no book is current.
    main->LoadBookList(current ? current->cislo : 0);
    // If the archive was used while the main window was hidden, the main window is shown again.
    if (main->isHidden())
        m_navigation.ShowMainWindow();
    // Books are marked changed for the other modes, as after a saved book.
    m_navigation.MarkBooksChanged();
    HideWait();
}

// Does nothing once Quit has begun. The check timer is armed only on the first showing, and only
// if the start window exists; later showings do not check again.
void TMemorinApp::ShowStartWindow()
{
    if (m_quitRequested)
        return;
    m_navigation.ShowStartWindow();
    // Once the start window is up, the rest of the file is checked while the person chooses who they are.
    // It starts a moment later, so that its thread does not compete with the window's first painting; an
    // action that needs its result before then starts it at once.
    if (!m_fileCheckStarted && !m_quitRequested && m_frmPrihlaseni.IfMade()) {
        m_fileCheckStarted = true;
        m_fileCheckPending = true;
        // The timer's context is this object, so the call is dropped if the app is destroyed
        // first. If an action's gate started the check already, nothing is pending and the call
        // does nothing.
        QTimer::singleShot(kFileCheckDelayMs, this, [this] { StartPendingFileCheck(); });
    }
}

// Runs once; later calls return at once. The order matters: the check result is read before the
// check is stopped, the copy is made while the store is still open, and the event loop is told to
// end last.
void TMemorinApp::Quit()
{
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    m_navigation.Stop();
    // A check still reading the file is not waited for; what it has not finished is checked at the next
    // start.
    const bool checked =
        !m_fileCheckPending && (!m_fileCheck || m_fileCheck->Result() == TFileCheck::TResult::Whole);
    // checked was read before this stop. It is true only when no check is pending and the check
    // object is gone or reports Whole; a gone object means AwaitFileCheck used up a result that
    // passed, or no check was made.
    StopFileCheck();
    // Once a day, a copy that can stand in for the database should it ever be damaged: of a file known whole.
    if (m_store && m_store->IsOpen() && !m_store->UsesServer() && checked && !m_fileDamaged)
        TBackups(Env().programFolder).MakeDailyCopy(*m_store, m_services.clock.Now());
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // quit only ends the event loop; the windows were hidden above so that none stays on screen
    // meanwhile.
    QCoreApplication::quit();
}

// Without a documents service, help is not opened and nothing is shown.
void TMemorinApp::OpenHelp()
{
    if (m_services.documents)
        m_services.documents->Open(Path(QStringLiteral("Help/help.html")));
}
