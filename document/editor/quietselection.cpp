#include "document/editor/quietselection.h"

#include "document/editor/editorview.h"
#include "document/editor/primaryselection.h"
#include "document/editor/selectionmodes.h"

#include <Qsci/qscicommandset.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// The plain caret move of a move that extends a plain selection; 0 for any
// other command.
int plainMove(int command)
{
    // clang-format off
    switch (command) {
    case Sci::SCI_LINEDOWNEXTEND: return Sci::SCI_LINEDOWN;
    case Sci::SCI_LINEUPEXTEND: return Sci::SCI_LINEUP;
    case Sci::SCI_CHARLEFTEXTEND: return Sci::SCI_CHARLEFT;
    case Sci::SCI_CHARRIGHTEXTEND: return Sci::SCI_CHARRIGHT;
    case Sci::SCI_WORDLEFTEXTEND: return Sci::SCI_WORDLEFT;
    case Sci::SCI_WORDRIGHTEXTEND: return Sci::SCI_WORDRIGHT;
    case Sci::SCI_WORDLEFTENDEXTEND: return Sci::SCI_WORDLEFTEND;
    case Sci::SCI_WORDRIGHTENDEXTEND: return Sci::SCI_WORDRIGHTEND;
    case Sci::SCI_WORDPARTLEFTEXTEND: return Sci::SCI_WORDPARTLEFT;
    case Sci::SCI_WORDPARTRIGHTEXTEND: return Sci::SCI_WORDPARTRIGHT;
    case Sci::SCI_HOMEEXTEND: return Sci::SCI_HOME;
    case Sci::SCI_VCHOMEEXTEND: return Sci::SCI_VCHOME;
    case Sci::SCI_LINEENDEXTEND: return Sci::SCI_LINEEND;
    case Sci::SCI_DOCUMENTSTARTEXTEND: return Sci::SCI_DOCUMENTSTART;
    case Sci::SCI_DOCUMENTENDEXTEND: return Sci::SCI_DOCUMENTEND;
    case Sci::SCI_PAGEUPEXTEND: return Sci::SCI_PAGEUP;
    case Sci::SCI_PAGEDOWNEXTEND: return Sci::SCI_PAGEDOWN;
    case Sci::SCI_PARADOWNEXTEND: return Sci::SCI_PARADOWN;
    case Sci::SCI_PARAUPEXTEND: return Sci::SCI_PARAUP;
    default: return 0;
    }
    // clang-format on
}

} // namespace

QuietSelection::QuietSelection(EditorView &view, PrimarySelection &primary) : view_(view), primary_(primary) {}

bool QuietSelection::plainSelection() const
{
    return view_.selectionMode() == SelectionMode::Stream
           && view_.SendScintilla(Sci::SCI_GETSELECTIONMODE) == Sci::SC_SEL_STREAM
           && view_.SendScintilla(Sci::SCI_GETSELECTIONS) == 1 && !selectionmodes::isColumnSelection(view_);
}

void QuietSelection::onTheCaret(const std::function<void()> &change)
{
    const long anchor = view_.SendScintilla(Sci::SCI_GETSELECTIONNANCHOR, 0UL);
    const long anchorVirt = view_.SendScintilla(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, 0UL);
    // With the anchor at the caret the control claims what the change adds
    // at most, not the whole selection.
    view_.SendScintilla(Sci::SCI_SETSELECTIONNANCHOR, 0UL, view_.SendScintilla(Sci::SCI_GETSELECTIONNCARET, 0UL));
    view_.SendScintilla(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL,
                        view_.SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL));
    change();
    if (!plainSelection())
        return; // the change made a column of it
    view_.SendScintilla(Sci::SCI_SETSELECTIONNANCHOR, 0UL, anchor);
    view_.SendScintilla(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, anchorVirt);
    primary_.claim();
}

bool QuietSelection::key(QKeyEvent *e)
{
    if (!plainSelection())
        return false;
    const int combination =
        e->key() | int(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const QsciCommand *command = view_.standardCommands()->boundTo(combination);
    const int move = command ? plainMove(command->command()) : 0;
    if (move == 0)
        return false;
    onTheCaret([&] { view_.SendScintilla(static_cast<unsigned int>(move)); });
    e->accept();
    return true;
}

bool QuietSelection::mouse(QMouseEvent *e, const std::function<bool(QEvent *)> &pass, bool &handled)
{
    const QEvent::Type type = e->type();
    if (type == QEvent::MouseButtonDblClick || !plainSelection()) {
        dragging_ = false; // words and lines, or a column: the control's own
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        if (e->button() != Qt::LeftButton || (e->modifiers() & ~Qt::ShiftModifier))
            return false;
        if (e->modifiers() != Qt::ShiftModifier) {
            // A press inside the selection may begin dragging the text
            // away: the control's own.
            const long start = view_.SendScintilla(Sci::SCI_GETSELECTIONSTART);
            const long end = view_.SendScintilla(Sci::SCI_GETSELECTIONEND);
            const long at = view_.SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                                static_cast<unsigned long>(e->position().x()), long(e->position().y()));
            dragging_ = start == end || at < start || at > end;
            return false;
        }
        // Shift and a click: a plain click on the caret alone (the selection
        // then empty, so never the start of dragging the text away), which
        // a drag from here goes on extending.
        dragging_ = true;
        QMouseEvent plain(type, e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                          Qt::NoModifier, e->pointingDevice());
        onTheCaret([&] { handled = pass(&plain); });
        e->setAccepted(plain.isAccepted());
        return true;
    }
    const bool move = type == QEvent::MouseMove && (e->buttons() & Qt::LeftButton);
    const bool release = type == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton;
    if (!dragging_ || (!move && !release))
        return false;
    if (release)
        dragging_ = false;
    onTheCaret([&] { handled = pass(e); });
    return true;
}

} // namespace document
