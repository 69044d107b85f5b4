#include "app/applicationsetup.h"
#include "app/firstpaint.h"
#include "app/qtseams.h"
#include "app/qttranslations.h"
#include "app/startuptimeline.h"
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
    startuptimeline::mark("main");
    // Before the application object, which the browser engine reads it with.
    const QString sandboxNotice = switchOffBrowserSandboxAsRoot(geteuid() == 0);
    if (!sandboxNotice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(sandboxNotice));
    QApplication app(argc, argv);
    startuptimeline::mark("application");
    setUpApplication();

    QtSystem system;
    QtDialogs dialogs(system);
    applyQtTranslations(interfaceLanguage(Settings(system.folders())));
    startuptimeline::mark("translations");
    Seams seams{dialogs, system};
    TForm1 Form1(seams);
    startuptimeline::mark("frame made");
    startuptimeline::watchFirstPaint(&Form1);
    afterFirstPaint(Form1, setApplicationImage);
    dialogs.setOwner(&Form1);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::arrived, &Form1, &TForm1::terminate);
    Form1.show();
    startuptimeline::mark("frame shown");
    QTimer::singleShot(0, &app, [] { startuptimeline::mark("idle"); });
    // For the start-up benchmark: end once the frame is shown and idle.
    if (qEnvironmentVariableIntValue("QS_QUIT_WHEN_IDLE") == 1)
        // exit(), not quit(): quit() would ask the frame to close first.
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
