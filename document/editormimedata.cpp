/*
 * Offers the editor's text as plain text under two type names, and calls the text function afresh
 * at each retrieval, so the text is produced when it is asked for.
 */
#include "document/editormimedata.h"

#include "document/editortext.h"

namespace document {

namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");

} // namespace

EditorMimeData::EditorMimeData(std::function<QByteArray()> text) : text_(std::move(text)) {}

QStringList EditorMimeData::formats() const
{
    return {kPlain, kPlainUtf8};
}

bool EditorMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == kPlain || mimeType == kPlainUtf8;
}

QVariant EditorMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (!hasFormat(mimeType))
        return QVariant();
    const QByteArray bytes = text_();
    // A request for bytes gets bytes; any other type gets a string.
    if (type.id() == QMetaType::QByteArray)
        return editortext::crLfBytes(bytes);
    return editortext::crLfText(bytes);
}

} // namespace document
