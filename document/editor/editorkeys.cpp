/*
 * Sets up the editor's keyboard in two layers and supplies the column rules for Tab and Backspace.
 * Keys that match a command of the control go into its own key map, while the others become
 * actions on the view that run a function inside an EditStep. The two typing rules work on display
 * columns, in which a tab counts for its full width, and look upwards from the caret's line for a
 * line to align with. They return true once they have changed the text, and false before touching
 * it.
 */
#include "document/editor/editorkeys.h"

#include "document/editor/editorview.h"
#include "document/editor/editstep.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>

#include <array>
#include <functional>
#include <memory>

namespace document {

using Sci = QsciScintillaBase;

namespace {

using Command = QsciCommand::Command;

// Keys with no command of the control: actions that fire only while the
// editor has the focus. The control leaves such keys to the shortcut map.
void addLocal(EditorView &view, const QKeySequence &keys, const std::function<void()> &run)
{
    // The view owns the action, so both end together and the captured reference stays valid for as
    // long as the action can fire.
    auto *action = new QAction(&view);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    view.addAction(action);
    QObject::connect(action, &QAction::triggered, &view, [&view, run] {
        // The step is a local object, so it spans the whole of the function called after it and
        // closes when that returns.
        EditStep step(view, EditStep::Undo::AsTheControlRecords);
        run();
    });
}

QKeySequence keys(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeySequence(QKeyCombination(modifiers, key));
}

void caretToPageEdge(EditorView &view, bool bottom, bool extend)
{
    long visible = view.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    // The lower bound of 0 keeps a view too small to show a line from moving above its first line.
    if (bottom)
        visible += qMax(0L, view.SendScintilla(Sci::SCI_LINESONSCREEN) - 1);
    const int line = int(view.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, visible));
    view.placeCaret(line, view.caretColumnIndex(), extend);
}

void indentSelectedLines(EditorView &view, bool indent)
{
    const long start = view.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long end = view.SendScintilla(Sci::SCI_GETSELECTIONEND);
    const int first = int(view.SendScintilla(Sci::SCI_LINEFROMPOSITION, start));
    int last = int(view.SendScintilla(Sci::SCI_LINEFROMPOSITION, end));
    // The test for more than one line keeps an empty selection at a line start from losing its
    // only line.
    if (last > first && view.SendScintilla(Sci::SCI_POSITIONFROMLINE, last) == end)
        --last; // a selection ending at a line start leaves that line alone
    EditStep step(view);
    for (int line = first; line <= last; ++line) {
        if (indent)
            view.indent(line);
        else
            view.unindent(line);
    }
}

// Clearing has to come first: the command set and the control start with default keys, and any
// left in place would work beside the ones bound here. For the same reason the key assigned
// directly at the end must follow the clearing of the control's map.
void bindCommands(EditorView &view)
{
    QsciCommandSet *commands = view.standardCommands();
    commands->clearKeys();
    commands->clearAlternateKeys();
    view.SendScintilla(Sci::SCI_CLEARALLCMDKEYS);
    // An alternate of 0 means no second key. The command must be one that the set knows, as the
    // result of the lookup is used at once.
    auto bind = [commands](Command command, int key, int alternate = 0) {
        QsciCommand *c = commands->find(command);
        c->setKey(key);
        c->setAlternateKey(alternate);
    };
    const int shift = Qt::SHIFT, ctrl = Qt::CTRL, alt = Qt::ALT;
    using C = QsciCommand;

    bind(C::LineUp, Qt::Key_Up);
    bind(C::LineUpExtend, Qt::Key_Up | shift);
    bind(C::LineScrollUp, Qt::Key_Up | ctrl);
    bind(C::LineDown, Qt::Key_Down);
    bind(C::LineDownExtend, Qt::Key_Down | shift);
    bind(C::LineScrollDown, Qt::Key_Down | ctrl);
    bind(C::CharLeft, Qt::Key_Left);
    bind(C::CharLeftExtend, Qt::Key_Left | shift);
    bind(C::WordLeft, Qt::Key_Left | ctrl);
    bind(C::WordLeftExtend, Qt::Key_Left | ctrl | shift);
    bind(C::CharRight, Qt::Key_Right);
    bind(C::CharRightExtend, Qt::Key_Right | shift);
    bind(C::WordRight, Qt::Key_Right | ctrl);
    bind(C::WordRightExtend, Qt::Key_Right | ctrl | shift);
    bind(C::PageDown, Qt::Key_PageDown);
    bind(C::PageDownExtend, Qt::Key_PageDown | shift);
    bind(C::PageUp, Qt::Key_PageUp);
    bind(C::PageUpExtend, Qt::Key_PageUp | shift);
    bind(C::Home, Qt::Key_Home); // column 1, not the first non-blank
    bind(C::HomeExtend, Qt::Key_Home | shift);
    bind(C::DocumentStart, Qt::Key_Home | ctrl);
    bind(C::DocumentStartExtend, Qt::Key_Home | ctrl | shift);
    bind(C::LineEnd, Qt::Key_End);
    bind(C::LineEndExtend, Qt::Key_End | shift);
    bind(C::DocumentEnd, Qt::Key_End | ctrl);
    bind(C::DocumentEndExtend, Qt::Key_End | ctrl | shift);

    bind(C::EditToggleOvertype, Qt::Key_Insert);
    bind(C::Delete, Qt::Key_Delete);
    bind(C::DeleteBack, Qt::Key_Backspace, Qt::Key_Backspace | shift);
    bind(C::DeleteWordLeft, Qt::Key_Backspace | ctrl);
    bind(C::Undo, Qt::Key_Backspace | alt);
    bind(C::Redo, Qt::Key_Backspace | alt | shift, Qt::Key_Z | ctrl | shift);
    bind(C::Newline, Qt::Key_Return, Qt::Key_Return | shift);
    bind(C::Tab, Qt::Key_Tab);
    bind(C::Backtab, Qt::Key_Tab | shift);
    bind(C::DeleteLineRight, Qt::Key_Y | ctrl | shift);
    bind(C::Cancel, Qt::Key_Escape);
    // A command holds two keys; the third line-break key goes straight into
    // the control's map.
    view.SendScintilla(Sci::SCI_ASSIGNCMDKEY, static_cast<unsigned long>('M' + (Sci::SCMOD_CTRL << 16)),
                       long(Sci::SCI_NEWLINE));
}

void bindLocalKeys(EditorView &view)
{
    addLocal(view, keys(Qt::ControlModifier, Qt::Key_Insert), [&view] { emit view.copyAsked(); });
    addLocal(view, keys(Qt::ShiftModifier, Qt::Key_Insert), [&view] { view.pasteClipboard(); });

    // Bookmarks 0..9: set (again on its line: remove) and jump, column kept.
    auto columns = std::make_shared<std::array<int, 10>>();
    // Bookmark n is marker n of the control, and its bit in a marker mask is 1 shifted left by n,
    // so bookmark 3 is tested with 8. The column array is shared by all twenty actions and lives
    // as long as one of them holds it.
    for (int n = 0; n < 10; ++n) {
        const auto digit = Qt::Key(Qt::Key_0 + n);
        addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, digit), [&view, n, columns] {
            const int line = view.caretLineIndex();
            // Has to be read before the markers are deleted, or pressing the keys again on the
            // same line would set the bookmark anew instead of removing it.
            const bool here = view.markersAtLine(line) & (1u << n);
            // Deleting everywhere first keeps each bookmark on one line at most.
            view.markerDeleteAll(n);
            if (!here) {
                view.markerAdd(line, n);
                (*columns)[n] = view.caretColumnIndex();
            }
        });
        addLocal(view, keys(Qt::ControlModifier, digit), [&view, n, columns] {
            // Searching from the first line finds the bookmark wherever it is; a negative result
            // means it is not set, and the caret stays put. The marker moves with its line as text
            // is edited, but the column stays the one stored when it was set.
            const int line = view.markerFindNext(0, 1u << n);
            if (line >= 0)
                view.placeCaret(line, (*columns)[n]);
        });
    }

    // The modes change what Shift and the caret keys select; the control's
    // own selection modes would make the plain caret keys select instead.
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N), [&view] {
        view.setSelectionMode(SelectionMode::Stream);
        view.SendScintilla(Sci::SCI_CANCEL);
    });
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C),
             [&view] { view.setSelectionMode(SelectionMode::Column); });
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L),
             [&view] { view.setSelectionMode(SelectionMode::Lines); });
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B), [&view] { view.moveToMatchingBrace(); });

    addLocal(view, keys(Qt::ControlModifier, Qt::Key_PageUp), [&view] { caretToPageEdge(view, false, false); });
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_PageUp),
             [&view] { caretToPageEdge(view, false, true); });
    addLocal(view, keys(Qt::ControlModifier, Qt::Key_PageDown), [&view] { caretToPageEdge(view, true, false); });
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_PageDown),
             [&view] { caretToPageEdge(view, true, true); });

    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_I),
             [&view] { indentSelectedLines(view, true); });
    addLocal(view, keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_U),
             [&view] { indentSelectedLines(view, false); });
}

