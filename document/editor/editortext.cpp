#include "document/editor/editortext.h"

#include <algorithm>
#include <cstring>

namespace document {

namespace editortext {

QString crLfText(QByteArrayView utf8)
{
    const QString text = QString::fromUtf8(utf8);
    const qsizetype breaks = text.count(u'\n');
    if (breaks == 0)
        return text;
    // One pass into a buffer of the final size: QString::replace moves the
    // rest of the text at every break, which takes seconds on a large one.
    QString out(text.size() + breaks, Qt::Uninitialized);
    const QChar *from = text.constData();
    const QChar *const end = from + text.size();
    QChar *to = out.data();
    while (from < end) {
        const QChar *stop = std::find(from, end, u'\n');
        to = std::copy(from, stop, to);
        if (stop == end)
            break;
        *to++ = u'\r';
        *to++ = u'\n';
        from = stop + 1;
    }
    return out;
}

QByteArray crLfBytes(QByteArrayView utf8)
{
    const qsizetype breaks = utf8.count('\n');
    QByteArray out(utf8.size() + breaks, Qt::Uninitialized);
    const char *from = utf8.data();
    const char *const end = from + utf8.size();
    char *to = out.data();
    while (from < end) {
        const char *stop = static_cast<const char *>(std::memchr(from, '\n', end - from));
        if (!stop)
            stop = end;
        to = std::copy(from, stop, to);
        if (stop == end)
            break;
        *to++ = '\r';
        *to++ = '\n';
        from = stop + 1;
    }
    return out;
}

QByteArray editorBytes(QStringView text)
{
    QByteArray out;
    EditorBytesWriter().append(text, out);
    return out;
}

void EditorBytesWriter::append(QStringView text, QByteArray &out)
{
    const qsizetype start = out.size();
    if (start == 0)
        out = text.toUtf8();
    else
        out += text.toUtf8();
    char *const base = out.data();
    qsizetype end = out.size();
    qsizetype read = start;
    if (afterCr_ && read < end && base[read] == '\n')
        ++read; // the LF of a CR LF split between pieces
    afterCr_ = false;
    // One pass over the bytes, in place: CR LF and a lone CR become LF.
    if (std::memchr(base + read, '\r', end - read) || read > start) {
        qsizetype write = start;
        for (; read < end; ++read) {
            if (base[read] != '\r') {
                base[write++] = base[read];
                continue;
            }
            base[write++] = '\n';
            if (read + 1 == end)
                afterCr_ = true;
            else if (base[read + 1] == '\n')
                ++read;
        }
        end = write;
    }
    out.truncate(end);
}

} // namespace editortext

} // namespace document
