#pragma once

#include "data/TDataStore.h"
#include "data/TSession.h"
#include "platform/TNavigation.h"
#include "platform/TServices.h"

#include <QObject>
#include <QString>
#include <memory>

class TDataStore;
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
class TfrmExportPrubeh;
class TfrmVyuka;
class TfrmNastaveniVyuky;
class TfrmNastaveniZkouseni;
class TfrmZkouseni;
class TfrmUlozitNastaveni;
class TfrmPridatProfil;
class TfrmChytreZkouseni;
class TfrmNastaveniChZkouseni;

// The program: runs the start-up checks, creates every window once in its fixed order, owns the data store,
// the options file, the signed-in user and the navigation between the modes. It is the one place that knows
// every window: each window gets only what it uses, and this object connects what one window announces to
// what another does about it.
class TMemorinApp : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Memorin 1.0 CZ";

    explicit TMemorinApp(TServices& services, QObject* parent = nullptr);
    ~TMemorinApp() override;

    // Runs the workspace checks and creates the windows. False when the program is to end now (a message
    // has said why); then no window has been created.
    bool Start();
    // Shows the start window.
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
    QString Path(const QString& relative) const { return m_services.env.Path(relative); }
    // Asks whether to start again with empty tables and, on Yes, rebuilds the users (or the books) database;
    // either way the program is to end afterwards, and the messages have said so.
    void OfferRebuild(const QString& title, const QString& question, bool users);
    // Opens the help in the system's viewer.
    void OpenHelp();

    // The windows; null until created (and for windows this build does not have yet).
    TfrmPrihlaseni* frmPrihlaseni() const { return m_frmPrihlaseni.get(); }
    TfrmHlavni* frmHlavni() const { return m_frmHlavni.get(); }
    TfrmPridatKnihu* frmPridatKnihu() const { return m_frmPridatKnihu.get(); }
    TfrmPridatUzivatele* frmPridatUzivatele() const { return m_frmPridatUzivatele.get(); }
    TfrmPridatKapitolu* frmPridatKapitolu() const { return m_frmPridatKapitolu.get(); }
    TfrmPridatVyraz* frmPridatVyraz() const { return m_frmPridatVyraz.get(); }
    TfrmNahled* frmNahled() const { return m_frmNahled.get(); }
    TfrmCekaci* frmCekaci() const { return m_frmCekaci.get(); }
    TfrmArchiv* frmArchiv() const { return m_frmArchiv.get(); }
    TfrmVyuka* frmVyuka() const { return m_frmVyuka.get(); }
    TfrmNastaveniVyuky* frmNastaveniVyuky() const { return m_frmNastaveniVyuky.get(); }
    TfrmPredaniKnih* frmPredaniKnih() const { return m_frmPredaniKnih.get(); }
    TfrmStatistiky* frmStatistiky() const { return m_frmStatistiky.get(); }
    TfrmExportStatistik* frmExportStatistik() const { return m_frmExportStatistik.get(); }
    TfrmExportVyrazu* frmExportVyrazu() const { return m_frmExportVyrazu.get(); }
    TfrmExportPrubeh* frmExportPrubeh() const { return m_frmExportPrubeh.get(); }
    TfrmNastaveniZkouseni* frmNastaveniZkouseni() const { return m_frmNastaveniZkouseni.get(); }
    TfrmZkouseni* frmZkouseni() const { return m_frmZkouseni.get(); }
    TfrmUlozitNastaveni* frmUlozitNastaveni() const { return m_frmUlozitNastaveni.get(); }
    TfrmPridatProfil* frmPridatProfil() const { return m_frmPridatProfil.get(); }
    TfrmChytreZkouseni* frmChytreZkouseni() const { return m_frmChytreZkouseni.get(); }
    TfrmNastaveniChZkouseni* frmNastaveniChZkouseni() const { return m_frmNastaveniChZkouseni.get(); }

private:
    bool RunWorkspaceChecks();
    // The database checks of start-up: true when the program may go on.
    bool CheckDatabase();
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
    void OfferTableRebuild(bool users);
    // Offers the newest whole automatic backup in place of a damaged database; true when it was restored.
    bool OfferRestore();
    void ShowStartupError();
    bool ProgramFolderWritable() const;
    void CreateWindows();
    void ConnectStartWindow();
    void ConnectLibrary();
    void ConnectTesting();
    void ConnectSmartTesting();
    void ConnectTeaching();
    void ConnectStatisticsAndExports();
    void ConnectWaitWindow();
    void RegisterModes();
    // The archive moved books: the main window lists the books afresh under the wait window.
    void ReloadBooksAfterArchive();

    TServices& m_services;
    std::unique_ptr<TDataStore> m_store;
    std::unique_ptr<TIniFile> m_options;
    TSession m_session;
    TNavigation m_navigation;
    bool m_quitRequested = false;
    bool m_restoreOffered = false; // a backup is offered once a start, so a bad copy cannot ask forever

    // In the order of creation.
    std::unique_ptr<TfrmPrihlaseni> m_frmPrihlaseni;
    std::unique_ptr<TfrmHlavni> m_frmHlavni;
    std::unique_ptr<TfrmPridatKnihu> m_frmPridatKnihu;
    std::unique_ptr<TfrmPridatUzivatele> m_frmPridatUzivatele;
    std::unique_ptr<TfrmPridatKapitolu> m_frmPridatKapitolu;
    std::unique_ptr<TfrmPridatVyraz> m_frmPridatVyraz;
    std::unique_ptr<TfrmNastaveniZkouseni> m_frmNastaveniZkouseni;
    std::unique_ptr<TfrmZkouseni> m_frmZkouseni;
    std::unique_ptr<TfrmNahled> m_frmNahled;
    std::unique_ptr<TfrmStatistiky> m_frmStatistiky;
    std::unique_ptr<TfrmExportStatistik> m_frmExportStatistik;
    std::unique_ptr<TfrmExportVyrazu> m_frmExportVyrazu;
    std::unique_ptr<TfrmCekaci> m_frmCekaci;
    std::unique_ptr<TfrmArchiv> m_frmArchiv;
    std::unique_ptr<TfrmVyuka> m_frmVyuka;
    std::unique_ptr<TfrmNastaveniVyuky> m_frmNastaveniVyuky;
    std::unique_ptr<TfrmUlozitNastaveni> m_frmUlozitNastaveni;
    std::unique_ptr<TfrmPridatProfil> m_frmPridatProfil;
    std::unique_ptr<TfrmChytreZkouseni> m_frmChytreZkouseni;
    std::unique_ptr<TfrmNastaveniChZkouseni> m_frmNastaveniChZkouseni;
    std::unique_ptr<TfrmPredaniKnih> m_frmPredaniKnih;
    std::unique_ptr<TfrmExportPrubeh> m_frmExportPrubeh;
};
