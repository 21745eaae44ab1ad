#pragma once

#include "data/TDataStore.h"
#include "data/TFileCheck.h"
#include "data/TSession.h"
#include "platform/TLazyWindow.h"
#include "platform/TNavigation.h"
#include "platform/TServices.h"

#include <QObject>
#include <QString>
#include <memory>

class TDataStore;
class TSpeaker;
class TIniFile;
class TfrmPrihlaseni;
class TfrmHlavni;
class TfrmPridatKnihu;
class TfrmPridatUzivatele;
class TfrmPridatKapitolu;
class TfrmPridatVyraz;
class TfrmNahled;
class TfrmCekaci;
class TfrmArchiv;
class TfrmPredaniKnih;
class TfrmStatistiky;
class TfrmExportStatistik;
class TfrmExportVyrazu;
class TfrmImportVyrazu;
class TfrmExportPrubeh;
class TfrmTisk;
class TPrinters;
class TfrmVyuka;
class TfrmNastaveniVyuky;
class TfrmNastaveniZkouseni;
class TfrmZkouseni;
class TfrmUlozitNastaveni;
class TfrmPridatProfil;
class TfrmChytreZkouseni;
class TfrmNastaveniChZkouseni;

// The program: runs the start-up checks, makes the start window and every other window once, on first use,
// owns the data store, the options file, the signed-in user and the navigation between the modes. It is the
// one place that knows every window: each window gets only what it uses, and this object connects what one
// window announces to what another does about it (when the window is made).
class TMemorinApp : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Memorin 1.0 CZ";

    explicit TMemorinApp(TServices& services, QObject* parent = nullptr);
    ~TMemorinApp() override;

    // Runs the workspace checks and makes the start window. False when the program is to end now (a message
    // has said why); then no window has been made.
    bool Start();
    // Shows the start window; the first time, the check of the whole database file starts then.
    void ShowStartWindow();
    // Asks the program to end: every window is closed and the event loop quits.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }

    TServices& Services() { return m_services; }
    const TEnvironment& Env() const { return m_services.env; }
    TMessageService& Messages() { return *m_services.messages; }
    TDataStore& Store() { return *m_store; }
    TIniFile& Options() { return *m_options; }
    // The section of Options.ini: the operating-system login name.
    const QString& OptionsSection() const { return m_services.env.loginName; }
    TSession& Session() { return m_session; }
    TNavigation& Navigation() { return m_navigation; }
    // The program's pronunciation, made on first use (its module is loaded later still).
    TSpeaker& Speaker();
    QString Path(const QString& relative) const { return m_services.env.Path(relative); }
    // Asks whether to start again with empty tables and, on Yes, rebuilds the users (or the books) database;
    // either way the program is to end afterwards, and the messages have said so.
    void OfferRebuild(const QString& title, const QString& question, bool users);
    // Opens the help in the system's viewer.
    void OpenHelp();

    // The windows, each made the first time it is asked for; null before the start-up checks have passed (and
    // for windows this build does not have yet).
    TfrmPrihlaseni* frmPrihlaseni();
    TfrmHlavni* frmHlavni();
    TfrmPridatKnihu* frmPridatKnihu();
    TfrmPridatUzivatele* frmPridatUzivatele();
    TfrmPridatKapitolu* frmPridatKapitolu();
    TfrmPridatVyraz* frmPridatVyraz();
    TfrmNahled* frmNahled();
    TfrmCekaci* frmCekaci();
    TfrmArchiv* frmArchiv();
    TfrmVyuka* frmVyuka();
    TfrmNastaveniVyuky* frmNastaveniVyuky();
    TfrmPredaniKnih* frmPredaniKnih();
    TfrmStatistiky* frmStatistiky();
    TfrmExportStatistik* frmExportStatistik();
    TfrmExportVyrazu* frmExportVyrazu();
    TfrmImportVyrazu* frmImportVyrazu();
    TfrmExportPrubeh* frmExportPrubeh();
    TfrmTisk* frmTisk();
    TfrmNastaveniZkouseni* frmNastaveniZkouseni();
    TfrmZkouseni* frmZkouseni();
    TfrmUlozitNastaveni* frmUlozitNastaveni();
    TfrmPridatProfil* frmPridatProfil();
    TfrmChytreZkouseni* frmChytreZkouseni();
    TfrmNastaveniChZkouseni* frmNastaveniChZkouseni();
    // The check of the whole database file that runs while the start window is up (null when none runs or
    // its result has been taken).
    const TFileCheck* FileCheck() const { return m_fileCheck.get(); }
    // What leaves the start window or writes waits for the check of the whole file first; when it found
    // damage, the offer of a backup (then the rebuild question) comes before anything else. True when the
    // action may go on.
    bool AwaitFileCheck();

