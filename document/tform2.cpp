#include "document/tform2.h"

#include "document/editor.h"
#include "document/findbar.h"
#include "document/fontfallback.h"
#include "document/pagepreview.h"
#include "document/pagetext.h"
#include "document/previewloader.h"
#include "markup/tagmenu.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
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
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace platform;
using namespace markup;
using namespace transform;

namespace document {

TForm2::TForm2(const QString &name, Seams &seams, QWidget *parent) : QWidget(parent), seams_(seams)
{
    setObjectName(name);
    setFile({QStringLiteral("MDI")});
    setFont(installedFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tb1 = new QWidget;
    tb1->setObjectName(QStringLiteral("tb1"));
    tb2 = new QWidget;
    tb2->setObjectName(QStringLiteral("tb2"));
    PageControl1->addTab(tb1, QStringLiteral("Кодер"));
    PageControl1->addTab(tb2, QStringLiteral("Браузер"));

    Memo1 = new Editor(tb1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    auto *editorLayout = new QVBoxLayout(tb1);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addWidget(Memo1);
    auto *browserLayout = new QVBoxLayout(tb2);
    browserLayout->setContentsMargins(0, 0, 0, 0);

    pmtag = new QMenu(this);
    pmtag->setObjectName(QStringLiteral("pmtag"));
    Memo1->setContextMenu(pmtag);

    findBar = new FindBar(*Memo1, seams_, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1);
    layout->addWidget(findBar);
    PageControl1->setCurrentWidget(tb1);

    // The next and previous match, from the editor and from the bar alike.
    const std::pair<QKeySequence, void (FindBar::*)()> findKeys[] = {
        {QKeySequence(Qt::Key_F3), &FindBar::findNext},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::findPrevious},
    };
    for (const auto &[keys, go] : findKeys) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, findBar, go);
        addAction(action);
    }

    connect(Memo1, &Editor::changed, this, &TForm2::ShowCaretPosition);
    connect(Memo1, &Editor::mouseReleased, this, &TForm2::ShowCaretPosition);
    // Queued: the control tells of a move while it paints, no time for an error box.
    connect(Memo1, &Editor::caretMoved, this, &TForm2::ShowCaretPosition, Qt::QueuedConnection);
    connect(Memo1, &Editor::escapePressed, this, &TForm2::Memo1KeyDown);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm2::PageControl1Change);
    // A click on the code tab leaves the keyboard with the editor, as choosing
    // the tab by key does; queued, so it comes after the tab bar took the focus.
    connect(PageControl1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (PageControl1->widget(index) == tb1)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (PageControl1->currentWidget() == tb1)
                        Memo1->focusEditor();
                },
                Qt::QueuedConnection);
    });

    FormCreate();
}

TForm2::~TForm2() = default;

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
    DocumentState titled = state_;
    titled.caption = text(QString(), state_.caption);
    setFile(titled);
    for (QWidget *sheet : {tb1, tb2}) {
        const int index = PageControl1->indexOf(sheet);
        PageControl1->setTabText(index, text(sheet->objectName(), PageControl1->tabText(index)));
    }
    Memo1->setControlName(PageControl1->tabText(PageControl1->indexOf(tb1)));
}

void TForm2::setFile(const DocumentState &state)
{
    state_ = state;
    setWindowTitle(state_.caption);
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
                    pmtag->addSeparator();
                    continue;
                }
                QAction *action = pmtag->addAction(entry);
                connect(action, &QAction::triggered, this, [this, entry] { TagClick(entry); });
            }
        } catch (const FileError &e) {
            seams_.dialogs.error(e.message());
        }
    }
    Memo1->focusEditor();
}

void TForm2::TagClick(const QString &entry)
{
    Memo1->ReplaceSelection(markup::tagMenuText(entry, Memo1->selectedText()));
    Memo1->focusEditor();
}

void TForm2::PageControl1Change(int index)
{
    if (PageControl1->widget(index) == tb2)
        showPreview();
}

void TForm2::showPreview()
{
    if (!WebBrowser1 && !createPreview())
        return;
    // A document without a file stands in the person's own folder, where
    // its relative addresses then point.
    QString file = state_.pageFile();
    if (file.isEmpty())
        file = QFileInfo(userFile(QFileInfo(state_.caption).fileName())).absoluteFilePath();
    const PageText page = pageText(Memo1->textUtf8(), state_.format);
    WebBrowser1->showPage(page.bytes, file, page.encoding);
}

bool TForm2::createPreview()
{
    const LoadedPreviewModule loaded = loadPreviewModule(seams_.system.folders().modules);
    if (!loaded.module) {
        if (!previewMessage_) {
            previewMessage_ = new QLabel(tb2);
            previewMessage_->setAlignment(Qt::AlignCenter);
            previewMessage_->setWordWrap(true);
            previewMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
            tb2->layout()->addWidget(previewMessage_);
        }
        const Settings settings(seams_.system.folders());
        previewMessage_->setText(
            readMessage(settings, Message::NoBrowser).arg(QDir::toNativeSeparators(loaded.path), loaded.error));
        return false;
    }
    delete previewMessage_;
    previewMessage_ = nullptr;
    WebBrowser1 = loaded.module->createPreview(tb2);
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    tb2->layout()->addWidget(WebBrowser1->widget());
    return true;
}

void TForm2::ShowCaretPosition()
{
    const Settings settings(seams_.system.folders());
    const QString format = readMessage(settings, Message::Linecol);
    try {
        emit caretPositionShown(formatIntegers(format, {Memo1->caretLine(), Memo1->caretColumn()}));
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
    const bool asked = Memo1->isModified();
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
