#include "transform/pluginlibrary.h"

#include "transform/elfcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace transform {

namespace pluginhost {

std::unique_ptr<PluginLibrary> PluginLibrary::open(const QString &absolutePath)
{
    if (!QDir::isAbsolutePath(absolutePath) || !QFileInfo(absolutePath).isFile() || !isCompleteLibrary(absolutePath))
        return nullptr;
    // Every reference resolved now, as a library is on the plug-in's own
    // system: a missing symbol fails the load instead of a later call. Local,
    // so that the plug-ins' exports of the same names never meet.
    void *handle = ::dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(handle));
}

PluginLibrary::~PluginLibrary()
{
    if (!keptForRun_)
        ::dlclose(handle_);
}

void *PluginLibrary::symbol(const char *name) const
{
    return ::dlsym(handle_, name);
}

void PluginLibrary::keepForRun()
{
    keptForRun_ = true;
}

} // namespace pluginhost

} // namespace transform
