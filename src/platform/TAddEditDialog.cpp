/*
 * Keeps mode and caption together: OpenIn and SetMode set both, and done, which closing by OK,
 * Storno or the close box passes through, resets them to adding.
 */
#include "platform/TAddEditDialog.h"

TAddEditDialog::TAddEditDialog(QString addCaption, QString editCaption, QWidget* parent)
    : QDialog(parent), m_addCaption(std::move(addCaption)), m_editCaption(std::move(editCaption))
{
    setWindowTitle(m_addCaption);
    setModal(true);
}

int TAddEditDialog::OpenIn(Mode mode)
{
    SetMode(mode);
    return exec();
}

void TAddEditDialog::SetMode(Mode mode)
{
    m_mode = mode;
    setWindowTitle(mode == Mode::Edit ? m_editCaption : m_addCaption);
}

void TAddEditDialog::done(int result)
{
    // Resetting before the base call means the dialog has already gone back to adding when exec
    // returns to the opener.
    SetMode(Mode::Add);
    QDialog::done(result);
}
