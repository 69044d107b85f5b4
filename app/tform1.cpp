#include "app/tform1.h"

#include "app/applicationtitle.h"
#include "app/boxpopupwidth.h"
#include "app/colorbox.h"
#include "app/commandbuttonaccessible.h"
#include "app/documentplacement.h"
#include "app/icons.h"
#include "app/statusbar.h"
#include "app/statushints.h"
#include "app/statusrefresh.h"
#include "app/toolbarbox.h"
#include "app/tray.h"
#include "app/windowmenu.h"
#include "app/windowplacement.h"
#include "document/editor.h"
#include "document/filecommands.h"
#include "document/fontfallback.h"
#include "document/recoveryjournal.h"
#include "document/tform2.h"
#include "markup/cssfilters.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The View items, their bars' keys in config.ini, in the order they are read.
struct ViewPair {
    const char *item;
    const char *key;
};
constexpr ViewPair kViewPairs[] = {
    {"panel1m", "Toolbar1"},   {"panel2m", "Toolbar2"},     {"panel3m", "Toolbar3"},
    {"mainpanelm", "Coolbar"}, {"status1m", "Statusbar1"}, {"status2m", "Statusbar2"},
};

// The list files and their boxes, in the order they are loaded.
struct ListFile {
    const char *file;
    QComboBox *TForm1::*box;
};
const ListFile kListFiles[] = {
    {"Lists/metatags.txt", &TForm1::metacb},
    {"Lists/escapesymbols.txt", &TForm1::esccb},
    {"Lists/execs.txt", &TForm1::execcb},
    {"Lists/autos.txt", &TForm1::autocb},
};

} // namespace

TForm1::TForm1(Seams &seams, QWidget *parent)
    : QMainWindow(parent), seams_(seams)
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

    buildMenus();
    buildToolBars();
    connectBoxes();
    buildStatusBars();

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mdi_, 1);
    layout->addWidget(StatusBar2);
    layout->addWidget(StatusBar1);
    setCentralWidget(central);

    restoreWindowPlacement(*this, Settings(seams_.system.folders()));

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
}

QString TForm1::userFile(const QString &name) const
{
    return seams_.system.folders().user + name;
}

// --- building from the form design ------------------------------------------

