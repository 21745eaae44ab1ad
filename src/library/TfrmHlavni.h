#pragma once

#include "data/TBookTable.h"
#include "library/TChapterModel.h"
#include "library/TExpressionModel.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataError;
class TMediaPlayer;
class TMemorinApp;

// The main window: the signed-in user's books, the chapters of the chosen book and the expressions of the
// chosen chapter, with the ways to add, change and delete them and the toolbar into the other modes.
class TfrmHlavni : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmHlavni(TMemorinApp& app);
    ~TfrmHlavni() override;

    // Sign-in: the session's name into eUzivatel; the chapter and expression lists are closed.
    void PrepareForUser();
    // Fills cbKnihy with the books the signed-in user sees, writes their expression count into lPocetVyrazu and
    // chooses the book with this number, or the first book when it is not listed.
    void LoadBookList(int selectBook = 0);
    // Empties the book list and everything shown of a book, as when nobody is signed in.
    void ClearBookList();
    // Chooses the first listed book with its chapters and expressions.
    void ChooseFirstBook();
    // Shows the book of the current entry of cbKnihy: its labels, columns, chapters and expressions.
    void BookChanged();
    // Re-reads the chapters of the current book; the current chapter stays current while it exists.
    void RefreshChapters();
    // Re-reads the expressions of the current chapter; the expression numbered selectExpression (by default the
    // current one) is made current when it is listed.
    void RefreshExpressions(int selectExpression = 0);
    void SelectChapter(int cislo);
    void SelectExpression(int cislo);

    // The chosen book, chapter and expression; nothing when none is chosen.
    std::optional<TBookRow> CurrentBook() const;
    std::optional<TChapterRow> CurrentChapter() const;
    std::optional<TExpressionRow> CurrentExpression() const;
    // The signed-in user may change the current book, its chapters and expressions.
    bool CanEdit() const;

    // lPocetVyrazu: the number of expressions in all listed books.
    qint64 TotalExpressions() const;
    void SetTotalExpressions(qint64 total);
    void AddToTotalExpressions(qint64 delta);

    // Enables the book, chapter and expression buttons by the edit right and the current rows.
    void UpdateButtons();

    // The player of the library's sound button, shared with the expression editor.
    TMediaPlayer& mpZvuk() { return *m_mpZvuk; }

Q_SIGNALS:
    // sbStatistiky: the statistics window is to be shown; this window stays.
    void StatisticsRequested();
    // sbExport: the export of expressions is to be shown.
    void ExpressionExportRequested();
    // The toolbar's teaching button: the teaching settings are to take this window's place.
    void TeachingRequested();
    // sbZkouset: testing by criteria, returning here.
    void TestingRequested();
    // sbIntelZkouseni: smart testing, returning here.
    void SmartTestingRequested();

protected:
    void setVisible(bool visible) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbar();
    QWidget* BuildBookGroup();
    QWidget* BuildChapterGroup();
    QWidget* BuildExpressionGroup();
    QWidget* BuildBottomBar();

    bool BookChosen() const;
    bool ChapterChosen() const;
    bool ExpressionChosen() const;
    void CloseLists();
    void LoadChapters(int keepChapter);
    void SetCurrentChapterRow(int row);
    void ChapterRowChanged(int keepExpression);
    void LoadExpressions(int keepExpression, int fallbackRow);
    void SetCurrentExpressionRow(int row);
    void ShowChapterCaption();
    void ShowExpressionCount();
    void ApplyBookColumns();
    QString OwnerName(int owner) const;

    void EditBook();
    void DeleteBook();
    void AddChapter();
    void EditChapter();
    void DeleteChapter();
    void AddExpression();
    void EditExpression();
    void DeleteExpression();
    void OpenExpressionEditor(bool edit);
    void UpdateMediaButtons();
    void PlaySound();
    void ShowPicture();
    void ChangeUser();
    void ReportDataError(const TDataError& error);
    QString SupportAdvice() const;

    void ApplyPlacement();
    void SavePlacement();
    void LoadColumns();
    void SaveColumns();
    void SaveLayout();

    TMemorinApp& m_app;
    TChapterModel m_chapters;
    TExpressionModel m_expressions;
    std::optional<TBookRow> m_book;
    QList<int> m_bookNumbers;  // aligned with cbKnihy
    QList<int> m_bookCreators; // aligned with cbKnihy
    QByteArray m_defaultColumns;
    bool m_settingRows = false;
    TMediaPlayer* m_mpZvuk = nullptr;

    QComboBox* m_cbKnihy;
    QLabel* m_lPredmet;
    QLabel* m_lUser;
    QToolButton* m_bPridatKnihu;
    QToolButton* m_bUpravitKnihu;
    QToolButton* m_bVymazatKnihu;
    QTableView* m_dbgKapitoly;
    QToolButton* m_bPridatKap;
    QToolButton* m_bUpravitKap;
    QToolButton* m_bVymazatKap;
    QLabel* m_lKapitola;
    QTableView* m_dbgVyrazy;
    QPushButton* m_bPridatVyraz;
    QPushButton* m_bUpravitVyraz;
    QPushButton* m_bVymazatVyraz;
    QToolButton* m_speedButton1;
    QToolButton* m_speedButton2;
    QToolButton* m_speedButton3;
    QPushButton* m_bZvuk;
    QPushButton* m_sObrazek;
    QLineEdit* m_eUzivatel;
    QLabel* m_lPocetVyrazu;
    QLabel* m_lPocetVyrazu2;
};
