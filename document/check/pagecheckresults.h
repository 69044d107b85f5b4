#pragma once
// What a page check's messages mean for the text: which documents are
// checked at all, and where in the text each message belongs. Pure
// functions, run on the worker thread beside the check itself.

#include "document/check/pagecheck.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace document {

enum class CheckRefusal {
    None,
    NotHtml, // a style sheet, a script, a server script
    TooLarge,
};

// A text larger than this is not checked.
constexpr qint64 kLargestCheckedPage = 128LL * 1024 * 1024;

// Whether a document of that name (a path or a caption) and size in bytes is
// checked: every name but .css, .js, .php, .pl and .vbs ones.
CheckRefusal checkRefusal(const QString &documentName, qint64 bytes);

struct CheckedPage {
    // A stretch of the text some messages are about: the tag, or the word,
    // that starts where they point. Byte positions.
    struct Place {
        qint64 from = 0;
        qint64 to = 0;
        bool error = false; // some message there is an error
    };
    // The messages about the whole page first, then by line and column;
    // messages at one place keep the checker's order.
    QList<CheckMessage> messages;
    // Each message's place; -1 for a message about the whole page.
    QList<int> placeOf;
    // In the order of the text, none overlapping another.
    QList<Place> places;
};

// The messages placed in the text they were given for (UTF-8, lines ending
// with LF).
CheckedPage placeMessages(const QByteArray &utf8, QList<CheckMessage> messages);

} // namespace document
