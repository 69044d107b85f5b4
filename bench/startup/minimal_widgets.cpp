// Reference for the start-up benchmark: the least a Qt window program does.
// With QS_QUIT_WHEN_IDLE=1 it quits once shown and the event queue is idle.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(704, 480);
    window.show();
    if (qEnvironmentVariableIntValue("QS_QUIT_WHEN_IDLE") == 1)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
