#include "document/find/findbar.h"

#include "document/editor/editor.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/themeicon.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <tuple>

using namespace platform;
using namespace transform;

namespace document {

using namespace textsearch;

namespace {

// A slice of the search may hold the interface this long; a step reads this
// much of the text.
constexpr qint64 kSliceMilliseconds = 5;
constexpr qint64 kStepBytes = 256 * 1024;
// A longer selection is not taken as what to find.
constexpr qsizetype kLongestTakenSelection = 256;

} // namespace

// The editor's text as the search reads it.
class FindBar::EditorText : public TextSource {
public:
    explicit EditorText(const Editor &editor) : editor_(editor) {}
    qint64 size() const override { return editor_.byteLength(); }
    QByteArrayView range(qint64 from, qint64 length) const override { return editor_.textUtf8(from, length); }

private:
    const Editor &editor_;
};

FindBar::FindBar(Editor &editor, Seams &seams, QWidget *parent)
    : QWidget(parent), editor_(editor), seams_(seams), text_(std::make_unique<EditorText>(editor))
{
    setObjectName(QStringLiteral("findbar"));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("findfield"));
    field_->setMinimumWidth(100);
    field_->installEventFilter(this);
    auto button = [this](const char *name, const char *icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(themeIcon(QLatin1String(icon)));
        b->setAutoRaise(true);
        return b;
    };
    previous_ = button("findprevious", "go-up");
    next_ = button("findnext", "go-down");
    close_ = button("findclose", "window-close");
    auto box = [this](const char *name) {
        auto *b = new QCheckBox(this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QCheckBox::toggled, this, [this] { restart(Go::First); });
        // Whole labels: the field gives up its room first.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return b;
    };
    matchCase_ = box("findcase");
    wholeWords_ = box("findwords");
    regex_ = box("findregex");
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("findstatus"));
    // Room for most counts, so that the field does not move as they change.
    status_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000 / 0000")));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(field_, 1);
    layout->addWidget(previous_);
    layout->addWidget(next_);
    layout->addWidget(matchCase_);
    layout->addWidget(wholeWords_);
    layout->addWidget(regex_);
    layout->addWidget(status_);
    layout->addWidget(close_);

    slices_ = new QTimer(this);
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, &FindBar::runSlices);
    // A change of the text is taken up once it is over.
    changed_ = new QTimer(this);
    changed_->setSingleShot(true);
    changed_->setInterval(0);
    connect(changed_, &QTimer::timeout, this, [this] { restart(Go::Nowhere); });

    connect(field_, &QLineEdit::textChanged, this, [this] { restart(Go::First); });
    connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(next_, &QToolButton::clicked, this, &FindBar::findNext);
    connect(close_, &QToolButton::clicked, this, &FindBar::dismiss);
    connect(&editor_, &Editor::textChanged, this, &FindBar::textChanged);
    connect(&editor_, &Editor::viewChanged, this, [this] {
        showMarks();
        showStatus();
    });
    editor_.editorWidget()->installEventFilter(this);
    hide();
}

FindBar::~FindBar() = default;

void FindBar::applyTexts()
{
    const Settings settings(seams_.system.folders());
    const QString prompt = readMessage(settings, Message::FindPrompt);
    field_->setPlaceholderText(prompt);
    field_->setAccessibleName(prompt);
    // The field's own clear button, shown while it holds a text. Made once
    // the bar is first shown: the style's image of it reads the icon theme.
    field_->setClearButtonEnabled(true);
    for (QToolButton *clear : field_->findChildren<QToolButton *>()) {
        clear->setToolTip(readMessage(settings, Message::FindClear));
        clear->setAccessibleName(clear->toolTip());
    }
    // The hint tells the key too; the name says what the button is for.
    const std::tuple<QToolButton *, Message, Message> buttons[] = {
        {previous_, Message::FindPrevious, Message::FindPreviousName},
        {next_, Message::FindNext, Message::FindNextName},
        {close_, Message::FindClose, Message::FindCloseName}};
    for (const auto &[b, hint, name] : buttons) {
        b->setToolTip(readMessage(settings, hint));
        b->setAccessibleName(readMessage(settings, name));
    }
    matchCase_->setText(readMessage(settings, Message::FindCase));
    wholeWords_->setText(readMessage(settings, Message::FindWords));
    regex_->setText(readMessage(settings, Message::FindRegex));
    texts_ = {readMessage(settings, Message::FindPosition), readMessage(settings, Message::FindCount),
              readMessage(settings, Message::FindNone), readMessage(settings, Message::FindInvalid)};
}

void FindBar::open()
{
    applyTexts();
    anchor_ = editor_.selectionStartByte();
    const QString selected = editor_.selectedText();
    const bool oneLine = !selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r'));
    if (!selected.isEmpty() && oneLine && selected.size() <= kLongestTakenSelection) {
        const QSignalBlocker quiet(field_);
        field_->setText(regex_->isChecked() ? QRegularExpression::escape(selected) : selected);
    }
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    restart(Go::First);
}

