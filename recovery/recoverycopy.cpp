/*
 * Turns a recovery copy into bytes and back. recoveryHeader() and parseHeader() are the two halves
 * of one format, so a key or spelling changed in one must change in the other. A whole copy passes
 * through readRecoveryCopy(), decodeRecoveryCopy() and parseHeader(), and its text is accepted
 * only once both length and CRC-32 agree. readRecoveryHeader() stops at the length, so a copy it
 * accepts can still be refused when read whole.
 */
#include "recovery/recoverycopy.h"

#include "platform/filewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <zlib.h>

using namespace platform;
using namespace document;

namespace recovery {

namespace {

// The line break belongs to the match: a first line ending in "12" is refused, not taken for
// format 1.
constexpr QByteArrayView kMagic = "Quillstone recovery copy 1\n";
// Paths and captions are far shorter; a longer header is no copy of ours.
constexpr qsizetype kMaxHeader = 64 * 1024;

// The size_t variant of zlib's function takes the text in one call, with no 32-bit limit on its
// length.
quint32 crc32Of(QByteArrayView bytes)
{
    return quint32(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.data()), size_t(bytes.size())));
}

// Keeps a value on one line, so that neither a key line nor the header's closing empty line can be
// forged by a caption or path holding line breaks. Going byte by byte is sound because UTF-8 uses
// no ASCII byte inside a longer character.
QByteArray escaped(const QString &value)
{
    QByteArray out;
    for (const char c : value.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes escaped() in one pass from the left: C:\\new gives C:\new, since the second backslash is
// used up before the n is looked at. A lone backslash at the very end is kept.
QString unescaped(QByteArrayView value)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += value[i];
        }
    }
    return QString::fromUtf8(out);
}

// UTC with milliseconds, so that a file time read back still equals the one QFileInfo gives, even
// after a change of time zone. An invalid time becomes an empty value, which timeFrom() turns back
// into an invalid time.
QByteArray timeText(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs).toLatin1() : QByteArray();
}

QDateTime timeFrom(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

const char *lineBreakName(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Lf:
        return "LF";
    case LineBreak::Cr:
        return "CR";
    case LineBreak::CrLf:
        break;
    }
    return "CRLF";
}

// What the header promises about the text that follows it.
struct Header {
    RecoveryCopy copy;
    qsizetype size = 0; // bytes of the header, its empty line included
    qint64 textLength = 0;
    quint32 crc = 0;
};

// Checks the header alone; comparing length and CRC-32 with the text is left to the callers. A
// missing key reads as an empty string: that refuses the copy for length, crc32, codepage and
// linebreak, while the other fields fall back to a default. Of a repeated key the last one counts.
std::optional<Header> parseHeader(QByteArrayView bytes)
{
    if (!bytes.startsWith(kMagic))
        return std::nullopt;
    // The search starts at the first line's own break, so a header without keys is found too. The
    // first empty line ends the header; later ones belong to the text.
    const qsizetype end = bytes.indexOf("\n\n", kMagic.size() - 1);
    if (end < 0)
        return std::nullopt;
    QHash<QByteArray, QString> values;
    const QByteArray lines = bytes.sliced(kMagic.size(), end - kMagic.size() + 1).toByteArray();
    for (const QByteArray &line : lines.split('\n')) {
        // Split at the first equals sign only, so a path may contain more of them. The empty piece
        // after the last break has none and is skipped.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.first(equals), unescaped(QByteArrayView(line).sliced(equals + 1)));
    }

    Header header;
    header.size = end + 2;
    RecoveryCopy &copy = header.copy;
    bool lengthOk = false, crcOk = false, caretOk = true;
    header.textLength = values.value("length").toLongLong(&lengthOk);
    header.crc = values.value("crc32").toUInt(&crcOk, 16);
    const QString page = values.value("codepage");
    const QString lineBreak = values.value("linebreak");
    if (!lengthOk || header.textLength < 0 || !crcOk)
        return std::nullopt;
    if (page == QLatin1String("UTF-8"))
        copy.format.codePage = codepage::CodePage::Utf8;
    else if (page == QLatin1String("Windows-1251"))
        copy.format.codePage = codepage::CodePage::Windows1251;
    else
        return std::nullopt;
    if (lineBreak == QLatin1String("CRLF"))
        copy.format.lineBreak = LineBreak::CrLf;
    else if (lineBreak == QLatin1String("LF"))
        copy.format.lineBreak = LineBreak::Lf;
    else if (lineBreak == QLatin1String("CR"))
        copy.format.lineBreak = LineBreak::Cr;
    else
        return std::nullopt;

    copy.caption = values.value("caption");
    copy.documentPath = values.value("path");
    copy.file = values.value("file");
    copy.notLoaded = values.value("notloaded") == QLatin1String("1");
    const QStringList caret = values.value("caret").split(QLatin1Char(','));
    // A missing caret splits into one piece and leaves the defaults. With "12,x" the line was
    // already set to 12, so both numbers go back to 1 below.
    if (caret.size() == 2) {
        bool lineOk = false, columnOk = false;
        copy.caretLine = caret[0].toInt(&lineOk);
        copy.caretColumn = caret[1].toInt(&columnOk);
        caretOk = lineOk && columnOk;
    }
    if (!caretOk) {
        copy.caretLine = 1;
        copy.caretColumn = 1;
    }
    copy.modified = values.value("modified") == QLatin1String("1");
    copy.oneEmptyLine = values.value("emptyline") == QLatin1String("1");
    copy.changed = timeFrom(values.value("changed"));
    bool sizeOk = false;
    copy.fileSize = values.value("filesize").toLongLong(&sizeOk);
    if (!sizeOk)
        copy.fileSize = -1;
    copy.fileModified = timeFrom(values.value("filetime"));
    return header;
}

} // namespace