// Only space and tab count, so line breaks and the bytes of other characters end a run of blanks.
bool isBlank(int ch)
{
    return ch == ' ' || ch == '\t';
}

} // namespace

// Run once for each view: a second run would add every local action again, and Qt does not trigger
// a shortcut that two actions share in the same context.
void installKeyMap(EditorView &view)
{
    bindCommands(view);
    bindLocalKeys(view);
}

bool smartTab(EditorView &view)
{
    if (!view.SendScintilla(Sci::SCI_GETSELECTIONEMPTY))
        return false; // the control's Tab replaces or indents a selection
    const int line = view.caretLineIndex();
    // Virtual space counts too, so a caret standing beyond the end of its line is measured from
    // where it is seen.
    const long column =
        view.SendScintilla(Sci::SCI_GETCOLUMN, view.SendScintilla(Sci::SCI_GETCURRENTPOS)) + view.caretVirtualSpace();
    long target = -1;
    for (int above = line - 1; above >= 0; --above) {
        const long end = view.SendScintilla(Sci::SCI_GETLINEENDPOSITION, above);
        // Lines that end at or before the caret's column have nothing to align with. The first one
        // that reaches further decides alone, even if no word starts there past the caret.
        if (view.SendScintilla(Sci::SCI_GETCOLUMN, end) <= column)
            continue;
        bool blankSeen = false;
        // A word start is a non-blank after a blank met in this scan. Under "int  total = 0;" a
        // caret at column 2 goes to 5, adding three spaces. At column 5 the scan begins on the
        // word itself, so it goes on to the equals sign at 11.
        for (long pos = view.SendScintilla(Sci::SCI_FINDCOLUMN, above, column); pos < end;
             pos = view.SendScintilla(Sci::SCI_POSITIONAFTER, pos)) {
            if (isBlank(int(view.SendScintilla(Sci::SCI_GETCHARAT, pos)))) {
                blankSeen = true;
            } else if (blankSeen) {
                const long at = view.SendScintilla(Sci::SCI_GETCOLUMN, pos);
                if (at > column) {
                    target = at;
                    break;
                }
            }
        }
        break;
    }
    const long tabWidth = view.tabWidth();
    if (target < 0)
        target = (column / tabWidth + 1) * tabWidth;
    view.replaceSelectionUtf8(QByteArray(int(target - column), ' '));
    return true;
}

