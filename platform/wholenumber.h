#pragma once
// The number a person types into an input box (a line number, a count of
// rows): optional leading spaces and sign, then decimal digits or a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and hex digits. Nothing may
// follow. Decimal values must fit a signed 32-bit integer with their sign;
// hexadecimal ones are a 32-bit pattern, so "0xFFFFFFFF" is -1.

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace platform {

std::optional<qint32> parseWholeNumber(QStringView text);

} // namespace platform
