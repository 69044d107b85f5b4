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
// accessibility client is active, or once one has asked for an offset.

#include <QObject>

class QsciScintillaBase;

namespace document {

class EditorAccessibility : public QObject {
    Q_OBJECT
public:
    // A child of the control, living as long as it does.
    explicit EditorAccessibility(QsciScintillaBase *control);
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

private:
    void hold(bool on);
    void textModified(long position, int type, long length);
    void updated();
    void announcePendingInsert();
    QString announced(long from, long to);

    QsciScintillaBase *control_;
    bool holding_ = false;
    // An insert is announced once its text stands in the document.
    long insertAt_ = -1;
    long insertLength_ = 0;
    long insertOffset_ = 0;
    long caretOffset_ = -1;
    long selectionStart_ = -1;
    long selectionEnd_ = -1;
};

} // namespace document
