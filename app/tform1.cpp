#include "app/tform1.h"

#include "app/applicationtitle.h"
#include "app/barvisibility.h"
#include "app/changedfiles.h"
#include "app/documentplacement.h"
#include "app/editoroptions.h"
#include "app/firstpaint.h"
#include "app/icons.h"
#include "app/lastsession.h"
#include "app/listboxes.h"
#include "app/recentmenu.h"
#include "app/startuptimeline.h"
#include "app/statusbar.h"
#include "app/statushints.h"
#include "app/statusrefresh.h"
#include "app/tray.h"
#include "app/windowmenu.h"
#include "app/windowplacement.h"
#include "document/editor/editor.h"
#include "document/editor/fontfallback.h"
#include "document/file/filecommands.h"
#include "document/livepreview.h"
#include "document/tform2.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "recovery/recoveryjournal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

using namespace platform;
using namespace document;
using namespace recovery;

namespace app {

namespace {

// In [VIEW]: the editor's part of a split window's width, in thousandths.
const QString kLiveShareKey = QStringLiteral("Livepreviewsplit");

} // namespace

TForm1::TForm1(Seams &seams, QWidget *parent) : QMainWindow(parent), seams_(seams)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(applicationTitle());
    setFont(installedFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif));
    // The View menu alone shows and hides the bars.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDockOptions(dockOptions() | QMainWindow::AnimatedDocks);

    journal_ = new RecoveryJournal(seams_, this);
    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(240, 251, 255));

    startuptimeline::mark("frame: journal, MDI area");
    buildForm(*this, parts_);
    startuptimeline::mark("frame: form built");
    windowMenu_ = new WindowMenu(*this, *parts_.menus.value(QStringLiteral("winsmm")));
    recentMenu_ = new RecentMenu(*this, *parts_.menus.value(QStringLiteral("recentm")), seams_.system);
    tray_ = new Tray(*this, *parts_.menus.value(QStringLiteral("traymenu")), this);
    bars_ = new BarVisibility(*this, parts_);
    options_ = new EditorOptions(this, parts_);
    lists_ = std::make_unique<ListBoxes>(parts_);
    new StatusHints(*parts_.StatusBar1, menuBar(), this);
    statusRefresh_ = std::make_unique<StatusRefresh>(*parts_.StatusBar2, *parts_.StatusBar1, seams_);
    new ChangedFiles(*this, seams_);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mdi_, 1);
    layout->addWidget(parts_.StatusBar2);
    layout->addWidget(parts_.StatusBar1);
    setCentralWidget(central);

    restoreWindowPlacement(*this, Settings(seams_.system.folders()));
    startuptimeline::mark("frame: parts");

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    // The window closes as it goes, and a box losing the focus then may
    // report a choice; no handler runs on a frame that is half gone.
    for (QObject *component : findChildren<QObject *>())
        disconnect(component, nullptr, this, nullptr);
}

// --- components ----------------------------------------------------------------

QAction *TForm1::action(const QString &name) const
{
    return parts_.actions.value(name);
}

QMenu *TForm1::popupMenu(const QString &name) const
{
    return parts_.menus.value(name);
}

QToolBar *TForm1::toolBar(int index) const
{
    return parts_.toolBars.value(index);
}

QComboBox *TForm1::comboBox(const QString &name) const
{
    return parts_.boxes.value(name);
}

QPushButton *TForm1::keycodeButton() const
{
    return parts_.keycodeb;
}

StatusBar *TForm1::statusBar1() const
{
    return parts_.StatusBar1;
}

StatusBar *TForm1::statusBar2() const
{
    return parts_.StatusBar2;
}

QTimer *TForm1::timer1() const
{
    return parts_.Timer1;
}

// --- lifecycle ---------------------------------------------------------------

