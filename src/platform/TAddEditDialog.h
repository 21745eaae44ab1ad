#pragma once

#include <QDialog>
#include <QString>

// A modal dialog that adds a thing or changes the chosen one, created once and reused: the opener chooses
// the mode, the caption follows it, and every close (OK, Storno, the close box) returns the dialog to adding,
// so that the next plain opening adds.
class TAddEditDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Edit };

    Mode CurrentMode() const { return m_mode; }

protected:
    TAddEditDialog(QString addCaption, QString editCaption, QWidget* parent = nullptr);

    // Sets the mode and its caption and shows the dialog modally; returns when it has closed.
    int OpenIn(Mode mode);
    // Changes the mode (and the caption) while the dialog is open.
    void SetMode(Mode mode);
    void done(int result) override;

private:
    QString m_addCaption;
    QString m_editCaption;
    Mode m_mode = Mode::Add;
};
