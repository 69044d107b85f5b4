#pragma once
// The filters of the frame's file dialogs, in Qt's form "name (patterns)".
// The dialogs show the name alone, so a designed name that spells out its
// patterns ("Файл CSS (*.css)") shows them once.

#include <QString>

namespace platform {
class Settings;
} // namespace platform

namespace app {

// A filter whose name is shown as it is; patterns are separated by spaces.
QString dialogFilter(const QString &name, const QString &patterns);

// "Все файлы (*.*)" in the interface language: every file, names without a
// dot (such as New1) included.
QString allFilesFilter(const platform::Settings &settings);

// The extension a name typed without one gets: that of the chosen filter's
// first pattern ("*.css" gives "css"), or the default when the filter has no
// single extension ("*").
QString filterExtension(const QString &filter, const QString &defaultSuffix);

// The path with "." and the extension added when its file name has no dot.
QString withExtension(const QString &path, const QString &extension);

} // namespace app
