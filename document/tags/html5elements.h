#pragma once

// The elements of HTML5 as the living standard defines them, with the
// attributes each takes, and what the HTML parser treats as void. Names are
// lower case; a lookup by name ignores case.

#include <QByteArrayList>
#include <QByteArrayView>

namespace document::html5 {

struct Element {
    const char *name;
    // Its own attributes, separated by spaces; the global ones come on top.
    const char *attributes;
    // Has no content and no end tag.
    bool isVoid;
};

// Every element, sorted by name.
const QList<Element> &elements();
// The element of that name, or null.
const Element *element(QByteArrayView name);

// The attributes every element takes, the event handlers among them, sorted.
const QByteArrayList &globalAttributes();
// Its own attributes and the global ones, sorted, each once; the global
// ones alone for a name that is no element.
QByteArrayList attributesOf(QByteArrayView element);

// Void in the parser: the void elements of HTML5 and of the versions before it.
QByteArrayList voidElementNames();
// The end tag may be left out (the parser closes the element by what follows).
QByteArrayList optionalEndTagNames();
// Their content is text up to their own end tag, never markup.
QByteArrayList rawTextElementNames();

// The names older versions of HTML define and HTML5 dropped.
const char *obsoleteElementNames();
const char *obsoleteAttributeNames();

} // namespace document::html5
