#pragma once

#include "data/TBookTable.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TMediaPlayer;
class TMemorinApp;

// Adds expressions to the chosen chapter (staying open for the next one) or changes the chosen expression,
// with sound recording into the user's sound folder, playback and picture preview.
class TfrmPridatVyraz : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Edit
    };

    // The player is the main window's: recording and playing here take over the file it had open.
    TfrmPridatVyraz(TMemorinApp& app, TMediaPlayer& player);
    ~TfrmPridatVyraz() override;

    // Shows the dialog modally for new expressions of the main window's chosen chapter.
    void OpenForAdd();
    // Shows the dialog modally for the main window's chosen expression, with the caption "Upravit výraz".
    void OpenForEdit();
    Mode CurrentMode() const { return m_mode; }

    // The file the next recording goes into.
    const QString& PreparedRecording() const { return m_prepared; }
    bool Recording() const { return m_recording; }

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

    TMemorinApp& m_app;
    TMediaPlayer& m_player;
    Mode m_mode = Mode::Add;
    std::optional<TBookRow> m_book;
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
