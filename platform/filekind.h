#pragma once
// What stands at a path, as far as reading and writing files cares: only
// regular files are read or written; pipes, devices and sockets are refused
// with a reason, since reading one can block or never end, and replacing one
// by a regular file destroys it.

#include <QString>
#include <sys/types.h>

// True when something other than a folder stands at the path (links
// followed): a file, or an entry that the readers refuse with a reason. A
// folder counts as nothing there, like a missing file.

namespace platform {

bool existsAsNonFolder(const QString &path);

// The reason an entry of this mode is no file to read or write, such as
// "It is a named pipe, not a file."; empty for a regular file.
QString notAFileReason(mode_t mode);

} // namespace platform
