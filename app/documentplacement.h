#pragma once

// How a new document window first shows: maximised when the window before it
// is, or when it is the only one; otherwise at two thirds of the document
// area, cascaded one title bar from the window before it, back in the corner
// where it would reach out of the area.

class QMdiArea;
class QMdiSubWindow;

namespace app {

// `previous` is the window that was current, or null when none was open.
void showNewDocument(QMdiArea &area, QMdiSubWindow &window, const QMdiSubWindow *previous);

} // namespace app