QAction *TForm1::makeAction(const Component &c)
{
    auto *a = new QAction(this);
    a->setObjectName(QLatin1String(c.name));
    a->setData(c.tag);
    if (c.kind == Kind::TMenuItem) {
        // A separator's text would show as a label in its line.
        if (!c.separator)
            a->setText(QString::fromUtf8(c.caption));
        a->setSeparator(c.separator);
        if (*c.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
        a->setStatusTip(QString::fromUtf8(c.hint));
    } else {
        a->setToolTip(QString::fromUtf8(c.hint));
        a->setStatusTip(QString::fromUtf8(c.hint));
    }
    if (!c.separator)
        a->setIcon(commandIcon(c));
    a->setCheckable(c.checkable);
    a->setChecked(c.checkable);
    if (c.handler)
        connect(a, &QAction::triggered, this, c.handler);
    else if (!c.separator)
        a->setEnabled(false);   // built with its feature
    actions_.insert(QLatin1String(c.name), a);
    return a;
}

void TForm1::buildMenus()
{
    const QList<Component> &design = frameDesign();
    QSet<QString> owners;
    for (const Component &c : design)
        owners.insert(QLatin1String(c.owner));

    for (const Component &c : design) {
        const QString name = QLatin1String(c.name);
        if (c.kind == Kind::TPopupMenu) {
            auto *m = new QMenu(this);
            m->setObjectName(name);
            menus_.insert(name, m);
            continue;
        }
        if (c.kind == Kind::TAction && c.handler) {
            // The action New: bound to no control.
            auto *a = new QAction(QString::fromUtf8(c.caption), this);
            a->setObjectName(name);
            connect(a, &QAction::triggered, this, c.handler);
            actions_.insert(name, a);
            continue;
        }
        if (c.kind != Kind::TMenuItem)
            continue;
        const QString owner = QLatin1String(c.owner);
        if (owners.contains(name) || owner == QLatin1String("MainMenu1")) {
            // A top-level menu, or an item with items of its own.
            QMenu *m = owner == QLatin1String("MainMenu1")
                           ? menuBar()->addMenu(QString::fromUtf8(c.caption))
                           : menus_.value(owner)->addMenu(QString::fromUtf8(c.caption));
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            if (!*c.handlerName && owner != QLatin1String("MainMenu1"))
                m->menuAction()->setIcon(commandIcon(c));
            menus_.insert(name, m);
            actions_.insert(name, m->menuAction());
            continue;
        }
        menus_.value(owner)->addAction(makeAction(c));
    }
    windowMenu_ = new WindowMenu(*mdi_, *menus_.value(QStringLiteral("winsmm")), this);
    tray_ = new Tray(*this, *menus_.value(QStringLiteral("traymenu")), this);
}

void TForm1::buildToolBars()
{
    int index = 0;
    for (const Component &c : frameDesign()) {
        const QString name = QLatin1String(c.name);
        if (c.kind == Kind::TToolBar) {
            auto *bar = new QToolBar(QString::fromUtf8(c.caption), this);
            bar->setObjectName(name);
            bar->setMovable(true);
            bar->setFloatable(true);
            bar->setIconSize(QSize(16, 16));
            // Each band of the cool bar is a row of its own.
            if (index > 0)
                addToolBarBreak(Qt::TopToolBarArea);
            addToolBar(Qt::TopToolBarArea, bar);
            connect(bar, &QToolBar::topLevelChanged, this, &TForm1::applyBarVisibility);
            bars_[index++] = bar;
            continue;
        }
        QToolBar *bar = index > 0 ? bars_[index - 1] : nullptr;
        if (!bar || QLatin1String(c.owner) != bar->objectName())
            continue;
        switch (c.kind) {
        case Kind::TToolButton: {
            if (c.separator) {
                QAction *s = bar->addSeparator();
                s->setObjectName(name);
                actions_.insert(name, s);
                break;
            }
            QAction *a = makeAction(c);
            bar->addAction(a);
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            button->setObjectName(name);
            describeCommandButton(button, QKeySequence(commandShortcut(c)));
            if (*c.dropDown) {
                a->setMenu(menus_.value(QLatin1String(c.dropDown)));
                a->setEnabled(true);
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
            break;
        }
        case Kind::TComboBox:
        case Kind::TColorBox: {
            auto *box = new QComboBox(bar);
            box->setObjectName(name);
            box->setEditable(c.kind == Kind::TComboBox);
            box->setFixedWidth(c.width);
            fitPopupToItems(*box);
            box->setToolTip(QString::fromUtf8(c.hint));
            box->setStatusTip(box->toolTip());
            box->installEventFilter(this);
            bar->addWidget(box)->setObjectName(name + QStringLiteral("Action"));
            const QHash<QString, QComboBox **> boxes = {
                {"metacb", &metacb}, {"esccb", &esccb}, {"execcb", &execcb},
                {"autocb", &autocb}, {"fcb", &fcb},     {"colorb", &colorb},
            };
            *boxes.value(name) = box;
            break;
        }
        case Kind::TButton: {
            keycodeb = new QPushButton(QString::fromUtf8(c.caption), bar);
            keycodeb->setObjectName(name);
            keycodeb->setFixedSize(c.width, c.height);
            keycodeb->setToolTip(QString::fromUtf8(c.hint));
            keycodeb->setStatusTip(keycodeb->toolTip());
            keycodeb->installEventFilter(this);
            bar->addWidget(keycodeb)->setObjectName(name + QStringLiteral("Action"));
            break;
        }
        default:
            break;
        }
    }
    for (const ViewPair &pair : kViewPairs)
        shown_.insert(QLatin1String(pair.key), true);
}

void TForm1::connectBoxes()
{
    fillColorBox(*colorb);
    fcb->addItems(markup::filterNames());
    QHash<QComboBox *, ToolBarBox *> behaviour;
    for (QComboBox *box : {colorb, execcb, esccb, metacb, autocb, fcb})
        behaviour.insert(box, new ToolBarBox(box));
    // A choice from the list, or a move by the arrow keys in the closed
    // box, is a selection.
    connect(colorb, &QComboBox::activated, this, &TForm1::colorbSelect);
    connect(fcb, &QComboBox::activated, this, &TForm1::fcbSelect);
    connect(esccb, &QComboBox::activated, this, &TForm1::esccbSelect);
    connect(metacb, &QComboBox::activated, this, &TForm1::metacbSelect);
    connect(autocb, &QComboBox::activated, this, &TForm1::autocbSelect);
    connect(behaviour.value(esccb), &ToolBarBox::doubleClicked, this, &TForm1::esccbDblClick);
    connect(behaviour.value(metacb), &ToolBarBox::doubleClicked, this, &TForm1::metacbDblClick);
    connect(behaviour.value(autocb), &ToolBarBox::doubleClicked, this, &TForm1::autocbDblClick);
}

void TForm1::buildStatusBars()
{
    StatusBar2 = new StatusBar(QStringLiteral("StatusBar2"), 6, this);
    StatusBar1 = new StatusBar(QStringLiteral("StatusBar1"), 5, this);
    new StatusHints(*StatusBar1, menuBar(), this);
    statusRefresh_ = std::make_unique<StatusRefresh>(*StatusBar2, *StatusBar1, seams_);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

// --- lifecycle ---------------------------------------------------------------

void TForm1::FormCreate()
{
    try {
        QPalette tips = QToolTip::palette();
        tips.setColor(QPalette::ToolTipBase, Qt::white);
        QToolTip::setPalette(tips);

        ChangeLang(QStringLiteral("LANGUAGE"));

        const Settings settings(seams_.system.folders());
        for (const ViewPair &pair : kViewPairs) {
            const QString key = QLatin1String(pair.key);
            actions_.value(QLatin1String(pair.item))
                ->setChecked(settings.boolean(QStringLiteral("VIEW"), key, shown_.value(key)));
        }

        loadListFiles();
        FormResize();
        scanPlugins();

        for (const ViewPair &pair : kViewPairs)
            if (!actions_.value(QLatin1String(pair.item))->isChecked())
                shown_.insert(QLatin1String(pair.key), false);
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
    applyBarVisibility();
}

void TForm1::loadListFiles()
{
    for (const ListFile &list : kListFiles) {
        const QString path = userFile(QLatin1String(list.file));
        if (!existsAsNonFolder(path))
            continue;
        QComboBox *box = this->*list.box;
        const TextFileLines read = readTextFileLines(path);
        box->clear();
        box->addItems(read.lines);
        box->setProperty("codePage", int(read.codePage));
        if (box->count() > 0)
            box->setCurrentIndex(0);
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!formShown_) {
        formShown_ = true;
        FormShow();
        // Once the frame stands on the screen with its first document loaded.
        QTimer::singleShot(0, this, &TForm1::offerRecovery);
    }
}

void TForm1::FormShow()
{
    NewExecute();
    const QStringList args = seams_.system.arguments();
    if (args.isEmpty() || !existsAsNonFolder(args.first()))
        return;
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    guarded([&] {
        if (!loadDocumentFile(*document, args.first(), this, seams_))
            return;   // cancelled: the window stays New1
        document->setCaption(args.first());
        document->Memo1->setModified(false);
    });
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
    // The document windows go without their own question; their text stays in the journal.
    journal_->writeNow();
    try {
        for (const ViewPair &pair : kViewPairs) {
            const QString key = QLatin1String(pair.key);
            settings.writeBool(QStringLiteral("VIEW"), key, shown_.value(key));
        }
        saveWindowPlacement(*this, settings);
        for (const ListFile &list : kListFiles) {
            QComboBox *box = this->*list.box;
            if (box != execcb && box != autocb)
                continue;
            QStringList entries;
            for (int i = 0; i < box->count(); ++i)
                entries.append(box->itemText(i));
            const QVariant page = box->property("codePage");
            const codepage::CodePage written =
                writeListFile(userFile(QLatin1String(list.file)), entries,
                              page.isValid() ? codepage::CodePage(page.toInt()) : codepage::CodePage::Utf8);
            box->setProperty("codePage", int(written));
        }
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

void TForm1::FormResize()
{
    const int width = frameGeometry().width();
    StatusBar1->fitPanels(width);
    StatusBar2->fitPanels(width);
}

void TForm1::Timer1Timer()
{
    statusRefresh_->tick(ActiveDocument());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == keycodeb && event->type() == QEvent::KeyPress)
        keycodebKeyDown(*static_cast<QKeyEvent *>(event));
    // The boxes and the key-code button: the input control used last.
    if (event->type() == QEvent::FocusIn)
        lastInput_ = qobject_cast<QWidget *>(watched);
    return QMainWindow::eventFilter(watched, event);
}

// --- View --------------------------------------------------------------------

bool TForm1::barShown(const QString &key) const
{
    return shown_.value(key);
}

void TForm1::applyBarVisibility()
{
    const bool band = shown_.value(QStringLiteral("Coolbar"));
    const char *keys[] = {"Toolbar1", "Toolbar2", "Toolbar3"};
    for (int i = 0; i < 3; ++i) {
        QToolBar *bar = bars_[i];
        // A bar docked in the band is shown only while the band is.
        const bool inBand = !bar->isFloating() && toolBarArea(bar) == Qt::TopToolBarArea;
        bar->setVisible(shown_.value(QLatin1String(keys[i])) && (band || !inBand));
    }
    StatusBar1->setVisible(shown_.value(QStringLiteral("Statusbar1")));
    StatusBar2->setVisible(shown_.value(QStringLiteral("Statusbar2")));
}

void TForm1::toggleBar(const QString &key)
{
    // The item's check mark has already turned over; the bar turns over from
    // its own current value.
    shown_.insert(key, !shown_.value(key));
    applyBarVisibility();
}

void TForm1::panel1mClick() { toggleBar(QStringLiteral("Toolbar1")); }
void TForm1::panel2mClick() { toggleBar(QStringLiteral("Toolbar2")); }
void TForm1::panel3mClick() { toggleBar(QStringLiteral("Toolbar3")); }
void TForm1::mainpanelmClick() { toggleBar(QStringLiteral("Coolbar")); }
void TForm1::status1mClick() { toggleBar(QStringLiteral("Statusbar1")); }
void TForm1::status2mClick() { toggleBar(QStringLiteral("Statusbar2")); }

// --- document windows ----------------------------------------------------------

TForm2 *TForm1::ActiveDocument() const
{
    QMdiSubWindow *sub = mdi_->currentSubWindow();
    auto *document = sub ? qobject_cast<TForm2 *>(sub->widget()) : nullptr;
    return document && !document->isClosing() ? document : nullptr;
}

QList<TForm2 *> TForm1::documents() const
{
    QList<TForm2 *> list;
    for (QMdiSubWindow *sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto *document = qobject_cast<TForm2 *>(sub->widget()); document && !document->isClosing())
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
            [this](const QString &text) { StatusBar2->setPanelText(0, text); });
    const QMdiSubWindow *previous = documents().isEmpty() ? nullptr : mdi_->currentSubWindow();
    QMdiSubWindow *sub = mdi_->addSubWindow(document);
    // Ctrl+W is Save As; the window's own Close keeps Ctrl+F4 only.
    for (QAction *a : sub->systemMenu()->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    showNewDocument(*mdi_, *sub, previous);
    mdi_->setActiveSubWindow(sub);
    document->setCaption(caption);
    journal_->watch(*document);
    return document;
}

bool TForm1::OpenDocument(const QString &title)
{
    TForm2 *document = addDocumentWindow(title);
    if (!existsAsNonFolder(title))
        return true;
    try {
        if (loadDocumentFile(*document, title, this, seams_)) {
            document->Memo1->setModified(false);
            return true;
        }
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
    // Cancelled or refused: the window stays empty and keeps its hands off the file.
    document->notLoaded = true;
    return false;
}

void TForm1::NewExecute()
{
    OpenDocument(QStringLiteral("New") + QString::number(documents().size() + 1));
}

void TForm1::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
}
