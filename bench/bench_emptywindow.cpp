// The floor of start-up: an empty Qt Widgets program that shows one window. With MEMORIN_QUIT_WHEN_SHOWN set
// it ends as soon as the window is on screen, as the program does.
#include "platform/TQuitWhenShown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TQuitWhenShown::InstallIfAsked();
    QWidget window;
    window.resize(400, 300);
    window.setWindowTitle(QStringLiteral("Prázdné okno"));
    window.show();
    return application.exec();
}
