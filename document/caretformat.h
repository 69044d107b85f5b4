#pragma once
// The caret position text of the status bar: the Linecol format with the
// caret line and then the caret column in place of its "%d" specifiers.

#include <QString>

QString formatCaretPosition(const QString &format, int line, int column);
