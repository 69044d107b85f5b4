#pragma once
// The "all files" entry of the frame's file dialogs: its own text, and a
// pattern that also matches names without a dot (such as New1).

#include <QString>

inline QString allFilesFilter()
{
    return QStringLiteral("Все файлы (*.*) (*)");
}
