#pragma once
// What the Run command does with its text. The whole text is one name: it is
// never split into a program and arguments and never seen by a shell, so
// ";", "|", "$(...)" and blanks are just characters of that name.

#include <QString>
#include <QStringList>

namespace platform {

struct RunTarget {
    enum Kind {
        Nothing, // the empty text
        Program, // an executable file, started with no arguments
        Open,    // anything else, for the desktop's default program
    };
    Kind kind = Nothing;
    // Program: the executable's absolute path. Open: the text as given.
    QString target;
};

// A text holding "/" is a path, relative ones taken from the current folder;
// any other text is looked for as a program in the folders of the search path
// (empty and relative entries, which would depend on the current folder, are
// skipped).
RunTarget resolveRunTarget(const QString &text, const QString &currentFolder, const QStringList &searchPath);

// The folders of a PATH value.
QStringList searchPathFolders(const QString &pathVariable);

// The executable file of that bare name in the first folder of the search
// path that holds one, empty and relative entries skipped, as a full path;
// empty when there is none.
QString findProgram(const QString &name, const QStringList &searchPath);

// What the desktop's own opener (xdg-open) is handed for a file or an
// address: an existing file as a file: address of its full path, anything
// else as it is.
QString desktopOpenArgument(const QString &target);

} // namespace platform
