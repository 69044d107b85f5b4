#pragma once
// The live preview of a document window: the editor tab split, the editor
// on the left and a pane for the page on the right. The page follows the
// text: once its changes pause for kPauseMs, pageDue() says it is time to
// show the text as it stands. While the pane cannot be seen (the browser
// tab is in front, the window is minimised) the page waits, and is due as
// soon as the pane shows again. While a page loads no other is due: the
// changes made meanwhile are due once it has ended, as one page. Splitting
// builds widgets only: the page and its browser engine come from whoever
// answers pageDue().

#include <QObject>
#include <QTimer>

class QSplitter;
class QWidget;

namespace document {

class Editor;

class LivePreview : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 300;
    static constexpr int kDefaultEditorShare = 500;

    // `left` is the editor, or the widget that holds it with what belongs
    // to it (the editor above the check's list), where the window built it,
    // in a layout or a splitter; split, `left` and the page's pane stand
    // there in its place.
    LivePreview(Editor &editor, QWidget &left, QObject *parent = nullptr);

    bool isOn() const { return on_; }
    // Splits the tab or gives the editor the whole of it again. Turned on,
    // the page is due at once.
    void setOn(bool on);
    // The editor's part of the width, in thousandths (1 to 999).
    int editorShare() const { return share_; }
    void setEditorShare(int thousandths);
    // Where the page goes; null until the tab was first split.
    QWidget *pane() const { return pane_; }
    // The page last due has ended loading (shown, failed or cut short), or
    // none could be started.
    void pageEnded();

signals:
    void pageDue();
    // The person moved the divider.
    void editorShareMoved(int thousandths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged();
    void due();

    Editor &editor_;
    QWidget &left_;
    QSplitter *splitter_ = nullptr;
    QWidget *pane_ = nullptr;
    QTimer pause_;
    int share_ = kDefaultEditorShare;
    bool on_ = false;
    bool waiting_ = false; // due while the pane could not be seen
    bool loading_ = false; // a page is due and has not ended
    bool pending_ = false; // due while a page was loading
};

} // namespace document
