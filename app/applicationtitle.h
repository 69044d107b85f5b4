#pragma once
// The application title: the task-bar text, the frame's designed caption and
// the caption of the error boxes.

#include <QString>

namespace app {

inline QString applicationTitle()
{
    return QStringLiteral("Quillstone 6.0");
}

} // namespace app
