#pragma once

#include <QWidget>

class QToolButton;

// Up and down arrows that step a whole number within limits, beside the number edit they belong to.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    TUpDown(const char* name, QWidget* parent = nullptr);

    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    int Position() const { return m_position; }
    // The position is brought within the new limits.
    void SetRange(int minimum, int maximum);
    // Moves to the position (brought within the limits) without a signal.
    void SetPosition(int position);
    // One step up or down, as the arrows do; emits Stepped when the position moved.
    void Step(int delta);

signals:
    // The user moved the position with an arrow.
    void Stepped(int position);

private:
    void UpdateArrows();

    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
};
