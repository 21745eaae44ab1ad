#pragma once

#include "data/TBookTable.h"
#include "import/TDelimitedText.h"
#include "import/TKvtml.h"
#include "library/TExpressionImport.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QVector>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TClock;
class TDataStore;
class TFileDialogService;
class TMessageService;
class TfrmImportPrubeh;

// Brings the expressions of a word list into a book: delimited text or KVTML, read as detected and as the
// person changes it, with a preview of the first rows as they will be stored.
class TfrmImportVyrazu : public QDialog
{
    Q_OBJECT

public:
    TfrmImportVyrazu(TDataStore& store, TMessageService& messages, TFileDialogService& fileDialogs,
                     const TClock& clock, QWidget* parent = nullptr);

    // Shows the dialog modally for the book; chapter is preselected as the target (0: none). Media named by
    // the file are copied into mediaFolder.
    void Open(const TBookRow& book, int chapter, const QString& mediaFolder);
    // Reads the file (the path typed in or chosen) and shows the preview.
    void LoadFile(const QString& path);

    // The rows of the preview as shown (tests read them).
    static constexpr int kPreviewRows = 20;

protected:
    // Enter in the path field reads the file; it does not start the import.
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // Expressions were added to the book (chapters may have been made): the lists are out of date.
    void ExpressionsImported(int count);

private:
    void BuildFileGroup();
    void BuildReadingGroup();
    void BuildColumnGroup();
    void BuildPreview();
    void Browse();
    void ReadingChanged();
    void ColumnsChanged();
    void Refill();
    void ShowPreview();
    void Import();
    TImportSettings Settings() const;
    bool IsKvtml() const;
    // The whole file, or its start for the preview; false with a message when it cannot be read.
    bool ReadBytes(bool whole, QByteArray* bytes, bool* complete);
    TImportTable ReadTable(bool whole);
    void FillColumnCombos(const QStringList& captions, const std::array<int, kImportFieldCount>& guess);

    TDataStore& m_store;
    TMessageService& m_messages;
    TFileDialogService& m_fileDialogs;
    const TClock& m_clock;
    TfrmImportPrubeh* m_progress;

    TBookRow m_book;
    QString m_mediaFolder;
    QString m_path;
    TKvtmlDocument m_kvtml;
    TImportTable m_previewTable;
    QSet<QString> m_existing;
    QHash<QString, int> m_chapters;
    bool m_filling = false;

    QLineEdit* m_eSoubor;
    QToolButton* m_sbProchazet;
    QPushButton* m_bNacist;
    QComboBox* m_cbFormat;
    QComboBox* m_cbKodovani;
    QComboBox* m_cbOddelovac;
    QCheckBox* m_chZahlavi;
    QCheckBox* m_chHtml;
    QComboBox* m_cbJazykOtazky;
    QComboBox* m_cbJazykOdpovedi;
    std::array<QComboBox*, kImportFieldCount> m_cbSloupce{};
    QComboBox* m_cbKapitola;
    QCheckBox* m_chDuplicitni;
    QCheckBox* m_chApostrof;
    QLabel* m_lNahled;
    QTableWidget* m_gNahled;
    QPushButton* m_bImport;
    QPushButton* m_bZavrit;
};
