#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class TMessageService;
class TUpDown;

// A number edit bound to an up-down, as the settings dialogs use them: the arrows write their position into
// the edit; a typed whole number within the limits moves the arrows to it; leaving the edit checks the text
// (not a number, above the maximum, below the minimum), says what was wrong and writes the corrected value.
class TNumberEdit : public QWidget
{
    Q_OBJECT

public:
    // fieldName names the field in the messages; title is the messages' title, the dialog's caption.
    TNumberEdit(const char* editName, const char* upDownName, QString fieldName, QString title,
                TMessageService& messages, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }
    TUpDown* UpDown() const { return m_upDown; }

    void SetRange(int minimum, int maximum);
    int Minimum() const;
    int Maximum() const;
    // Sets the up-down's position and writes it into the edit.
    void SetValue(int value);
    // The number the edit shows; the up-down's position when the text is no number.
    int Value() const;

    // The check that leaving the edit runs; false when the text had to be corrected (the message shown).
    bool Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Typed(const QString& text);

    QLineEdit* m_edit;
    TUpDown* m_upDown;
    QString m_fieldName;
    QString m_title;
    TMessageService& m_messages;
    bool m_validating = false;
};