bool smartBackspace(EditorView &view)
{
    if (!view.SendScintilla(Sci::SCI_GETSELECTIONEMPTY) || view.caretVirtualSpace() > 0)
        return false;
    const long pos = view.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const int line = view.caretLineIndex();
    const long start = view.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    if (pos == start)
        return false;
    // One non-blank before the caret makes this an ordinary Backspace. What follows the caret does
    // not matter.
    for (long p = start; p < pos; ++p)
        if (!isBlank(int(view.SendScintilla(Sci::SCI_GETCHARAT, p))))
            return false;
    const long column = view.SendScintilla(Sci::SCI_GETCOLUMN, pos);
    long target = 0;
    // With the caret at column 8 and lines above indented by 8 and then 4, the first is passed
    // over and the target is 4. If no line is indented less, the target stays at column 0.
    for (int above = line - 1; above >= 0; --above) {
        if (view.SendScintilla(Sci::SCI_GETLINEINDENTPOSITION, above)
            == view.SendScintilla(Sci::SCI_GETLINEENDPOSITION, above))
            continue; // blank lines set no level
        const long indentation = view.SendScintilla(Sci::SCI_GETLINEINDENTATION, above);
        if (indentation < column) {
            target = indentation;
            break;
        }
    }
    // The target is below the caret's column, so the range runs forward from there to the caret.
    const long from = view.SendScintilla(Sci::SCI_FINDCOLUMN, long(line), target);
    view.SendScintilla(Sci::SCI_DELETERANGE, from, pos - from);
    return true;
}

} // namespace document
