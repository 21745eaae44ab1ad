#pragma once

#include <QApplication>

class TMessageService;

// The Qt application: an error that escapes an event handler is shown in an error box and the program goes on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    void SetMessages(TMessageService* messages) { m_messages = messages; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    TMessageService* m_messages = nullptr;
};
