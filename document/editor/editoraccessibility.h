#pragma once
// The editor control's side of accessibility: character offsets as a screen
// reader counts them, and the notices it is sent of changes, caret moves and
// selections.
//
// An offset counts code points from the start of the text, line breaks
// included. Offsets and byte positions are converted through the control's
// index of the offset of every line, so a conversion costs a line lookup and
// a walk along one line, never a count from the start of the text. The index
// makes every change of the text a little dearer, so it is kept only while an
// accessibility client is active, or once one has asked for an offset; a
// load drops it, and it is built again once an offset beyond the first line
// is asked for. The first line and the count need none.
//
// A load is told as one change once it is over, by its length alone
// (atspitextchange.h), and the caret at its start: the text does not travel
// in events, and a client reads what it shows.

#include <QObject>
#include <optional>

namespace document {

class EditorView;

class EditorAccessibility : public QObject {
    Q_OBJECT
public:
    // A child of the control, living as long as it does.
    explicit EditorAccessibility(EditorView *control);
    ~EditorAccessibility() override;

    // The one belonging to a control, or null.
    static EditorAccessibility *of(const QObject *control);

    long offsetAt(long position);
    // The position of an offset brought into 0..characterCount().
    long positionAt(long offset);
    long characterCount();
    // The text between two positions, as a client is given it.
    QString text(long from, long to) const;

    // A client came or went (the last word of the platform's bridge).
    void clientActiveChanged(bool active);

    // The changes between these are told as one, at the end, by where they
    // are and how many characters went and came (a load, a long rewrite):
    // none of their text travels. A load gives the count of what came, in
    // code points with line breaks; otherwise it is counted.
    void oneChangeBegins(long position, bool load = false);
    void oneChangeEnded(std::optional<long> inserted = std::nullopt);

private:
    void hold(bool on);
    void textModified(long position, int type, long length);
    void updated();
    void announcePendingInsert();
    long codePoints(long from, long to) const;
    void settleOneChangeInsert();
    QString announced(long from, long to);

    EditorView *control_;
    bool holding_ = false;
    struct OneChange {
        bool loading = false;
        long offset = 0;
        long removed = 0;
        long inserted = 0;
        long insertAt = -1;
        long insertLength = 0;
    };
    std::optional<OneChange> oneChange_;
    // An insert is announced once its text stands in the document.
    long insertAt_ = -1;
    long insertLength_ = 0;
    long insertOffset_ = 0;
    long caretOffset_ = -1;
    long selectionStart_ = -1;
    long selectionEnd_ = -1;
};

} // namespace document
