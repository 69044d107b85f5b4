// Reference for the start-up benchmark: a minimal window program that links
// the browser engine without creating a view, what merely linking it costs.
// With QS_QUIT_WHEN_IDLE=1 it quits once shown and idle.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWebEngineView>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(704, 480);
    window.show();
    // Referenced so the engine library stays linked; never run.
    if (argc > 99)
        new QWebEngineView(&window);
    if (qEnvironmentVariableIntValue("QS_QUIT_WHEN_IDLE") == 1)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
