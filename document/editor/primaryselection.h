#pragma once
// The editor's X selection (PRIMARY), which another program pastes with the
// middle button. The control hands its whole selection over at every change,
// copied and converted, which on a large text holds up every selection
// change; here the selection is claimed without a copy and its text is read
// only when a program asks for it. The control's own claims (the mouse's
// selections) keep the copy it makes but skip the conversion.

#include <QByteArray>
#include <QObject>

class QMimeData;

namespace document {

class EditorView;

class PrimarySelection : public QObject {
    Q_OBJECT
public:
    // A child of the view, living as long as it does.
    explicit PrimarySelection(EditorView *view);

    // After a change of the selection made without the control's own claim:
    // the selection, if it holds characters, becomes the X selection.
    void claim();
    // What the control's own claim hands over: its copy of the selection.
    QMimeData *controlsClaim(const QByteArray &utf8, bool rectangular) const;

private:
    // The text offered: the selection as it stands, or once it is empty the
    // one claimed, as long as the text has not changed since.
    QByteArray offered() const;

    EditorView *view_;
    long claimedFrom_ = -1;
    long claimedTo_ = -1;
    quint64 changes_ = 0;
    quint64 changesAtClaim_ = 0;
};

} // namespace document
