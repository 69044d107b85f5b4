#pragma once
// Loads a module of the program (the browser preview, the page check) by its
// full path, once per run, so the program maps nothing of what the module
// uses until it is first needed.

#include <QObject>
#include <QString>

namespace platform {

template <typename Interface>
struct LoadedModule {
    QString path;                // the module's file
    Interface *module = nullptr; // stays loaded for the run
    QString error;               // why not, when module is null
};

// The module's root object; a module that cannot be loaded is tried again
// at the next call.
LoadedModule<QObject> loadModuleFile(const QString &path);

// The same, as the interface the module must give; `notThatModule` says
// why a module that gives another is refused.
template <typename Interface>
LoadedModule<Interface> loadModule(const QString &path, const QString &notThatModule)
{
    const LoadedModule<QObject> loaded = loadModuleFile(path);
    if (!loaded.module)
        return {loaded.path, nullptr, loaded.error};
    auto *module = qobject_cast<Interface *>(loaded.module);
    if (!module)
        return {loaded.path, nullptr, notThatModule};
    return {loaded.path, module, QString()};
}

} // namespace platform
