#pragma once
// An error that ends a command and reaches the person in the error box: a file
// that cannot be read or written. The message names the file.

#include <QString>
#include <stdexcept>

class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};
