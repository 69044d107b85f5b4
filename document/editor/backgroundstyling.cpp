#include "document/editor/backgroundstyling.h"

#include <Qsci/qsciscintillabase.h>

#include <QTimer>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// A paint may style this many lines itself (a few milliseconds): a page
// scrolled onto styled text keeps its colours from the first paint.
constexpr long kNearLines = 200;

} // namespace

BackgroundStyling::BackgroundStyling(QsciScintillaBase *control) : QObject(control), control_(control)
{
    control_->SendScintilla(Sci::SCI_SETIDLESTYLING, Sci::SC_IDLESTYLING_TOVISIBLE);
}

void BackgroundStyling::hold(bool held)
{
    if (held == (styledBeforeHold_ >= 0))
        return;
    if (held) {
        // The control's steps stop once they find nothing left to style;
        // the changes meanwhile bring the styled end back down where they are.
        styledBeforeHold_ = control_->SendScintilla(Sci::SCI_GETENDSTYLED);
        control_->SendScintilla(Sci::SCI_STARTSTYLING, control_->SendScintilla(Sci::SCI_GETLENGTH));
    } else {
        control_->SendScintilla(Sci::SCI_STARTSTYLING,
                                qMin(styledBeforeHold_, long(control_->SendScintilla(Sci::SCI_GETENDSTYLED))));
        styledBeforeHold_ = -1;
    }
}

void BackgroundStyling::ensureStyled(long position)
{
    const long styled = control_->SendScintilla(Sci::SCI_GETENDSTYLED);
    if (position <= styled)
        return;
    const long from =
        control_->SendScintilla(Sci::SCI_POSITIONFROMLINE, control_->SendScintilla(Sci::SCI_LINEFROMPOSITION, styled));
    control_->SendScintilla(Sci::SCI_COLOURISE, from, position);
}

void BackgroundStyling::beforePaint()
{
    if (starting_)
        return;
    const long styled = control_->SendScintilla(Sci::SCI_GETENDSTYLED);
    const long firstLine =
        control_->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, control_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    if (firstLine - control_->SendScintilla(Sci::SCI_LINEFROMPOSITION, styled) <= kNearLines)
        return;
    styledBeforePaint_ = styled;
    // The paint finds nothing left to style.
    control_->SendScintilla(Sci::SCI_STARTSTYLING, control_->SendScintilla(Sci::SCI_GETLENGTH));
}

void BackgroundStyling::afterPaint()
{
    if (styledBeforePaint_ < 0)
        return;
    control_->SendScintilla(Sci::SCI_STARTSTYLING, styledBeforePaint_);
    styledBeforePaint_ = -1;
    if (!startPending_) {
        startPending_ = true;
        QTimer::singleShot(0, this, &BackgroundStyling::startSteps);
    }
}

void BackgroundStyling::startSteps()
{
    startPending_ = false;
    starting_ = true;
    control_->viewport()->repaint(0, 0, 1, 1);
    starting_ = false;
}

} // namespace document
