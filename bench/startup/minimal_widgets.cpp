// Reference for the start-up benchmark: the least a Qt window program does.
// It quits once its window is shown and the event queue is idle.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(704, 480);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
