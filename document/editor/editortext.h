#pragma once
// The line breaks at the editor's boundary: inside, every line ends with LF;
// the text the rest of the program sees has CR LF between lines, and text
// handed in may break its lines with CR LF, a lone CR or a lone LF.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace document {

namespace editortext {

// The editor's bytes (UTF-8, LF) with CR LF between lines, as a string or
// as UTF-8 bytes.
QString crLfText(QByteArrayView utf8);
QByteArray crLfBytes(QByteArrayView utf8);

// A text handed in, as the editor holds it: UTF-8, every break an LF.
QByteArray editorBytes(QStringView text);

// The same for a text handed in pieces, in order: a CR that ends one piece
// and an LF that begins the next are one break.
class EditorBytesWriter {
public:
    void append(QStringView text, QByteArray &out);

private:
    bool afterCr_ = false;
};

} // namespace editortext

} // namespace document
