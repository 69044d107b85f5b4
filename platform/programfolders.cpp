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
    ProgramFolders folders;
    folders.data = folders.config = folders.user = folders.modules = f;
    folders.state = stateFolder.isEmpty() ? f : withSlash(stateFolder);
    return folders;
}

HomeFolders HomeFolders::fromEnvironment()
{
    return {QDir::homePath(),
            qEnvironmentVariable("XDG_CONFIG_HOME"),
            qEnvironmentVariable("XDG_DATA_HOME"),
            qEnvironmentVariable("XDG_STATE_HOME"),
            qEnvironmentVariable("XDG_CACHE_HOME"),
            qEnvironmentVariable("XDG_RUNTIME_DIR")};
}

ProgramFolders locateProgramFolders(const QString &executableFolder, const HomeFolders &home)
{
    const QString state = baseFolder(home.stateHome, home.home, ".local/state");
    const QDir executable(executableFolder);
    ProgramFolders folders;
    if (QFileInfo(executable.filePath(QStringLiteral("Lists"))).isDir()) {
        folders = ProgramFolders::single(executable.absolutePath(), state);
    } else {
        const QString data =
            withSlash(QDir::cleanPath(executable.absoluteFilePath(QStringLiteral("../share/") + kName)));
        folders.data = data;
        folders.config = baseFolder(home.configHome, home.home, ".config");
        folders.user = baseFolder(home.dataHome, home.home, ".local/share");
        folders.state = state;
        folders.seed = data + QStringLiteral("Lists/");
        folders.userPlugins = folders.user + QStringLiteral("plugins/");
        folders.modules = withSlash(QDir::cleanPath(
            executable.absoluteFilePath(QStringLiteral("../lib/") + kName + QStringLiteral("/modules"))));
    }
    folders.cache = baseFolder(home.cacheHome, home.home, ".cache");
    // The runtime folder has no default: without the variable there is none.
    if (QDir::isAbsolutePath(home.runtimeDir))
        folders.runtime = withSlash(QDir::cleanPath(home.runtimeDir)) + kName + QLatin1Char('/');
    return folders;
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
