#pragma once

#include "data/TBookTable.h"
#include "platform/TEnvironment.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDataStore;
class TFileDialogService;
class TMessageService;
class TfrmExportPrubeh;

// Writes the expressions of chosen chapters of one book into a semicolon-separated file.
class TfrmExportVyrazu : public QDialog
{
    Q_OBJECT

public:
    TfrmExportVyrazu(TDataStore& store, TMessageService& messages, TFileDialogService& fileDialogs,
                     const TEnvironment& env, QWidget* parent = nullptr);

    // Enables the buttons, lists the books the user sees and shows the dialog modally; with no expressions in
    // the listed books (the main window's count) it only says so.
    void Open(int user, qint64 expressionCount);

    // The progress window shown while the file is written (made after this dialog).
    void SetProgressWindow(TfrmExportPrubeh* progress) { m_progress = progress; }

protected:
    void done(int result) override;

private:
    void BookChosen();
    void Browse();
    void Export();
    void EnableButtons(bool enabled);

    TDataStore& m_store;
    TfrmExportPrubeh* m_progress = nullptr;
    TMessageService& m_messages;
    TFileDialogService& m_fileDialogs;
    TEnvironment m_env;
    QVector<TBookRow> m_books; // aligned with cbKniha

    QComboBox* m_cbKniha;
    QListWidget* m_lbKapitola;
    QToolButton* m_sbOdznacit;
    QToolButton* m_sbOznacit;
    QLineEdit* m_eCil;
    QToolButton* m_sbProchazet;
    QPushButton* m_bExport;
    QPushButton* m_bZavrit;
    QComboBox* m_cbFormat;
};
