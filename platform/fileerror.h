#pragma once
// A file that cannot be read or written; the message names the file.

#include "platform/commanderror.h"

class FileError : public CommandError {
public:
    using CommandError::CommandError;
};
