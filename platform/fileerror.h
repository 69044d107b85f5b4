#pragma once
// A file that cannot be read or written; the message names the file.

#include "platform/commanderror.h"

namespace platform {

class FileError : public CommandError {
public:
    using CommandError::CommandError;
    // A message made from the system's reason, which is kept on its own too.
    FileError(const QString &message, const QString &systemReason) : CommandError(message), systemReason_(systemReason)
    {
    }

    // The system's reason alone ("Permission denied"); the whole message
    // when it was not made from one.
    QString systemReason() const { return systemReason_.isEmpty() ? message() : systemReason_; }

private:
    QString systemReason_;
};

// A write over an existing file that stopped part of the way: the file may be
// incomplete, and `copy` holds its bytes as they were before the write.
class PartialWriteError : public FileError {
public:
    PartialWriteError(const QString &file, const QString &why, const QString &oldBytes)
        : FileError(QStringLiteral("The file \"%1\" was not written completely. %2. It may be incomplete; "
                                   "its previous contents are kept in \"%3\".")
                        .arg(file, why, oldBytes),
                    why)
        , path(file)
        , reason(why)
        , copy(oldBytes)
    {
    }

    QString path;
    QString reason;
    QString copy;
};

} // namespace platform
