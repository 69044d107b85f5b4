#include "platform/textfile.h"

#include "platform/fileerror.h"
#include "platform/textlines.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString fullPath(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

[[noreturn]] void failOpen(const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath(path), reason));
}

} // namespace

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpen(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failOpen(path, file.errorString());
    return bytes;
}

FileWriter::FileWriter(const QString &path)
    : path_(path), file_(path)
{
    if (!file_.open(QIODevice::WriteOnly))
        fail();
}

void FileWriter::write(QByteArrayView bytes)
{
    // One very large write measured several times slower than the same bytes
    // in pieces of this size.
    constexpr qsizetype piece = 1 << 20;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const qsizetype size = qMin(piece, bytes.size() - at);
        if (file_.write(bytes.data() + at, size) != size)
            fail();
    }
}

void FileWriter::commit()
{
    if (!file_.commit())
        fail();
}

void FileWriter::fail()
{
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath(path_), file_.errorString()));
}

void writeFileBytes(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    FileWriter file(path);
    for (QByteArrayView part : parts)
        file.write(part);
    file.commit();
}

TextFileLines readTextFileLines(const QString &path)
{
    TextFileLines result;
    QByteArray bytes = readFileBytes(path);
    // The first zero byte ends the text; what follows cannot change how the
    // text before it is read.
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    result.lines = textlines::split(codepage::decodeDetected(bytes, &result.codePage));
    return result;
}

codepage::CodePage writeListFile(const QString &path, const QStringList &entries, codepage::CodePage page)
{
    const QString text = textlines::joinCrLf(entries);
    bool lossless = true;
    QByteArray bytes = codepage::encode(text, page, &lossless);
    if (!lossless) {
        // An entry the code page cannot hold is kept whole in UTF-8.
        page = codepage::CodePage::Utf8;
        bytes = text.toUtf8();
    }
    writeFileBytes(path, {bytes});
    return page;
}
