/*
 * Shows modal Qt message boxes and a password prompt over whichever window is active, and maps
 * Qt's buttons and icons to the program's own answer and icon types.
 */
#include "platform/TQtMessageService.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

TMessageAnswer TQtMessageService::Show(const QString& title, const QString& text, TMessageIcon icon,
                                       TMessageButtons buttons)
{
    // exec() below blocks until the box closes; with no active window the box has no parent and
    // opens as a window of its own.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case TMessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case TMessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons == TMessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // No is both the default and the Escape answer, so a hasty Enter or Escape never confirms;
        // only a real click on Yes returns Yes.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? TMessageAnswer::Yes : TMessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return TMessageAnswer::Ok;
}

std::optional<QString> TQtMessageService::AskPassword(const QString& title, const QString& text)
{
    bool ok = false;
    // When the prompt is cancelled, ok stays false and the result is nullopt, so an accepted empty
    // password still comes back as an empty string.
    const QString password =
        QInputDialog::getText(QApplication::activeWindow(), title, text, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return password;
}
