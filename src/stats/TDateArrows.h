#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrows beside an edit: the upper one moves the edit's value on, the lower one back.
class TDateArrows : public QWidget
{
    Q_OBJECT

public:
    TDateArrows(const char* name, const QString& accessibleName, QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

Q_SIGNALS:
    void Up();
    void Down();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
