#pragma once

#include "data/TBookTable.h"
#include "library/TChapterModel.h"
#include "library/TExpressionModel.h"
#include "platform/TAddEditDialog.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TClock;
class TDataStore;
class TFileDialogService;
class TMediaPlayer;
class TMessageService;
struct TEnvironment;
struct TSession;

// Adds expressions to the chosen chapter (staying open for the next one) or changes the chosen expression,
// with sound recording into the user's sound folder, playback and picture preview.
class TfrmPridatVyraz : public TAddEditDialog
{
    Q_OBJECT

public:
    // The player is the main window's: recording and playing here take over the file it had open.
    TfrmPridatVyraz(TDataStore& store, TMessageService& messages, TFileDialogService* fileDialogs, const TClock& clock,
                    const TSession& session, const TEnvironment& env, TMediaPlayer& player);
    ~TfrmPridatVyraz() override;

    // Shows the dialog modally for new expressions of the chapter of the book.
    void OpenForAdd(const TBookRow& book, const TChapterRow& chapter);
    // Shows the dialog modally for the expression, with the caption "Upravit výraz".
    void OpenForEdit(const TBookRow& book, const TChapterRow& chapter, const TExpressionRow& expression);

    // The file the next recording goes into.
    const QString& PreparedRecording() const { return m_prepared; }
    bool Recording() const { return m_recording; }

Q_SIGNALS:
    // An expression was saved: its number, and whether it is a new one.
    void ExpressionSaved(int number, bool added);
    // The picture in the preview as opened from the library; byF11 lets F11 close the preview again. The
    // preview is modal: it has closed again when the signal returns.
    void PictureRequested(const QString& path, bool byF11);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows of controls, top to bottom.
    enum Row
    {
        TextRow,
        AnswerRow,
        NoteRow,
        SoundRow,
        PictureRow,
        RowCount
    };
    // A control of a row and where it sits relative to the row's top.
    struct TPlaced
    {
        QWidget* widget;
        QPoint offset;
    };

    // Where the controls of a row sit: the label at the top, the edit below it, the buttons at the edit's
    // right.
    struct TRowPlaces
    {
        int editHeight = 0;
        int slot = 0; // a button's width with the gap before it
        int fullWidth = 0;

        QPoint Label() const;
        QPoint Edit() const;
        QPoint Hint(const QLabel* label) const; // the grey key hint beside the label
        QPoint Button(int fromRight) const;
    };

    void BuildTextRows();
    void BuildSoundRow();
    void BuildPictureRow();
    void BuildButtons();
    TRowPlaces RowPlaces() const;
    void Prepare();
    void LayOutRows();
    void ShowAllRows();
    void PrepareRecordingFile();
    void FocusFirstField();

    void ToggleRecording();
    void StartRecording();
    bool StopRecording();
    void DiscardRecording();
    void ShowRecordingTime();
    void ShowRecordingButtons();

    void PlaySound();
    void BrowseSound();
    void BrowsePicture();
    void ShowPicture(bool byF11);
    static void PressIfAvailable(QToolButton* button);
    bool KeyReleased(const QKeyEvent& event);

    void Save();
    bool Checked();

    TDataStore& m_store;
    TMessageService& m_messages;
    TFileDialogService* m_fileDialogs;
    QString m_lastSoundFolder;   // where the last sound was chosen in this session
    QString m_lastPictureFolder; // likewise the last picture
    const TClock& m_clock;
    const TSession& m_session;
    const TEnvironment& m_env;
    TMediaPlayer& m_player;
    std::optional<TBookRow> m_book;
    std::optional<TExpressionRow> m_expressionToEdit;
    int m_chapter = 0;
    int m_expression = 0; // the expression being changed
    bool m_shown[RowCount] = {true, true, true, true, true};
    QString m_prepared;          // where the next recording goes
    bool m_preparedKept = false; // a saved expression refers to the prepared file
    bool m_playing = false;
    bool m_recording = false;
    QDateTime m_recordingStart;

    QList<TPlaced> m_rows[RowCount];
    QLabel* m_label1;
    QLabel* m_label2;
    QLineEdit* m_eOtazka;
    QLineEdit* m_eOdpoved;
    QLineEdit* m_ePoznamka;
    QLineEdit* m_eZvuk;
    QLineEdit* m_eObrazek;
    QToolButton* m_sbNahravani;
    QToolButton* m_sbStop;
    QToolButton* m_sbProchazet;
    QToolButton* m_sbZvuk;
    QToolButton* m_sbProchazet2;
    QToolButton* m_sbNahled;
    QLabel* m_label6;
    QPushButton* m_bOK;
    QPushButton* m_bStorno;
    QTimer* m_timer;
};
