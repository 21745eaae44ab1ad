#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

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

// Small builders for the controls every window makes the same way: named so that tests and screen readers
// find them.
namespace TWidgets {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
// A note in grey, wrapped to the width it is given.
QLabel* GreyNote(const QString& text, QWidget* parent);
// A push button that Enter in another control does not press (not an auto-default button).
QPushButton* Button(const char* name, const QString& text, QWidget* parent);
// A flat button with a picture only; its hint is also its accessible name.
QToolButton* IconButton(const char* name, const QString& hint, const QIcon& icon, QWidget* parent);

// A read-only data grid of whole rows, one row current at a time, that stays quick with tens of thousands of
// rows; the caption (of its group) is its accessible name.
QTableView* DataGrid(const char* name, const QString& caption, QWidget* parent);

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
