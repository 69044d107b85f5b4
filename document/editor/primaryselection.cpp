/*
 * Claims the X selection for the editor and answers requests for its text. claim() notes the range
 * and the change counter, then publishes either bytes read at once or a callback to offered(),
 * which runs when the text is asked for. offered() prefers the live selection and falls back on
 * the noted range while the counter shows the text unchanged.
 */
#include "document/editor/primaryselection.h"

#include "document/editor/editormimedata.h"
#include "document/editor/editorview.h"
#include "document/editor/selectionmodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// A selection up to this size is copied at once, as the control does; a
// larger one is read when asked for.
constexpr long kCopiedAtOnce = 4 << 20;

// How the control marks a column selection for its own drops and pastes.
const QString kRectangular = QStringLiteral("text/x-qscintilla-rectangular");

} // namespace

PrimarySelection::PrimarySelection(EditorView *view) : QObject(view), view_(view)
{
    connect(view, &EditorView::textChanging, this, [this] { ++changes_; });
}

void PrimarySelection::claim()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !view_->hasSelectedCharacters())
        return;
    claimedFrom_ = view_->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    claimedTo_ = view_->SendScintilla(Sci::SCI_GETSELECTIONEND);
    changesAtClaim_ = changes_;
    const bool column = selectionmodes::isColumnSelection(*view_);
    EditorMimeData *mime = nullptr;
    // A column is read at once whatever its size, since two end positions alone cannot rebuild a
    // rectangle later.
    if (column || claimedTo_ - claimedFrom_ <= kCopiedAtOnce) {
        const QByteArray bytes = offered();
        mime = new EditorMimeData([bytes] { return bytes; }, EditorMimeData::LineBreaks::Lf);
    } else {
        // The clipboard owns the mime data and may outlive the view, so the callback holds a
        // guarded pointer and yields nothing once this object is gone.
        mime = new EditorMimeData(
            [self = QPointer<const PrimarySelection>(this)] { return self ? self->offered() : QByteArray(); },
            EditorMimeData::LineBreaks::Lf);
    }
    if (column)
        mime->setData(kRectangular, QByteArray());
    clipboard->setMimeData(mime, QClipboard::Selection);
}

QMimeData *PrimarySelection::controlsClaim(const QByteArray &utf8, bool rectangular) const
{
    auto *mime = new EditorMimeData([utf8] { return utf8; }, EditorMimeData::LineBreaks::Lf);
    if (rectangular)
        mime->setData(kRectangular, QByteArray());
    return mime;
}

QByteArray PrimarySelection::offered() const
{
    if (view_->hasSelectedCharacters())
        return view_->selectedBytes();
    if (changes_ != changesAtClaim_ || claimedTo_ > view_->SendScintilla(Sci::SCI_GETLENGTH))
        return QByteArray();
    return view_->copyOfRange(claimedFrom_, claimedTo_);
}

} // namespace document
