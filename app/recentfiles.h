#pragma once
// The files last opened or saved, newest first, kept in config.ini's section
// [RECENT] (File1 to File10; an empty value is no entry). The list is read
// afresh at every use, so programs running side by side add to one list.

#include <QString>
#include <QStringList>

namespace platform {
class Settings;
} // namespace platform

namespace app {

namespace recentfiles {

constexpr int kLimit = 10;

// The list with the full path of `file` at its head, once, at most kLimit long.
QStringList withFile(QStringList list, const QString &file);
QStringList read(const platform::Settings &settings);
// Throws FileError when config.ini cannot be written.
void write(const platform::Settings &settings, const QStringList &list);

} // namespace recentfiles

} // namespace app
