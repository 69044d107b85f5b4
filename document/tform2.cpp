#include "document/tform2.h"

#include "document/check/pagecheckpanel.h"
#include "document/editor/editor.h"
#include "document/editor/fontfallback.h"
#include "document/find/findbar.h"
#include "document/livepreview.h"
#include "document/pagepreview.h"
#include "document/pagetext.h"
#include "document/previewloader.h"
#include "document/tags/elementnearline.h"
#include "markup/tagmenu.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/filewriter.h"
#include "platform/integerformat.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QAction>
#include <QCloseEvent>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace platform;

namespace document {

namespace {

// Where a page would be: a text that says why there is none.
QLabel *messageLabel(QWidget &place)
{
    auto *label = new QLabel(&place);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place.layout()->addWidget(label);
    return label;
}

} // namespace

TForm2::TForm2(const QString &name, Seams &seams, QWidget *parent) : QWidget(parent), seams_(seams)
{
    setObjectName(name);
    setFont(installedFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif));

    pageControl1_ = new QTabWidget(this);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));
    tb1_ = new QWidget;
    tb1_->setObjectName(QStringLiteral("tb1"));
    tb2_ = new QWidget;
    tb2_->setObjectName(QStringLiteral("tb2"));
    pageControl1_->addTab(tb1_, QStringLiteral("Кодер"));
    pageControl1_->addTab(tb2_, QStringLiteral("Браузер"));

    // The editor and, under it once made, the list of the HTML check.
    editorPane_ = new QSplitter(Qt::Vertical, tb1_);
    editorPane_->setObjectName(QStringLiteral("editorPane"));
    editorPane_->setChildrenCollapsible(false);
    memo1_ = new Editor(editorPane_);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    editorPane_->addWidget(memo1_);
    editorPane_->setStretchFactor(0, 1);
    auto *editorLayout = new QVBoxLayout(tb1_);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addWidget(editorPane_);
    auto *browserLayout = new QVBoxLayout(tb2_);
    browserLayout->setContentsMargins(0, 0, 0, 0);

    pmtag_ = new QMenu(this);
    pmtag_->setObjectName(QStringLiteral("pmtag"));
    memo1_->setContextMenu(pmtag_);

    findBar_ = new FindBar(*memo1_, seams_, this);
    // Split, the check's list stays under the editor, in the editor's half.
    livePreview_ = new LivePreview(*memo1_, *editorPane_, tb1_);
    connect(livePreview_, &LivePreview::pageDue, this, &TForm2::showLivePage);
    scrollToCaret_ = new QAction(readMessage(Settings(seams_.system.folders()), Message::ScrollToCaret), this);
    scrollToCaret_->setObjectName(QStringLiteral("ScrollToCaret"));
    connect(scrollToCaret_, &QAction::triggered, this, &TForm2::scrollPageToCaret);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pageControl1_);
    layout->addWidget(findBar_);
    pageControl1_->setCurrentWidget(tb1_);

    // The next and previous match, from the editor and from the bar alike.
    const std::pair<QKeySequence, void (FindBar::*)()> findKeys[] = {
        {QKeySequence(Qt::Key_F3), &FindBar::findNext},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::findPrevious},
    };
    for (const auto &[keys, go] : findKeys) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, findBar_, go);
        addAction(action);
    }

    memo1_->setWorkLabel([this] { return readMessage(Settings(seams_.system.folders()), Message::Processing); });
    connect(memo1_, &Editor::changed, this, &TForm2::ShowCaretPosition);
    connect(memo1_, &Editor::mouseReleased, this, &TForm2::ShowCaretPosition);
    // Queued: the control tells of a move while it paints, no time for an error box.
    connect(memo1_, &Editor::caretMoved, this, &TForm2::ShowCaretPosition, Qt::QueuedConnection);
    connect(memo1_, &Editor::escapePressed, this, &TForm2::Memo1KeyDown);
    connect(pageControl1_, &QTabWidget::currentChanged, this, &TForm2::PageControl1Change);
    // A click on the code tab leaves the keyboard with the editor, as choosing
    // the tab by key does; queued, so it comes after the tab bar took the focus.
    connect(pageControl1_, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (pageControl1_->widget(index) == tb1_)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (pageControl1_->currentWidget() == tb1_)
                        memo1_->focusEditor();
                },
                Qt::QueuedConnection);
    });

    setFile(DocumentState(QStringLiteral("MDI")));
    FormCreate();
}

