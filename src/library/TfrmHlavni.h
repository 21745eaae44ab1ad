#pragma once

#include "data/TBookTable.h"
#include "library/TChapterModel.h"
#include "library/TExpressionModel.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <optional>

class TElidingLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataError;
class TDataStore;
class TIniFile;
class TMediaPlayer;
class TMessageService;
class TNavigation;
struct TEnvironment;
struct TSession;

// The main window: the signed-in user's books, the chapters of the chosen book and the expressions of the
// chosen chapter, with the ways to add, change and delete them and the toolbar into the other modes.
// The editors, the archive, the picture preview and the help are asked for by signals; the toolbar's modes
// are opened through the navigation.
class TfrmHlavni : public QMainWindow
{
    Q_OBJECT

public:
    TfrmHlavni(TDataStore& store, TMessageService& messages, const TSession& session, const TEnvironment& env,
               TIniFile& options, QString section, TNavigation& navigation);
    ~TfrmHlavni() override;

    // Sign-in: the session's name into eUzivatel; the chapter and expression lists are closed.
    void PrepareForUser();
    // Fills cbKnihy with the books the signed-in user sees, writes their expression count into lPocetVyrazu and
    // chooses the book with this number, or the first book when it is not listed.
    void LoadBookList(int selectBook = 0);
    // After the book editor saved: the list is read afresh and the saved book chosen when it is one of the
    // user's own books; a book another user shares for editing is not looked for, and the first book is chosen.
    void ShowSavedBook(int number);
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
    // The book, chapter and expression editors are wanted, with what they edit. An editor is modal: it has
    // closed again when the signal returns.
    void AddBookRequested();
    void EditBookRequested(const TBookRow& book);
    void AddChapterRequested(const TBookRow& book);
    void EditChapterRequested(const TBookRow& book, const TChapterRow& chapter);
    void AddExpressionRequested(const TBookRow& book, const TChapterRow& chapter);
    void EditExpressionRequested(const TBookRow& book, const TChapterRow& chapter, const TExpressionRow& expression);
    // The picture of the current expression, in the preview as opened from the library.
    void PictureRequested(const QString& path);
    void ArchiveRequested();
    void ExpressionExportRequested();
    // Expressions are to be imported into the book; chapter is the current one (0: none).
    void ExpressionImportRequested(const TBookRow& book, int chapter);
    // The word list or test sheet of the chosen book, starting from its current chapter (0: none).
    void PrintRequested(const TBookRow& book, int chapter);
    void HelpRequested();
    // A book was deleted: lists of books elsewhere are out of date.
    void BooksChanged();

protected:
    void setVisible(bool visible) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the edit and delete buttons need chosen first; without it they show their "Chybějící ..." warning.
    enum class TChoice { Book, Chapter, Expression };

    void BuildToolbar();
    void BuildGrids();
    void BuildMedia();
    QWidget* BuildBookGroup();
    QWidget* BuildChapterGroup();
    QWidget* BuildExpressionGroup();
    QWidget* BuildBottomBar();

    bool BookChosen() const;
    bool ChapterChosen() const;
    bool ExpressionChosen() const;
    // True when the choice is made; otherwise its warning is shown.
    bool Require(TChoice choice);
    void SetTabOrder();
    void CloseLists();
    void LoadChapters(int keepChapter);
    void SetCurrentChapterRow(int row);
    void ChapterRowChanged(int keepExpression);
    void LoadExpressions(int keepExpression, int fallbackRow);
    void LoadBooks(int selectBook, bool ownBooksOnly);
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
    void ImportExpressions();
    void DeleteExpression();
    void OpenExpressionEditor(bool edit);
    void UpdateMediaButtons();
    void PlaySound();
    void ShowPicture();
    void Print();
    void ChangeUser();
    void ReportDataError(const TDataError& error);
    // The message of a failed deletion: what failed, and where to ask for help.
    void ReportDeletionFailure(const QString& title, const QString& text);

    void LoadColumns();
    void SaveLayout();

    TDataStore& m_store;
    TMessageService& m_messages;
    const TSession& m_session;
    const TEnvironment& m_env;
    TIniFile& m_options;
    QString m_section;
    TNavigation& m_navigation;
    TChapterModel m_chapters;
    TExpressionModel m_expressions;
    std::optional<TBookRow> m_book;
    TBookList m_bookList; // aligned with cbKnihy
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
    TElidingLabel* m_lKapitola;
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
    QPushButton* m_sbZmenitUzivatele;
    QList<QToolButton*> m_tools; // the toolbar, left to right
    QToolButton* m_sbImport = nullptr;
    QLabel* m_lPocetVyrazu;
    QLabel* m_lPocetVyrazu2;
};
