#pragma once
// Where the journal of unsaved documents lives: the person's state folder,
// never the program folder and never beside a document.

#include <QString>

// $XDG_STATE_HOME/quillstone/recovery/, with ~/.local/state standing in when
// the variable is unset, empty or not an absolute path. Ends with "/".
QString recoveryFolder();
