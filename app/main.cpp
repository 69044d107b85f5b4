#include "app/applicationsetup.h"
#include "app/qtseams.h"
#include "app/qttranslations.h"
#include "app/tform1.h"
#include "platform/settings.h"
#include "platform/terminationsignals.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace platform;
using namespace app;

int main(int argc, char *argv[])
{
    // Before the application object, which the browser engine reads it with.
    const QString sandboxNotice = switchOffBrowserSandboxAsRoot(geteuid() == 0);
    if (!sandboxNotice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(sandboxNotice));
    QApplication app(argc, argv);
    setUpApplication();

    QtSystem system;
    QtDialogs dialogs(system);
    applyQtTranslations(interfaceLanguage(Settings(system.folders())));
    Seams seams{dialogs, system};
    TForm1 Form1(seams);
    dialogs.setOwner(&Form1);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::arrived, &Form1, &TForm1::terminate);
    Form1.show();
    // For the start-up benchmark: end once the frame is shown and idle.
    if (qEnvironmentVariableIntValue("QS_QUIT_WHEN_IDLE") == 1)
        // exit(), not quit(): quit() would ask the frame to close first.
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