TForm2::~TForm2() = default;

PageCheckPanel *TForm2::htmlCheck()
{
    // Hidden until a check, it need not cost the window's first paint.
    if (!htmlCheck_) {
        htmlCheck_ = new PageCheckPanel(*memo1_, seams_, editorPane_);
        editorPane_->addWidget(htmlCheck_);
    }
    return htmlCheck_;
}

void TForm2::FormCreate()
{
    ChangeLang(QStringLiteral("MESSAGES2"));
}

void TForm2::ChangeLang(const QString &section)
{
    const Settings settings(seams_.system.folders());
    const QString form = objectName();
    // A later window (Form2_1, ...) without keys of its own takes the first
    // window's, so a language file need not list every possible window.
    const QString first = QStringLiteral("Form2");
    const auto text = [&](const QString &name, const QString &designed) {
        const QString fallback = form == first ? designed : settings.text(section, first + name, designed);
        return settings.text(section, form + name, fallback);
    };
    // The title alone: the file and the modified flag stay as they are.
    state_.caption = text(QString(), state_.caption);
    setWindowTitle(state_.caption);
    for (QWidget *sheet : {tb1_, tb2_}) {
        const int index = pageControl1_->indexOf(sheet);
        pageControl1_->setTabText(index, text(sheet->objectName(), pageControl1_->tabText(index)));
    }
    memo1_->setControlName(pageControl1_->tabText(pageControl1_->indexOf(tb1_)));
}

void TForm2::setFile(const DocumentState &state)
{
    state_ = state;
    memo1_->setModified(false);
    setWindowTitle(state_.caption);
    // The two tabs hold this document: named after it for assistive tools.
    pageControl1_->setAccessibleName(state_.caption);
}

