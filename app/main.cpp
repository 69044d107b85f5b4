#include "app/applicationtitle.h"
#include "app/icons.h"
#include "app/qtseams.h"
#include "app/qttranslations.h"
#include "app/tform1.h"
#include "platform/settings.h"

#include <QApplication>
#include <QTimer>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // The browser engine refuses to start as root unless its sandbox is off.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Lower case: the name of the person's folders and of the desktop entry.
    QApplication::setApplicationName(QStringLiteral("quillstone"));
    QApplication::setApplicationDisplayName(applicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.quillstone"));
    QApplication::setWindowIcon(applicationIcon());

    QtSystem system;
    QtDialogs dialogs(system);
    applyQtTranslations(interfaceLanguage(Settings(system.folders())));
    Seams seams{dialogs, system};
    TForm1 Form1(seams);
    dialogs.setOwner(&Form1);
    Form1.show();
    // For the start-up benchmark: end once the frame is shown and idle.
    if (qEnvironmentVariableIntValue("QS_QUIT_WHEN_IDLE") == 1)
        // exit(), not quit(): quit() would ask the frame to close first.
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
