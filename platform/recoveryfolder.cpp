#include "platform/recoveryfolder.h"

#include <QDir>

QString recoveryFolder()
{
    // The base directory specification ignores a relative value.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state) + QStringLiteral("/quillstone/recovery/");
}