QString TForm2::userFile(const QString &name) const
{
    return seams_.system.folders().user + name;
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm2::FormShow()
{
    const QString path = userFile(QStringLiteral("Lists/tags.lst"));
    if (existsAsNonFolder(path)) {
        try {
            QStringList entries = readTextFileLines(path).lines;
            QCollator collator;
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            std::stable_sort(entries.begin(), entries.end(),
                             [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
            for (const QString &entry : entries) {
                if (entry == QLatin1String("-")) {
                    pmtag_->addSeparator();
                    continue;
                }
                QAction *action = pmtag_->addAction(entry);
                connect(action, &QAction::triggered, this, [this, entry] { TagClick(entry); });
            }
        } catch (const FileError &e) {
            seams_.dialogs.error(e.message());
        }
    }
    memo1_->focusEditor();
}

void TForm2::TagClick(const QString &entry)
{
    memo1_->ReplaceSelection(markup::tagMenuText(entry, memo1_->selectedText()));
    memo1_->focusEditor();
}

void TForm2::PageControl1Change(int index)
{
    if (pageControl1_->widget(index) == tb2_)
        showPreview();
}

void TForm2::showPreview()
{
    if (!webBrowser1_ && !createPreview())
        return;
    const PageText page = pageText(memo1_->textUtf8(), state_.format);
    webBrowser1_->showPage(page.bytes, pageFile(), page.encoding);
}

QString TForm2::pageFile() const
{
    // A document without a file stands in the person's own folder, where
    // its relative addresses then point.
    const QString file = state_.pageFile();
    return file.isEmpty() ? QFileInfo(userFile(QFileInfo(state_.caption).fileName())).absoluteFilePath() : file;
}

void TForm2::setLivePreview(bool on)
{
    livePreview_->setOn(on);
    if (on)
        return;
    // A page no one sees keeps no browser process.
    if (livePage_)
        delete livePage_->widget();
    livePage_ = nullptr;
}

void TForm2::showLivePage()
{
    if (!livePage_) {
        livePage_ = createPageView(*livePreview_->pane(), liveMessage_);
        if (!livePage_) {
            livePreview_->pageEnded();
            return;
        }
        livePage_->widget()->setObjectName(QStringLiteral("LiveBrowser"));
        livePage_->addMenuAction(scrollToCaret_);
        livePage_->setReport([this](PageEnd end, const QString &reason) { livePageReported(end, reason); });
    }
    const PageText page = pageText(memo1_->textUtf8(), state_.format);
    // The same address again: the engine keeps the place the page is scrolled to.
    livePage_->showPage(page.bytes, pageFile(), page.encoding);
}

void TForm2::livePageReported(PageEnd end, const QString &reason)
{
    livePreview_->pageEnded();
    if (!livePage_ || end == PageEnd::CutShort)
        return;
    const bool shown = end == PageEnd::Shown;
    livePage_->widget()->setVisible(shown);
    if (shown) {
        if (liveMessage_)
            liveMessage_->hide();
        return;
    }
    if (!liveMessage_)
        liveMessage_ = messageLabel(*livePreview_->pane());
    const Settings settings(seams_.system.folders());
    liveMessage_->setText(readMessage(settings, Message::PageFailed).arg(reason));
    liveMessage_->show();
}

void TForm2::scrollPageToCaret()
{
    if (!livePage_)
        return;
    const std::optional<tags::SourceElement> element = tags::elementNearLine(memo1_->textUtf8(), memo1_->caretLine());
    if (element)
        livePage_->runScript(tags::scrollToElementScript(*element), [](const QString &) {});
}

bool TForm2::createPreview()
{
    webBrowser1_ = createPageView(*tb2_, previewMessage_);
    if (!webBrowser1_)
        return false;
    webBrowser1_->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    return true;
}

PagePreview *TForm2::createPageView(QWidget &place, QLabel *&message)
{
    const LoadedPreviewModule loaded = loadPreviewModule(seams_.system.folders().modules);
    if (!loaded.module) {
        if (!message)
            message = messageLabel(place);
        const Settings settings(seams_.system.folders());
        message->setText(
            readMessage(settings, Message::NoBrowser).arg(QDir::toNativeSeparators(loaded.path), loaded.error));
        message->show();
        return nullptr;
    }
    delete message;
    message = nullptr;
    PagePreview *view = loaded.module->createPreview(&place, pageCopyFolder());
    place.layout()->addWidget(view->widget());
    return view;
}

QString TForm2::pageCopyFolder() const
{
    const QString runtime = seams_.system.folders().runtime;
    if (runtime.isEmpty())
        return QString();
    const QString folder = runtime + QStringLiteral("preview/");
    return makePrivateFolder(folder) ? QString() : folder;
}

void TForm2::ShowCaretPosition()
{
    const Settings settings(seams_.system.folders());
    const QString format = readMessage(settings, Message::Linecol);
    try {
        emit caretPositionShown(formatIntegers(format, {memo1_->caretLine(), memo1_->caretColumn()}));
    } catch (const FormatError &e) {
        // Every caret move would fail alike: say so once for each format text.
        if (!badCaretFormats_.contains(format)) {
            badCaretFormats_.insert(format);
            seams_.dialogs.error(e.message());
        }
    }
}

QMdiSubWindow *TForm2::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void TForm2::Memo1KeyDown()
{
    // The sub-window asks this widget to close, so its question runs once.
    if (QMdiSubWindow *sub = subWindow())
        sub->close();
    else
        close();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    const bool asked = memo1_->isModified();
    if (asked) {
        const Settings settings(seams_.system.folders());
        if (!seams_.dialogs.confirm(readMessage(settings, Message::SaveFile))) {
            event->ignore();
            return;
        }
    }
    closing_ = true;
    event->accept();
    emit closed(asked);
}

} // namespace document