// A folder or a missing file counts as no file: size -1 and an invalid time.
void RecoveryCopy::noteFile()
{
    const QFileInfo info(file);
    fileSize = !file.isEmpty() && info.isFile() ? info.size() : -1;
    fileModified = fileSize >= 0 ? info.lastModified() : QDateTime();
}

// Compares size and time without reading the contents. A file that has since vanished or appeared
// counts as changed too, as one of the sizes is then -1.
bool RecoveryCopy::fileChangedSince() const
{
    if (file.isEmpty())
        return false;
    RecoveryCopy now;
    now.file = file;
    now.noteFile();
    return now.fileSize != fileSize || now.fileModified != fileModified;
}

QByteArray recoveryHeader(const RecoveryCopy &copy)
{
    QByteArray out = kMagic.toByteArray();
    // Writes the value as it is, so free text must go through escaped() first.
    const auto add = [&out](const char *key, const QByteArray &value) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    };
    add("caption", escaped(copy.caption));
    add("path", escaped(copy.documentPath));
    add("file", escaped(copy.file));
    add("notloaded", copy.notLoaded ? "1" : "0");
    add("codepage", copy.format.codePage == codepage::CodePage::Windows1251 ? "Windows-1251" : "UTF-8");
    add("linebreak", lineBreakName(copy.format.lineBreak));
    add("caret", QByteArray::number(copy.caretLine) + ',' + QByteArray::number(copy.caretColumn));
    add("modified", copy.modified ? "1" : "0");
    add("emptyline", copy.oneEmptyLine ? "1" : "0");
    add("changed", timeText(copy.changed));
    add("filesize", QByteArray::number(copy.fileSize));
    add("filetime", timeText(copy.fileModified));
    add("length", QByteArray::number(copy.text.size()));
    add("crc32", QByteArray::number(crc32Of(copy.text), 16));
    out += '\n';
    return out;
}

std::optional<RecoveryCopy> decodeRecoveryCopy(QByteArray bytes)
{
    std::optional<Header> header = parseHeader(bytes);
    // With a 300-byte header promising 1000 bytes of text, a file cut to 1200 bytes leaves 900 and
    // is refused before any checksum is computed.
    if (!header || bytes.size() - header->size != header->textLength)
        return std::nullopt;
    // The parsed header holds strings of its own, so cutting it off here leaves only the text,
    // ready for the checksum.
    bytes.remove(0, header->size);
    if (crc32Of(bytes) != header->crc)
        return std::nullopt;
    header->copy.text = std::move(bytes);
    return std::move(header->copy);
}

// Sets *textSize only on success; on nullopt the caller's value stays.
std::optional<RecoveryCopy> readRecoveryHeader(const QString &path, qint64 *textSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<Header> header = parseHeader(file.read(kMaxHeader));
    if (!header || file.size() - header->size != header->textLength)
        return std::nullopt;
    *textSize = header->textLength;
    return std::move(header->copy);
}

std::optional<RecoveryCopy> readRecoveryCopy(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns what it got before a failure, so only error() tells a partial read.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return decodeRecoveryCopy(std::move(bytes));
}

void writeRecoveryCopy(const QString &path, const RecoveryCopy &copy)
{
    FileWriter writer(path);
    writer.write(recoveryHeader(copy));
    writer.write(copy.text);
    writer.commit();
}

} // namespace recovery
