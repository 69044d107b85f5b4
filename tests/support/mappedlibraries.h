#pragma once
// Whether a library is mapped into the test's process: a module the program
// loads on first use brings its libraries in then, and not before.

#include <QFile>
#include <QString>

// `name`: a part of the library's file name ("libtidy").
inline bool libraryMapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
