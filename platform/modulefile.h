#pragma once
// Loads one of the program's own modules (a Qt plug-in) by its full path,
// once per run, so that what it links is mapped only from its first use.

#include <QObject>
#include <QString>

namespace platform {

struct LoadedModuleFile {
    QString path;            // the module's file
    QObject *root = nullptr; // the module's object, loaded for the run
    QString error;           // why not, when root is null
};

// `fileName` in the folder of the program's modules (ProgramFolders::modules);
// a module that cannot be loaded is tried again at the next call.
LoadedModuleFile loadModuleFile(const QString &moduleFolder, const QString &fileName);

template <typename Interface>
struct LoadedModule {
    QString path;
    Interface *module = nullptr;
    QString error;
};

// The same, as the interface the module gives; `kind` names it in the
// reason when the file is some other plug-in ("preview").
template <typename Interface>
LoadedModule<Interface> loadModule(const QString &moduleFolder, const QString &fileName, const QString &kind)
{
    const LoadedModuleFile file = loadModuleFile(moduleFolder, fileName);
    if (!file.root)
        return {file.path, nullptr, file.error};
    auto *module = qobject_cast<Interface *>(file.root);
    if (!module)
        return {file.path, nullptr, QStringLiteral("The file is no %1 module of this program.").arg(kind)};
    return {file.path, module, QString()};
}

} // namespace platform