private:
    bool RunWorkspaceChecks();
    // The database checks of start-up: true when the program may go on.
    bool CheckDatabase();
    // The checks of the open database, again after a busy file was let go or a backup restored.
    bool RunDatabaseChecks();
    // Connects to the database server of memorin.conf, asking for the password when the server wants one
    // that the password file does not hold. A server that cannot be reached or refuses is reported and the
    // program ends; nothing on it is changed.
    bool ConnectServer();
    void ShowServerError(TConnectFailure failure);
    QString ServerName() const;
    enum class TCheckOutcome
    {
        Go,
        End,
        Again
    };
    TCheckOutcome CheckDatabaseOnce();
    // What to do when a check found the file busy, write-protected or damaged (users: the users table).
    TCheckOutcome Handle(TStoreState state, bool users);
    // missing: the file or the table is not there ("Chybějící…"); else it is there but cannot be read.
    void OfferTableRebuild(bool users, bool missing);
    bool TableMissing(bool users);
    // Mends a damaged file before anything is lost: damaged indexes are rebuilt with a notice, the readable
    // rows of damaged tables saved into a new file when the person agrees. True when the file was replaced.
    bool OfferRepair();
    // Offers the newest whole automatic backup in place of a damaged database; true when it was restored.
    bool OfferRestore();
    void ShowStartupError();
    bool ProgramFolderWritable() const;
    // Starts the check of the whole file in the background (a file only: a server checks its own pages).
    void StartFileCheck();
    // Starts the check the start window scheduled, if it has not started yet.
    void StartPendingFileCheck();
    // Ends a check under way before the file is restored, rebuilt or closed.
    void StopFileCheck();
    // How each window is made and connected when first asked for; the start window is made at once.
    void DefineWindows();
    void DefineLibraryWindows();
    void DefineTestingWindows();
    void DefineSmartTestingWindows();
    void DefineTeachingWindows();
    void DefineStatisticsAndExportWindows();
    void DefinePrintWindow();
    // The printers of the services, or else the system's.
    TPrinters& Printers();
    void ConnectStartWindow(TfrmPrihlaseni& start);
    void RegisterModes();
    // The wait window, made when first shown; hiding one never shown makes nothing.
    void ShowWait(int code, const QString& name = {});
    void HideWait();
    // The archive moved books: the main window lists the books afresh under the wait window.
    void ReloadBooksAfterArchive();

    TServices& m_services;
    std::unique_ptr<TDataStore> m_store;
    std::unique_ptr<TIniFile> m_options;
    TSession m_session;
    TNavigation m_navigation;
    bool m_quitRequested = false;
    bool m_repairOffered = false;  // mending is tried once a start
    bool m_restoreOffered = false; // a backup is offered once a start, so a bad copy cannot ask forever
    std::unique_ptr<TFileCheck> m_fileCheck;
    bool m_fileCheckStarted = false;
    bool m_fileCheckPending = false;
    bool m_fileDamaged = false; // no daily copy is made of a file found damaged
    // Pronunciation for the windows; made before them and gone after them.
    std::unique_ptr<TSpeaker> m_speaker;

    std::unique_ptr<TPrinters> m_systemPrinters; // made when printing is first asked for

    // In the order of the windows of the program; each is made on first use.
    TWindowLifetimes m_lifetimes;
    TLazyWindow<TfrmPrihlaseni> m_frmPrihlaseni;
    TLazyWindow<TfrmHlavni> m_frmHlavni;
    TLazyWindow<TfrmPridatKnihu> m_frmPridatKnihu;
    TLazyWindow<TfrmPridatUzivatele> m_frmPridatUzivatele;
    TLazyWindow<TfrmPridatKapitolu> m_frmPridatKapitolu;
    TLazyWindow<TfrmPridatVyraz> m_frmPridatVyraz;
    TLazyWindow<TfrmNastaveniZkouseni> m_frmNastaveniZkouseni;
    TLazyWindow<TfrmZkouseni> m_frmZkouseni;
    TLazyWindow<TfrmNahled> m_frmNahled;
    TLazyWindow<TfrmStatistiky> m_frmStatistiky;
    TLazyWindow<TfrmExportStatistik> m_frmExportStatistik;
    TLazyWindow<TfrmExportVyrazu> m_frmExportVyrazu;
    TLazyWindow<TfrmImportVyrazu> m_frmImportVyrazu;
    TLazyWindow<TfrmCekaci> m_frmCekaci;
    TLazyWindow<TfrmArchiv> m_frmArchiv;
    TLazyWindow<TfrmUlozitNastaveni> m_frmUlozitNastaveni;
    TLazyWindow<TfrmPridatProfil> m_frmPridatProfil;
    TLazyWindow<TfrmVyuka> m_frmVyuka;
    TLazyWindow<TfrmNastaveniVyuky> m_frmNastaveniVyuky;
    TLazyWindow<TfrmChytreZkouseni> m_frmChytreZkouseni;
    TLazyWindow<TfrmNastaveniChZkouseni> m_frmNastaveniChZkouseni;
    TLazyWindow<TfrmPredaniKnih> m_frmPredaniKnih;
    TLazyWindow<TfrmExportPrubeh> m_frmExportPrubeh;
    TLazyWindow<TfrmTisk> m_frmTisk;
};
