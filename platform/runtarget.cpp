#include "platform/runtarget.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

RunTarget resolveRunTarget(const QString &text, const QString &currentFolder, const QStringList &searchPath)
{
    if (text.isEmpty())
        return {};
    if (text.contains(QLatin1Char('/'))) {
        const QString path = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(text));
        if (isExecutableFile(path))
            return {RunTarget::Program, path};
        return {RunTarget::Open, text};
    }
    for (const QString &folder : searchPath) {
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir(folder).filePath(text);
        if (isExecutableFile(candidate))
            return {RunTarget::Program, candidate};
    }
    return {RunTarget::Open, text};
}

QStringList searchPathFolders(const QString &pathVariable)
{
    return pathVariable.split(QLatin1Char(':'));
}

} // namespace platform
