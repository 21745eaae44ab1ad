#pragma once

#include "platform/TEnvironment.h"
#include "stats/TStatisticsCsv.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDataStore;
class TFileDialogService;
class TMessageService;
class TfrmExportPrubeh;

// Writes what the statistics window shows into a semicolon-separated file: the totals, the results per
// expression and the answers, each when ticked.
class TfrmExportStatistik : public QDialog
{
    Q_OBJECT

public:
    TfrmExportStatistik(TDataStore& store, TMessageService& messages, TFileDialogService& fileDialogs,
                        const TEnvironment& env, QWidget* parent = nullptr);

    // Enables the buttons and shows the dialog modally for what the statistics showed after their last
    // refresh.
    void Open(const TStatsExportInput& input);

    // The progress window shown while the file is written (made after this dialog).
    void SetProgressWindow(TfrmExportPrubeh* progress) { m_progress = progress; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Browse();
    void Export();
    void EnableButtons(bool enabled);

    TDataStore& m_store;
    TfrmExportPrubeh* m_progress = nullptr;
    TMessageService& m_messages;
    TFileDialogService& m_fileDialogs;
    TEnvironment m_env;
    TStatsExportInput m_input;

    QCheckBox* m_cbCelkove;
    QCheckBox* m_cbVyrazy;
    QCheckBox* m_cbZkouseni;
    QLineEdit* m_eCil;
    QToolButton* m_sbProchazet;
    QPushButton* m_bOk;
    QPushButton* m_bStorno;
    QComboBox* m_cbFormat;
};
