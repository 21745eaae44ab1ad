#pragma once

#include <QPoint>
#include <QWidget>

class QFrame;
class QLabel;

// A small borderless note of what the program is busy with; it blocks nothing and can be dragged.
class TfrmCekaci : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmCekaci(QWidget* parent = nullptr);

    // Shows the window with the text of the code (and the name the texts of codes 0 to 3 end with);
    // an unknown code keeps the previous text.
    void ShowWait(int code, const QString& name = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool HandleMouse(QEvent* event);

    QFrame* m_panel;
    QLabel* m_lblPleaseWait;
    QLabel* m_lblActivity;
    bool m_dragging = false;
    QPoint m_lastPos;
};
