/*
 * Routes Escape through close() so every close emits Closed, and prepares and centres the dialog
 * on each show the program requests.
 */
#include "platform/TWizardDialog.h"

#include "platform/TWindowPlacement.h"

#include <QCloseEvent>
#include <QShowEvent>

void TWizardDialog::reject()
{
    close();
}

void TWizardDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        PrepareShow();
        TWindowPlacement::CenterOnScreen(this);
    }
    QDialog::showEvent(event);
}

void TWizardDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Closed();
}
