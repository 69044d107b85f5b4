#include "app/applicationsetup.h"

#include "app/icons.h"

#include <QApplication>

namespace app {

namespace {

constexpr char kSandboxSwitch[] = "QTWEBENGINE_DISABLE_SANDBOX";

} // namespace

QString switchOffBrowserSandboxAsRoot(bool root)
{
    if (!root || qEnvironmentVariableIsSet(kSandboxSwitch))
        return QString();
    qputenv(kSandboxSwitch, "1");
    return QStringLiteral("Quillstone runs as root: the browser preview runs without its sandbox.");
}

void setUpApplication()
{
    // Lower case: the name of the person's folders and of the desktop entry.
    QApplication::setApplicationName(QStringLiteral("quillstone"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.quillstone"));
}

void setApplicationImage()
{
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace app
