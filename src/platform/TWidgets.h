#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QHBoxLayout;
class QIcon;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QToolButton;
class QWidget;

// Small builders for the controls every window makes the same way: named so that tests and screen readers
// find them.
namespace TWidgets {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent);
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

// The white band at the top of a settings wizard's page: the title in bold, the step's lines below it,
// indented. Its layout (a QVBoxLayout) takes further lines.
QWidget* WizardHeader(const QString& title, const QStringList& lines, QWidget* parent);

} // namespace TWidgets
