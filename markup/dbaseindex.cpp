#include "markup/dbaseindex.h"

#include "markup/binaryread.h"
#include "markup/tablefiles.h"

#include <cctype>

namespace markup {

using namespace binaryread;

namespace {

constexpr qint64 kPage = 512;
// .mdx: the tag table, and the offsets within a tag's header page.
constexpr qint64 kTagTable = 544;
constexpr qint64 kTagEntry = 32;
constexpr int kMaxTags = 47;
constexpr int kTagKeyFormat = 8;
constexpr int kTagExpression = 24;
constexpr int kTagExpressionLength = 220;
constexpr quint8 kDescending = 0x08;
constexpr quint8 kUniqueKeys = 0x40;
// .ndx
constexpr int kNdxUnique = 23;
constexpr int kNdxExpression = 24;
constexpr int kNdxExpressionLength = 488;

bool isFieldName(const QByteArray &name)
{
    if (name.isEmpty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

QByteArray expressionAt(const char *p, int room)
{
    return QByteArray(p, qstrnlen(p, room));
}

void readMdx(ByteSource &file, std::vector<DbaseIndexKey> &keys)
{
    const char *header = file.view(0, kTagTable);
    if (!header)
        return;
    const int tags = le16(header + 28);
    if (tags > kMaxTags)
        return;
    for (int i = 0; i < tags; ++i) {
        const char *entry = file.view(kTagTable + i * kTagEntry, kTagEntry);
        if (!entry)
            return;
        const qint64 page = le32(entry);
        const char *tag = file.view(page * kPage, kTagExpression + kTagExpressionLength);
        if (page == 0 || !tag)
            continue;
        DbaseIndexKey key;
        key.fields = keyExpressionFields(expressionAt(tag + kTagExpression, kTagExpressionLength));
        const quint8 format = u8(tag + kTagKeyFormat);
        key.descending = format & kDescending;
        key.unique = format & kUniqueKeys;
        if (!key.fields.isEmpty())
            keys.push_back(key);
    }
}

void readNdx(ByteSource &file, std::vector<DbaseIndexKey> &keys)
{
    const char *header = file.view(0, kNdxExpression + kNdxExpressionLength);
    if (!header)
        return;
    DbaseIndexKey key;
    key.fields = keyExpressionFields(expressionAt(header + kNdxExpression, kNdxExpressionLength));
    key.unique = u8(header + kNdxUnique) != 0;
    if (!key.fields.isEmpty())
        keys.push_back(key);
}

} // namespace

QStringList keyExpressionFields(const QByteArray &expression)
{
    QStringList fields;
    for (const QByteArray &part : expression.split('+')) {
        const QByteArray name = part.trimmed();
        if (!isFieldName(name))
            return {};
        fields.append(QString::fromLatin1(name));
    }
    return fields;
}

std::vector<DbaseIndexKey> dbaseIndexKeys(const TableFolder &folder, const QString &tableFile)
{
    std::vector<DbaseIndexKey> keys;
    const QString production = fileBeside(folder, tableFile, QStringLiteral(".mdx"));
    if (!production.isEmpty())
        if (std::unique_ptr<ByteSource> file = folder.open(production))
            readMdx(*file, keys);
    for (const QString &name : folder.fileNames())
        if (name.endsWith(QLatin1String(".ndx"), Qt::CaseInsensitive))
            if (std::unique_ptr<ByteSource> file = folder.open(name))
                readNdx(*file, keys);
    return keys;
}

} // namespace markup
