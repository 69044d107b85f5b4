#pragma once
// When the editor control's text gets its colours. The control styles the
// text up to what it paints, in a bounded step, and the rest up to the end of
// the view in further steps while the program is idle. A view far beyond the
// styled text (a jump to the end of a large file) would still wait for one
// step of lexing before its first paint, so that paint takes the colours as
// they stand, and the control's steps start right after it: the text shows
// at once and its colours follow. Whatever reads colours styles up to where
// it reads.

#include <QObject>

class QsciScintillaBase;

namespace document {

class BackgroundStyling : public QObject {
public:
    // A child of the control, living as long as it does.
    explicit BackgroundStyling(QsciScintillaBase *control);

    // Styles the text up to the position now, from the line styling stopped in.
    void ensureStyled(long position);

    // While held (long work on the text), nothing is styled in idle time.
    void hold(bool held);

    // Around every paint of the control.
    void beforePaint();
    void afterPaint();

private:
    // A paint of one pixel that styles as the control does, which starts its
    // steps in idle time.
    void startSteps();

    QsciScintillaBase *control_;
    long styledBeforePaint_ = -1; // while a paint takes the colours as they stand
    long styledBeforeHold_ = -1;  // while held
    bool startPending_ = false;
    bool starting_ = false;
};

} // namespace document
