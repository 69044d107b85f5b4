#include "platform/textfile.h"

#include "platform/fileerror.h"
#include "platform/textlines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString fullPath(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

[[noreturn]] void failOpen(const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath(path), reason));
}

[[noreturn]] void failCreate(const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath(path), reason));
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

void writeFileBytes(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failCreate(path, file.errorString());
    for (QByteArrayView part : parts) {
        if (file.write(part.data(), part.size()) != part.size())
            failCreate(path, file.errorString());
    }
    if (!file.commit())
        failCreate(path, file.errorString());
}

TextFileLines readTextFileLines(const QString &path)
{
    TextFileLines result;
    const QString text = codepage::decodeDetected(readFileBytes(path), &result.codePage);
    result.lines = textlines::split(text);
    return result;
}

void writeListFile(const QString &path, const QStringList &entries, codepage::CodePage page)
{
    writeFileBytes(path, {codepage::encode(textlines::joinCrLf(entries), page)});
}
