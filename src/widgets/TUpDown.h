#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of small arrow buttons beside a number or date edit, with a position within [minimum, maximum].
// An arrow only asks for a step (StepRequested); the owner decides what the step does, so that a range can
// refuse it and a date up-down can move its date without any position of its own.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit TUpDown(const char* name, QWidget* parent = nullptr);

    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    int Position() const { return m_position; }
    // The position is kept within the range.
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);

    // Presses an arrow: +1 up, -1 down (the arrow keys in the bound edit do the same).
    void Step(int delta) { emit StepRequested(delta); }
    // The arrow keys of the edit press the arrows.
    void WatchArrowKeys(QLineEdit* edit);

    // The common binding of a number edit: an arrow moves the position within the range and writes it into
    // the edit; typing moves the position whenever the text is a whole number within the range.
    void BindNumberEdit(QLineEdit* edit);

    // Makes the edit a spin box to assistive technology, with the up-down's value and limits.
    static void MarkNumberField(QLineEdit* edit, TUpDown* upDown);

    // The edit with its up-down beside it, in a box of their own size.
    static QWidget* Beside(QLineEdit* edit, TUpDown* upDown, QWidget* parent);

signals:
    void StepRequested(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_watched = nullptr;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};
