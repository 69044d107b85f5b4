#pragma once
// A look at a library's ELF headers before the loader maps it. The loader
// trusts them: a library cut short (a copy broken off) makes it touch pages
// past the end of the file, and the program ends with a bus error.

#include <QString>

namespace transform {

namespace pluginhost {

// True for an ELF shared object of the running program's class, byte order
// and machine whose program headers and loadable segments lie within the file.
bool isCompleteLibrary(const QString &path);

} // namespace pluginhost

} // namespace transform
