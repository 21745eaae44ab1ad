#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

// Ends the process as soon as the first window has been put on screen and painted, for timing start-up from
// outside (the start-up benchmark sets MEMORIN_QUIT_WHEN_SHOWN). Nothing is saved on the way out.
class TQuitWhenShown : public QObject
{
public:
    // Installs the filter when the environment asks for it.
    static void InstallIfAsked()
    {
        if (qEnvironmentVariableIsSet("MEMORIN_QUIT_WHEN_SHOWN"))
            QCoreApplication::instance()->installEventFilter(
                new TQuitWhenShown(QCoreApplication::instance()));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() && !m_shown) {
            m_shown = true;
            // After the expose event has been handled, i.e. the window painted.
            QTimer::singleShot(0, this, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    using QObject::QObject;
    bool m_shown = false;
};