void FindBar::dismiss()
{
    hide();
    slices_->stop();
    changed_->stop();
    scan_.reset();
    pattern_.reset();
    going_ = Go::Nowhere;
    marked_.clear();
    editor_.clearMarks();
    editor_.focusEditor();
}

void FindBar::findNext()
{
    go(Go::Next);
}

void FindBar::findPrevious()
{
    go(Go::Previous);
}

void FindBar::go(Go where)
{
    if (field_->text().isEmpty()) {
        open();
        return;
    }
    if (isHidden()) {
        applyTexts();
        show();
        anchor_ = editor_.selectionStartByte();
    }
    if (!scan_)
        restart(Go::Nowhere);
    going_ = where;
    goingFrom_ = where == Go::Next ? editor_.selectionEndByte() : editor_.selectionStartByte();
    settleGoing();
    showStatus();
}

QString FindBar::status() const
{
    return status_->text();
}

bool FindBar::isSearching() const
{
    return scan_ && !scan_->done();
}

void FindBar::restart(Go go)
{
    if (isHidden())
        return;
    changed_->stop();
    if (go == Go::Nowhere)
        anchor_ = editor_.selectionStartByte();
    going_ = go;
    goingFrom_ = anchor_;
    const Options options{field_->text(), matchCase_->isChecked(), wholeWords_->isChecked(), regex_->isChecked()};
    scan_.reset();
    pattern_ = std::make_unique<Pattern>(options);
    // From the top of the screen, so what is shown is marked first; from the
    // anchor when that lies above.
    const QList<QPair<qint64, qint64>> shown = editor_.visibleBytes();
    const qint64 origin = shown.isEmpty() ? anchor_ : qMin(anchor_, shown.first().first);
    scan_ = std::make_unique<Scan>(*pattern_, *text_, origin);
    slices_->start();
    // A small document is searched through at once.
    runSlices();
}

void FindBar::textChanged()
{
    if (!scan_)
        return;
    // The matches no longer fit the text; the marks move with it meanwhile,
    // and are all put anew once the text has been searched again.
    slices_->stop();
    scan_.reset();
    marked_.clear();
    going_ = Go::Nowhere;
    changed_->start();
}

void FindBar::runSlices()
{
    if (!scan_) {
        slices_->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    do
        scan_->step(kStepBytes);
    while (!scan_->done() && clock.elapsed() < kSliceMilliseconds);
    if (scan_->done())
        slices_->stop();
    settleGoing();
    showMarks();
    showStatus();
}

void FindBar::settleGoing()
{
    if (going_ == Go::Nowhere || !scan_)
        return;
    const Matches &matches = scan_->matches();
    const Matches::Lookup found = going_ == Go::Previous ? matches.last(goingFrom_) : matches.first(goingFrom_);
    if (found.state == Matches::State::NotYet)
        return;
    going_ = Go::Nowhere;
    if (found.state == Matches::State::Found) {
        anchor_ = found.match.start;
        editor_.selectBytes(found.match.start, found.match.end);
    }
}

void FindBar::showMarks()
{
    // Without a current search the marks stay and move with the text.
    if (!scan_)
        return;
    QList<Match> wanted;
    for (const auto &[from, to] : editor_.visibleBytes())
        wanted += scan_->matches().overlapping(from, to);
    if (wanted == marked_)
        return;
    editor_.clearMarks();
    for (const Match &m : wanted)
        editor_.addMark(m.start, m.end);
    marked_ = wanted;
}

void FindBar::showStatus()
{
    if (!pattern_ || !scan_)
        return;
    QString text;
    bool failed = false;
    if (!pattern_->isValid()) {
        text = texts_.invalid;
        failed = true;
    } else if (!pattern_->isEmpty()) {
        const Matches &matches = scan_->matches();
        const qint64 start = editor_.selectionStartByte(), end = editor_.selectionEndByte();
        const qsizetype index = end > start ? matches.indexOf(start) : -1;
        const bool onMatch = index >= 0 && matches.overlapping(start, end).value(0) == Match{start, end};
        if (matches.complete() && matches.count() == 0) {
            text = texts_.none;
            failed = true;
        } else if (onMatch && matches.complete()) {
            text = texts_.position.arg(index + 1).arg(matches.count());
        } else {
            text = texts_.count.arg(matches.count());
        }
        if (!matches.complete())
            text += QStringLiteral("…");
    }
    status_->setText(text);
    status_->setToolTip(pattern_->error());
    QPalette palette = field_->parentWidget()->palette();
    if (failed)
        palette.setColor(QPalette::Base, QColor(255, 214, 214));
    field_->setPalette(palette);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    // Esc belongs to the bar here; it never reaches the document window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            dismiss();
            return true;
        }
    }
    if (watched == editor_.editorWidget() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &FindBar::showMarks);
    return QWidget::eventFilter(watched, event);
}

} // namespace document
