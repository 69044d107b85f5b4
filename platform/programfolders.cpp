#include "platform/programfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

const QString kName = QStringLiteral("quillstone");

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An XDG base folder: the variable when it holds an absolute path (the rules
// say a relative one is to be ignored), otherwise the default under $HOME.
QString baseFolder(const QString &variable, const QString &home, const char *fallback)
{
    const QString base = QDir::isAbsolutePath(variable) ? variable : withSlash(home) + QLatin1String(fallback);
    return withSlash(QDir::cleanPath(base)) + kName + QLatin1Char('/');
}

} // namespace

ProgramFolders ProgramFolders::single(const QString &folder, const QString &stateFolder)
{
    const QString f = withSlash(folder);
    return {f, f, f, stateFolder.isEmpty() ? f : withSlash(stateFolder), QString(), f};
}

HomeFolders HomeFolders::fromEnvironment()
{
    return {QDir::homePath(), qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("XDG_DATA_HOME"),
            qEnvironmentVariable("XDG_STATE_HOME")};
}

ProgramFolders locateProgramFolders(const QString &executableFolder, const HomeFolders &home)
{
    const QString state = baseFolder(home.stateHome, home.home, ".local/state");
    const QDir executable(executableFolder);
    if (QFileInfo(executable.filePath(QStringLiteral("Lists"))).isDir())
        return ProgramFolders::single(executable.absolutePath(), state);
    const QString data = withSlash(QDir::cleanPath(executable.absoluteFilePath(QStringLiteral("../share/")
                                                                                + kName)));
    const QString modules = withSlash(QDir::cleanPath(executable.absoluteFilePath(QStringLiteral("../lib/")
                                                                                   + kName)));
    return {data, baseFolder(home.configHome, home.home, ".config"),
            baseFolder(home.dataHome, home.home, ".local/share"), state, data + QStringLiteral("Lists/"), modules};
}

void prepareUserFolders(const ProgramFolders &folders)
{
    if (folders.seed.isEmpty())
        return;
    QDir().mkpath(folders.config);
    const QDir lists(folders.user + QStringLiteral("Lists"));
    if (!lists.mkpath(QStringLiteral(".")))
        return;
    for (const QFileInfo &shipped : QDir(folders.seed).entryInfoList(QDir::Files)) {
        const QString target = lists.filePath(shipped.fileName());
        if (QFileInfo::exists(target))
            continue;
        // The copy is the person's from now on, whatever the installed file's mode.
        if (QFile::copy(shipped.filePath(), target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace platform
