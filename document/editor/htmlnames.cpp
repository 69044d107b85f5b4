/*
 * Builds one space-separated word list from the element table, the global attributes and the
 * obsolete names on the first call, and hands out the same buffer from then on.
 */
#include "document/editor/htmlnames.h"

#include "document/tags/html5elements.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QSet>

namespace document {

const char *htmlNames()
{
    static const QByteArray names = [] {
        QByteArrayList words;
        for (const html5::Element &e : html5::elements()) {
            words << e.name;
            // Splitting an empty string would give one empty word, so elements without attributes
            // are passed over.
            if (*e.attributes)
                words += QByteArray(e.attributes).split(' ');
        }
        words += html5::globalAttributes();
        words += QByteArray(html5::obsoleteElementNames()).split(' ');
        words += QByteArray(html5::obsoleteAttributeNames()).split(' ');
        // The lexer's own list also knows these words.
        words += QByteArray("checkbox file image password public radio reset submit xml !doctype").split(' ');
        QSet<QByteArray> seen;
        QByteArray list;
        for (const QByteArray &word : words) {
            // The first occurrence keeps its place: "a b a c" becomes "a b c".
            if (seen.contains(word))
                continue;
            seen.insert(word);
            if (!list.isEmpty())
                list += ' ';
            list += word;
        }
        return list;
    }();
    return names.constData();
}

} // namespace document