void TForm1::FormCreate()
{
    try {
        QPalette tips = QToolTip::palette();
        tips.setColor(QPalette::ToolTipBase, Qt::white);
        QToolTip::setPalette(tips);

        ChangeLang(QStringLiteral("LANGUAGE"));
        startuptimeline::mark("FormCreate: language");
        bars_->readViewItems(Settings(seams_.system.folders()));
        options_->read(Settings(seams_.system.folders()));
        lists_->load(seams_.system.folders().user);
        startuptimeline::mark("FormCreate: settings and lists");
        FormResize();
        scanPlugins();
        startuptimeline::mark("FormCreate: plug-ins");
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
    // Always, so that a confirmed close writes back the flags config.ini gave.
    bars_->takeViewItems();
    bars_->apply();
}

void TForm1::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    if (!visible || formShown_)
        return;
    startuptimeline::mark("frame: mapping asked");
    // The window manager's answer comes back through the event loop, so New1
    // is in place before the frame's first paint all the same.
    showFirstDocument();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormResize();
    // Reading a file lets the event loop turn, which would paint a frame
    // already mapped before the file and the first paint's jobs are in
    // place: a file named at start is read here, before the mapping.
    if (!seams_.system.arguments().isEmpty())
        showFirstDocument();
}

void TForm1::showFirstDocument()
{
    if (formShown_)
        return;
    formShown_ = true;
    FormShow();
    // Once the frame stands on the screen with its first document loaded:
    // the palette first, as the recovery question may hold the loop.
    afterFirstPaint(*this, [this] {
        makePalette();
        openStartDocuments();
    });
}

void TForm1::FormShow()
{
    const QStringList args = seams_.system.arguments();
    // The last session's documents come instead of New1, after the first paint.
    reopenPending_ = args.isEmpty() && options_->isOn(kReopen);
    if (reopenPending_)
        return;
    NewExecute();
    startuptimeline::mark("FormShow: New1");
    if (args.isEmpty() || !existsAsNonFolder(args.first()))
        return;
    // Cancelled or refused, the window stays New1.
    if (TForm2 *document = ActiveDocument())
        if (loadInto(*document, args.first()))
            startFile_ = args.first();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose(event);
}

void TForm1::FormClose(QCloseEvent *event)
{
    const Settings settings(seams_.system.folders());
    if (!seams_.dialogs.confirm(readMessage(settings, Message::Closepr))) {
        event->ignore();
        return;
    }
    // The document windows go without their own question; their text stays
    // in the journal. Where it cannot, the person may keep the frame to save it.
    if (!writeRecoveryCopies()) {
        event->ignore();
        return;
    }
    try {
        bars_->write(settings);
        options_->write(settings);
        saveWindowPlacement(*this, settings);
        writeLastSession(settings);
        if (liveShareMoved_)
            settings.writeInteger(QStringLiteral("VIEW"), kLiveShareKey, liveShare_);
        lists_->save(seams_.system.folders().user);
    } catch (const FileError &) {
        // The program ends all the same; what was written stays written.
    }
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The window manager framing the shown window moves it without a resize,
    // and only then does the outer width hold the frame.
    FormResize();
}

void TForm1::FormResize()
{
    const int width = frameGeometry().width();
    parts_.StatusBar1->fitPanels(width);
    parts_.StatusBar2->fitPanels(width);
}

void TForm1::Timer1Timer()
{
    statusRefresh_->tick(ActiveDocument());
}

// --- View --------------------------------------------------------------------

bool TForm1::barShown(const QString &viewKey) const
{
    return bars_->shown(viewKey);
}

// clang-format off
void TForm1::panel1mClick(const QString &viewKey) { bars_->toggle(viewKey); }
void TForm1::panel2mClick(const QString &viewKey) { bars_->toggle(viewKey); }
void TForm1::panel3mClick(const QString &viewKey) { bars_->toggle(viewKey); }
void TForm1::mainpanelmClick(const QString &viewKey) { bars_->toggle(viewKey); }
void TForm1::status1mClick(const QString &viewKey) { bars_->toggle(viewKey); }
void TForm1::status2mClick(const QString &viewKey) { bars_->toggle(viewKey); }
// clang-format on

void TForm1::livepreviewmClick()
{
    applyLivePreview();
}

