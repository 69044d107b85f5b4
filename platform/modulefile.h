#pragma once
// Loads one of the program's own modules (a Qt plug-in) by its full path,
// once per run, so that what it links is mapped only from its first use.

#include <QString>

class QObject;

namespace platform {

struct LoadedModuleFile {
    QString path;            // the module's file
    QObject *root = nullptr; // the module's object, loaded for the run
    QString error;           // why not, when root is null
};

// `fileName` in the folder of the program's modules (ProgramFolders::modules);
// a module that cannot be loaded is tried again at the next call.
LoadedModuleFile loadModuleFile(const QString &moduleFolder, const QString &fileName);

} // namespace platform
