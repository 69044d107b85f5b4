#pragma once
// A format text with integer arguments, by the rules of the classic format
// function: "%%" is a percent sign, and a specifier is
//   "%" [index ":"] ["-"] [width] ["." precision] type
// where the index, width and precision are decimal digits, width and
// precision may also be "*" (taking the next argument), and the type is d
// (signed decimal), u (unsigned decimal) or x (hexadecimal, lower-case digits;
// X gives upper-case ones), in either case. An index makes that argument the
// next one. The text itself is never handed to printf.

#include "platform/commanderror.h"

#include <QList>
#include <QString>

namespace platform {

class FormatError : public CommandError {
public:
    using CommandError::CommandError;
};

// Throws FormatError naming the whole format text: "Format '...' invalid or
// incompatible with argument" for a specifier of another type (or a "%" with
// no type, or a width or precision above 4096), "No argument for format
// '...'" when a specifier finds no argument left.
QString formatIntegers(const QString &format, const QList<int> &arguments);

} // namespace platform
