#pragma once

#include <QDialog>

// A settings wizard that a mode opens: every show the program asks for (not the window system's, such as a
// restore from the task bar) prepares the pages afresh and centres the window. Escape and the close box
// close it, and closing says so (Closed), so that the mode returns where it was entered; hiding it to run a
// test does not.
class TWizardDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    void reject() override;

signals:
    // The dialog was closed: back where the mode was entered (TNavigation).
    void Closed();

protected:
    // Makes the pages ready for a new start: lists read afresh, the first page shown.
    virtual void PrepareShow() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
