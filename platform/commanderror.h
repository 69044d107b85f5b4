#pragma once
// An error that ends a command and reaches the person in the error box. The
// message names the file or the value at fault.

#include <QString>
#include <stdexcept>

namespace platform {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace platform
