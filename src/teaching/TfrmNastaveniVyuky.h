#pragma once

#include "teaching/TTeachingChoiceModel.h"
#include "teaching/TTeachingRecords.h"
#include "teaching/TTeachingSettings.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TDataError;
class TDataStore;
class TMessageService;
class TNumberEdit;

// The teaching settings: step 1 chooses a book, its chapters and the expressions to learn; step 2 divides
// them into groups and sets the passes, the display time and the answer field. "Zahájit výuku" hands the
// run over as a TTeachingSettings value. Nothing here writes to a table.
class TfrmNastaveniVyuky : public QWidget
{
    Q_OBJECT

public:
    TfrmNastaveniVyuky(TDataStore& store, TMessageService& messages, QWidget* parent = nullptr);

    // Starts afresh at step 1 with the books the user sees; none is chosen. Call before showing.
    void Prepare(int user);

    // The teaching list prepared by "Další >".
    const QVector<TTeachingItem>& TeachingList() const { return m_items; }

signals:
    // "Zahájit výuku": the dialog has hidden itself; the teaching window takes over.
    void TeachingStarted(const TTeachingSettings& settings);
    // Closed without starting (Storno or the close box).
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildStep1();
    QWidget* BuildStep2();

    void BookChosen();
    void ChapterSelectionChanged();
    void SelectAllChapters(bool select);
    void RefillExpressions();
    void Next();
    void Previous();
    void Start();
    const TTeachingBook* ChosenBook() const;
    void ReportDataError(const TDataError& error);

    TDataStore& m_store;
    TMessageService& m_messages;
    QVector<TTeachingBook> m_books;       // aligned with cbKniha
    QVector<TTeachingChapter> m_chapters; // aligned with ListBox1
    TTeachingChoiceModel m_choices;       // clbVyrazy
    QVector<TTeachingItem> m_items;       // the teaching list
    bool m_fillingChapters = false;

    QStackedWidget* m_steps;
    QWidget* m_panel3;
    QWidget* m_panel12;
    QComboBox* m_cbKniha;
    QListWidget* m_listBox1;
    QListView* m_clbVyrazy;
    QLabel* m_lVyrazuKVyuce;
    TNumberEdit* m_eBlokPo;
    TNumberEdit* m_eOpakovat;
    TNumberEdit* m_eInterval;
    QLabel* m_lblAnswerField;
    QComboBox* m_cbOdpoved;
    QLabel* m_lblAnswerFieldNote;
    QPushButton* m_bZahajit;
};
