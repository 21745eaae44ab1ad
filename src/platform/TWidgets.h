#pragma once

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QAbstractButton;
class QColor;
class QCoreApplication;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QToolButton;
class QWidget;

// A drop-down list that shows a choice too long for it cut with "…" (a plain one cuts it mid-letter).
class TElidingComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line label that shows a text too long for it cut with "…" (the whole text as its hint), and gives
// way to its neighbours instead of widening the window.
class TElidingLabel : public QLabel
{
public:
    explicit TElidingLabel(QWidget* parent = nullptr);
    void SetFullText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();
    QString m_full;
};

// Small builders for the controls every window makes the same way: named so that tests and screen readers
// find them.
namespace TWidgets {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
// A note in grey, wrapped to the width it is given.
QLabel* GreyNote(const QString& text, QWidget* parent);

// The colour of the same hue as ink, darkened (on a light background) or lightened (on a dark one) until
// text in it reads at least 4.5:1 against background.
QColor Readable(const QColor& ink, const QColor& background);
// Paints the label's text in colour, made readable against the label's window colour.
void Tint(QLabel* label, const QColor& colour);
// Paints the label's text in the grey of notes and hints, readable in the label's palette.
void Grey(QLabel* label);

// In a window that is no dialog, as in a dialog: Enter that no control has used presses the first of the
// default buttons that is on screen (one for each page of a wizard); Escape presses cancel when it is on
// screen and closes the window otherwise.
void PrepareKeyboard(QWidget* window, const QList<QAbstractButton*>& defaults, QAbstractButton* cancel = nullptr);
// Gives every captioned button of the window without a mnemonic one: the same caption the same letter, a
// letter no other button of the window uses, a key the button already has shown on its caption.
void AssignMnemonics(QWidget* window);
// Runs AssignMnemonics on every window each time it is shown, so that captions set later get theirs too.
void AssignMnemonicsOnShow(QCoreApplication* application);
// A push button that Enter in another control does not press (not an auto-default button).
QPushButton* Button(const char* name, const QString& text, QWidget* parent);
// A flat button with a picture only; its hint is also its accessible name.
QToolButton* IconButton(const char* name, const QString& hint, const QIcon& icon, QWidget* parent);

// A read-only data grid of whole rows, one row current at a time, that stays quick with tens of thousands of
// rows; the caption (of its group) is its accessible name.
QTableView* DataGrid(const char* name, const QString& caption, QWidget* parent);

// Puts the window's controls in its layouts into the tab order in the order the layouts hold them (row by
// row, as the eye reads them).
void TabInLayoutOrder(QWidget* window);

// A wizard has one default button on each page, but a dialog has only one: the page's default is marked
// here and made the dialog's default when its page is shown (ApplyPageDefault).
void MarkPageDefault(QPushButton* button);
void ApplyPageDefault(QWidget* page);


// The row of "OK" (the default button) and "Storno" at the bottom right of a dialog; Storno rejects it.
struct TDialogButtons
{
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* storno;
};
TDialogButtons OkStornoRow(QDialog* dialog, const char* okName = "bOK", const char* stornoName = "bStorno");

// The group where an export dialog asks for its file: the path edit (eCil) with the browse button
// (sbProchazet) and the note below them.
struct TFileTarget
{
    QGroupBox* group;
    QLineEdit* path;
    QToolButton* browse;
};
TFileTarget CsvFileTarget(QWidget* parent);
// The same group for another kind of file ("PDF").
TFileTarget FileTarget(QWidget* parent, const QString& kind);
// The row of an export dialog's buttons at the bottom right: "Export" (the default button, with its hint)
// and "Zavřít".
TDialogButtons ExportCloseRow(QDialog* dialog, const char* exportName, const QString& exportHint,
                              const char* closeName);

// A row of controls at its right end (a stretch before them), in the given order.
QHBoxLayout* RightRow(std::initializer_list<QWidget*> widgets);

// The white band at the top of a settings wizard's page: the title in bold, the step's lines below it,
// indented. Its layout (a QVBoxLayout) takes further lines.
QWidget* WizardHeader(const QString& title, const QStringList& lines, QWidget* parent);

// A page of a settings wizard: the header at the top of its layout, to which the page adds its body.
struct TWizardPage
{
    QWidget* page;
    QVBoxLayout* root;
    QWidget* header;
};
TWizardPage WizardPage(const char* name, const QString& title, const QStringList& lines, QWidget* parent);

} // namespace TWidgets
