/*
 * Every event passes through notify. A TDataError or std::exception that escapes a handler has its
 * message shown in an error box when a message service is set, and the event then counts as
 * unhandled.
 */
#include "app/TApplication.h"

#include "data/TDataError.h"
#include "platform/TMessageService.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const TDataError& e) {
        if (m_messages)
            m_messages->Error(QStringLiteral("Chyba"), e.Message());
    } catch (const std::exception& e) {
        if (m_messages)
            m_messages->Error(QStringLiteral("Chyba"), QString::fromLocal8Bit(e.what()));
    }
    return false;
}
