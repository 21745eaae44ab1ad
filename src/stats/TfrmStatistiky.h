#pragma once

#include "data/TSession.h"
#include "platform/TEnvironment.h"
#include "stats/TStatisticsCsv.h"
#include "stats/TStatisticsQueries.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <optional>

class TWeeklyChart;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TClock;
class TDataStore;
class TIniFile;
class TMessageService;
class TStatisticsModel;
class TDateArrows;

// The signed-in user's results from their answer log: narrowed to a book, a chapter or one expression and to
// a range of days, as totals, results per expression, the list of answers and a chart per week.
class TfrmStatistiky : public QWidget
{
    Q_OBJECT

public:
    TfrmStatistiky(TDataStore& store, TIniFile& options, QString optionsSection, const TEnvironment& env,
                   const TClock& clock, TMessageService& messages);
    ~TfrmStatistiky() override;

    // The wait window's code while the day summary of a learner's answers is made (once, at the first
    // opening).
    static constexpr int kWaitSummary = 16;

    // Rebuilds the lists, dates and sets for the user and restores the saved layout and placement. Where the
    // window goes back to when it closes is the navigation's (Closed).
    void Prepare(const TSession& user);
    // Prepares and shows the window; a window already shown is only brought to the front.
    void Open(const TSession& user);
    // Counts and lists the answers of the selection (bAktualizovat).
    void Refresh();

Q_SIGNALS:
    // bExport: the export dialog is to be shown for what the window shows now.
    void ExportRequested(const TStatsExportInput& input);
    // The window was closed; the start window or the main window is to be shown.
    void Closed();
    // The wait window is to show the code's text (kWaitSummary), and to go again.
    void WaitShown(int code);
    void WaitHidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* BuildSelection();
    QWidget* BuildPages();
    QWidget* BuildButtons();
    void BuildChart();
    // Loads the chart module and puts the chart on its page on first use; false when the module is missing.
    bool EnsureChart();
    void ConnectAutomaticRefresh();

    void FillBooks();
    void BookChosen();
    void ChapterChosen();
    void ResetList(QComboBox* list, QLabel* label, bool enabled);
    void DateBoxToggled(bool from);
    void MoveDate(bool from, int days);
    void AutomaticRefresh();
    // The limit of a ticked box with a valid date; shows the red label of an invalid one.
    std::optional<QDate> DateLimit(QCheckBox* box, QLineEdit* edit, QLabel* invalid);
    void ShowChart();
    void CloseSets();
    void ClearTotals();
    void RequestExport();

    void ApplyPlacement();
    void SavePlacement();
    void RestoreLayouts();
    void SaveLayouts();

    TDataStore& m_store;
    TIniFile& m_options;
    QString m_section;
    TEnvironment m_env;
    const TClock& m_clock;
    TMessageService& m_messages;
    TStatisticsQueries m_queries;
    TSession m_user;
    bool m_preparing = false;
    QList<int> m_creators;
    std::optional<TStatsExportInput> m_shown; // after a refresh: what the export writes
    bool m_chartStale = true;

    TStatisticsModel* m_answers;
    TStatisticsModel* m_perExpression;
    QByteArray m_defaultAnswerColumns;
    QByteArray m_defaultExpressionColumns;

    QGroupBox* m_selection;
    QComboBox* m_cbKniha;
    QComboBox* m_cbKapitola;
    QComboBox* m_cbVyraz;
    QLabel* m_lKniha;
    QLabel* m_lKapitola;
    QLabel* m_lVyraz;
    QCheckBox* m_cbOd;
    QCheckBox* m_cbDo;
    QLineEdit* m_eDatumOd;
    QLineEdit* m_eDatumDo;
    TDateArrows* m_udDatumOd;
    TDateArrows* m_udDatumDo;
    QLabel* m_lblFrom;
    QLabel* m_lblTo;
    QPushButton* m_bAktualizovat;
    QCheckBox* m_cbAktualizace;
    QTabWidget* m_pcHlavni;
    QGroupBox* m_totals;
    QLabel* m_lCelkem;
    QLabel* m_lSpravne;
    QLabel* m_lSpatne;
    QLabel* m_lUspesnost;
    QTableView* m_dbGrid1;
    QTableView* m_dbGrid2;
    QWidget* m_chartPage;
    TWeeklyChart* m_chart = nullptr; // made on first show, a child of m_chartPage
    bool m_chartMissing = false;
    QWidget* m_panel;
    QPushButton* m_bExport;
    QPushButton* m_bZavrit;
};
