#pragma once
// One load of a plug-in library, by its absolute path only. A bare name would
// make the loader search LD_LIBRARY_PATH and the system folders, which is how
// a library planted there gets in; a path with a folder is opened as it is.

#include <QString>
#include <memory>

namespace transform {

namespace pluginhost {

class PluginLibrary {
public:
    // Null when the path is not absolute, names no regular file (a
    // directory, or a pipe that would block the open), holds no complete
    // library of the program's architecture, or the loader refuses it.
    static std::unique_ptr<PluginLibrary> open(const QString &absolutePath);
    // Releases this load; the library stays in memory while another holds it.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    // The export of that exact name, or null.
    template <typename Function>
    Function function(const char *name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }

    // Keeps this load until the process ends. A plug-in's code may still be
    // reached after its host is gone (a handler it registered, a window it
    // left open), so the start-up load is never released.
    void keepForRun();

private:
    explicit PluginLibrary(void *handle) : handle_(handle) {}
    void *symbol(const char *name) const;

    void *handle_;
    bool keptForRun_ = false;
};

} // namespace pluginhost

} // namespace transform
