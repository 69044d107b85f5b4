#include "document/livepreview.h"

#include "document/editor/editor.h"

#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace document {

namespace {

// Puts `widget` where `place` stands: in its parent's splitter or layout.
void takePlaceOf(QWidget &place, QWidget &widget)
{
    QWidget *holder = place.parentWidget();
    if (auto *splitter = qobject_cast<QSplitter *>(holder))
        splitter->replaceWidget(splitter->indexOf(&place), &widget);
    else
        delete holder->layout()->replaceWidget(&place, &widget);
}

} // namespace

LivePreview::LivePreview(Editor &editor, QWidget &left, QObject *parent) : QObject(parent), editor_(editor), left_(left)
{
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &LivePreview::due);
    connect(&editor_, &Editor::textChanged, this, &LivePreview::textChanged);
}

void LivePreview::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (on && !splitter_) {
        // The window's focus, whether or not the window is active now: moved
        // into the splitter, the editor would lose it.
        QWidget *focus = editor_.window()->focusWidget();
        const bool focused = focus && (focus == &editor_ || editor_.isAncestorOf(focus));
        splitter_ = new QSplitter(Qt::Horizontal);
        splitter_->setObjectName(QStringLiteral("LiveSplitter"));
        splitter_->setChildrenCollapsible(false);
        takePlaceOf(left_, *splitter_);
        splitter_->addWidget(&left_);
        pane_ = new QWidget;
        pane_->setObjectName(QStringLiteral("LivePage"));
        auto *layout = new QVBoxLayout(pane_);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter_->addWidget(pane_);
        // Both halves grow alike with the window.
        splitter_->setStretchFactor(0, 1);
        splitter_->setStretchFactor(1, 1);
        setEditorShare(share_);
        pane_->installEventFilter(this);
        connect(splitter_, &QSplitter::splitterMoved, this, [this] {
            const QList<int> sizes = splitter_->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            if (total <= 0)
                return;
            share_ = qBound(1, int(qint64(sizes.value(0)) * 1000 / total), 999);
            emit editorShareMoved(share_);
        });
        // Shown now, not when the layout gets round to it: a hidden editor
        // would not take the focus back.
        splitter_->show();
        if (focused)
            editor_.focusEditor();
    }
    // The keys the page had go back to the editor, not to a widget no longer there.
    QWidget *focus = editor_.window()->focusWidget();
    const bool pageFocused = !on && focus && pane_->isAncestorOf(focus);
    pane_->setVisible(on);
    if (pageFocused)
        editor_.focusEditor();
    pause_.stop();
    // Off, the page goes; on, a new one comes.
    waiting_ = loading_ = pending_ = false;
    if (on)
        QTimer::singleShot(0, this, [this] {
            if (on_)
                due();
        });
}

void LivePreview::setEditorShare(int thousandths)
{
    share_ = qBound(1, thousandths, 999);
    if (splitter_)
        splitter_->setSizes({share_, 1000 - share_});
}

void LivePreview::textChanged()
{
    if (on_)
        pause_.start(); // again from the start at every change
}

void LivePreview::due()
{
    // What was waiting for a pause is shown now as well.
    pause_.stop();
    if (!pane_->isVisible()) {
        waiting_ = true;
        return;
    }
    waiting_ = false;
    // A large page cut short at every pause would never be seen whole.
    if (loading_) {
        pending_ = true;
        return;
    }
    loading_ = true;
    emit pageDue();
}

void LivePreview::pageEnded()
{
    loading_ = false;
    if (!pending_)
        return;
    pending_ = false;
    // Not from within the engine's own report of the page's end; while the
    // typing goes on, at its next pause.
    QTimer::singleShot(0, this, [this] {
        if (on_ && !loading_ && !pause_.isActive())
            due();
    });
}

bool LivePreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pane_ && event->type() == QEvent::Show && waiting_ && !pause_.isActive())
        QTimer::singleShot(0, this, [this] {
            if (on_ && waiting_)
                due();
        });
    return false;
}

} // namespace document
