#include "platform/runtarget.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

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
    if (const QString program = findProgram(text, searchPath); !program.isEmpty())
        return {RunTarget::Program, program};
    return {RunTarget::Open, text};
}

QString findProgram(const QString &name, const QStringList &searchPath)
{
    for (const QString &folder : searchPath) {
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir(folder).filePath(name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return QString();
}

QString desktopOpenArgument(const QString &target)
{
    const QFileInfo file(target);
    return file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) : target;
}

QStringList searchPathFolders(const QString &pathVariable)
{
    return pathVariable.split(QLatin1Char(':'));
}

} // namespace platform