void TForm1::applyLivePreview()
{
    if (!framePainted_)
        return;
    const bool on = options_->isOn(kLivePreview);
    if (on && liveShare_ == 0) {
        const Settings settings(seams_.system.folders());
        liveShare_ = settings.integer(QStringLiteral("VIEW"), kLiveShareKey, LivePreview::kDefaultEditorShare);
    }
    for (TForm2 *document : documents()) {
        if (on && !document->livePreview()->isOn())
            document->livePreview()->setEditorShare(liveShare_);
        document->setLivePreview(on);
    }
}

// --- document windows ----------------------------------------------------------

TForm2 *TForm1::documentIn(const QMdiSubWindow *window)
{
    auto *document = window ? qobject_cast<TForm2 *>(window->widget()) : nullptr;
    return document && !document->isClosing() ? document : nullptr;
}

TForm2 *TForm1::ActiveDocument() const
{
    // The current sub-window stays while another program has the focus; the
    // active one would be none then.
    return documentIn(mdi_->currentSubWindow());
}

QList<TForm2 *> TForm1::documents() const
{
    QList<TForm2 *> list;
    for (QMdiSubWindow *sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (TForm2 *document = documentIn(sub))
            list.append(document);
    return list;
}

QString TForm1::uniqueWindowName() const
{
    QSet<QString> taken;
    for (TForm2 *document : mdi_->findChildren<TForm2 *>())
        taken.insert(document->objectName());
    if (!taken.contains(QStringLiteral("Form2")))
        return QStringLiteral("Form2");
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Form2_") + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

TForm2 *TForm1::addDocumentWindow(const QString &caption)
{
    auto *document = new TForm2(uniqueWindowName(), seams_);
    connect(document, &TForm2::caretPositionShown, this,
            [this](const QString &text) { parts_.StatusBar2->setPanelText(0, text); });
    const QMdiSubWindow *previous = documents().isEmpty() ? nullptr : mdi_->currentSubWindow();
    QMdiSubWindow *sub = mdi_->addSubWindow(document);
    // Its own: the application's image is set only after the first paint,
    // which a document window's title would not follow.
    sub->setWindowIcon(applicationIcon());
    // Ctrl+W is Save As; the window's own Close keeps Ctrl+F4 only.
    for (QAction *a : sub->systemMenu()->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    showNewDocument(*mdi_, *sub, previous);
    mdi_->setActiveSubWindow(sub);
    document->setFile(DocumentState(caption));
    journal_->watch(*document);
    connect(document->livePreview(), &LivePreview::editorShareMoved, this, [this](int share) {
        liveShare_ = share;
        liveShareMoved_ = true;
    });
    applyLivePreview();
    options_->applyTo(*document->memo1());
    return document;
}

bool TForm1::OpenDocument(const QString &title)
{
    TForm2 *document = addDocumentWindow(title);
    if (!existsAsNonFolder(title)) {
        // No file yet: one that appears before Save came from elsewhere.
        document->setFile(DocumentState::loaded(title, DocumentFormat(), FileStamp()));
        return true;
    }
    if (loadInto(*document, title))
        return true;
    // Cancelled or refused: the window stays empty and keeps its hands off the file.
    document->setFile(DocumentState::loadFailed(title));
    return false;
}

bool TForm1::loadInto(TForm2 &document, const QString &title)
{
    try {
        if (const std::optional<LoadedDocument> loaded = loadDocumentFile(*document.memo1(), title, this, seams_)) {
            // Only the file dialogs set DocumentPath; a file named at start-up
            // or opened gives the window its caption alone.
            document.setFile(DocumentState::loaded(title, loaded->format, loaded->stamp));
            return true;
        }
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
    return false;
}

void TForm1::NewExecute()
{
    // Numbered by the windows open now, not by those ever made: after a close
    // the next number can repeat a caption still open, as designed.
    OpenDocument(QStringLiteral("New") + QString::number(documents().size() + 1));
}

void TForm1::onActiveEditor(void (Editor::*operation)())
{
    if (TForm2 *document = ActiveDocument())
        (document->memo1()->*operation)();
}

void TForm1::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
}

} // namespace app
