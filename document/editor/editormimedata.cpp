/*
 * Offers the editor's text under two plain text types and leaves every other type to the base
 * class. The listing, the test and the retrieval must agree on those two names, which are compared
 * exactly.
 */
#include "document/editor/editormimedata.h"

#include "document/editor/editortext.h"

namespace document {

namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");

} // namespace

// Only stores the function, which therefore has to stay callable for as long as this object lives.
EditorMimeData::EditorMimeData(std::function<QByteArray()> text, LineBreaks breaks)
    : text_(std::move(text)), breaks_(breaks)
{
}

QStringList EditorMimeData::formats() const
{
    return QStringList{kPlain, kPlainUtf8} + QMimeData::formats();
}

bool EditorMimeData::hasFormat(const QString &mimeType) const
{
    return mimeType == kPlain || mimeType == kPlainUtf8 || QMimeData::hasFormat(mimeType);
}

QVariant EditorMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType != kPlain && mimeType != kPlainUtf8)
        return QMimeData::retrieveData(mimeType, type);
    // Fetched anew at each request, so the answer follows whatever the function returns at that
    // moment.
    const QByteArray bytes = text_();
    if (breaks_ == LineBreaks::Lf)
        return type.id() == QMetaType::QByteArray ? QVariant(bytes) : QVariant(QString::fromUtf8(bytes));
    if (type.id() == QMetaType::QByteArray)
        return editortext::crLfBytes(bytes);
    return editortext::crLfText(bytes);
}

} // namespace document
