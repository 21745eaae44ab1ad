#pragma once

#include "data/TBookTable.h"
#include "platform/TEnvironment.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TClock;
class TDataStore;
class TFileDialogService;
class TMessageService;
class TPrinters;
class TRandom;
struct TPrintDocument;

// Puts the chapters of a book on paper or into a PDF file: as a word list (the chosen columns of every
// expression) or as a test sheet (expressions drawn by the sheet's number, each with a line to write on, and the
// answer key on the last page).
class TfrmTisk : public QDialog
{
    Q_OBJECT

public:
    TfrmTisk(TDataStore& store, TMessageService& messages, TFileDialogService& fileDialogs, TPrinters& printers,
             const TEnvironment& env, const TClock& clock, TRandom& random, QWidget* parent = nullptr);

    // Lists the book's chapters with the chapter numbered chapter selected (all of them when it is not listed),
    // gives the test sheet a new number and shows the dialog modally.
    void Open(const TBookRow& book, int chapter);

private:
    void BuildChapters(QLayout* root);
    void BuildKind(QLayout* root);
    void BuildOutput(QLayout* root);
    void KindChanged();
    void OutputChanged();
    void Browse();
    void Print();
    // The document of the choices made; false when a choice is missing or the reading failed (a message said
    // so).
    bool MakeDocument(TPrintDocument& document, QString& name);
    void WritePdf(const TPrintDocument& document, const QString& name);
    void SendToPrinter(const TPrintDocument& document, const QString& name);
    void EnableButtons(bool enabled);

    TDataStore& m_store;
    TMessageService& m_messages;
    TFileDialogService& m_fileDialogs;
    TPrinters& m_printers;
    TEnvironment m_env;
    const TClock& m_clock;
    TRandom& m_random;
    TBookRow m_book;

    QListWidget* m_lbKapitoly;
    QToolButton* m_sbOznacit;
    QToolButton* m_sbOdznacit;
    QRadioButton* m_rbSeznam;
    QRadioButton* m_rbTest;
    QGroupBox* m_gbSloupce;
    QCheckBox* m_cbSloupecOtazka;
    QCheckBox* m_cbSloupecOdpoved;
    QCheckBox* m_cbSloupecPoznamka;
    QGroupBox* m_gbTest;
    QSpinBox* m_ePocet;
    QLabel* m_lSmer;
    QComboBox* m_cbSmer;
    QSpinBox* m_eCisloListu;
    QRadioButton* m_rbPdf;
    QRadioButton* m_rbTiskarna;
    QLabel* m_lBezTiskarny;
    QLineEdit* m_eCil;
    QToolButton* m_sbProchazet;
    QPushButton* m_bTisk;
    QPushButton* m_bZavrit;
};
