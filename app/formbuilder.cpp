#include "app/formbuilder.h"

#include "app/barwidget.h"
#include "app/boxpopupwidth.h"
#include "app/colorbox.h"
#include "app/commandbuttonaccessible.h"
#include "app/formdesign.h"
#include "app/icons.h"
#include "app/keycodebutton.h"
#include "app/statusbar.h"
#include "app/tform1.h"
#include "app/toolbarbox.h"
#include "app/valueaccessible.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace app {

namespace {

class FormBuilder {
public:
    FormBuilder(TForm1 &frame, FrameComponents &parts) : frame_(frame), parts_(parts) {}

    // The menus first, since drop-down buttons open popup menus that the
    // design lists after the bars.
    void build()
    {
        QSet<QString> owners;
        for (const Component &c : frameDesign())
            owners.insert(QLatin1String(c.owner));
        for (const Component &c : frameDesign()) {
            if (c.kind == Kind::TPopupMenu)
                addPopupMenu(c);
            else if (c.kind == Kind::TAction)
                addUnboundAction(c);
            else if (c.kind != Kind::TMenuItem)
                continue;
            else if (owners.contains(QLatin1String(c.name)) || QLatin1String(c.owner) == QLatin1String("MainMenu1"))
                addSubmenu(c);
            else
                parts_.menus.value(QLatin1String(c.owner))->addAction(makeAction(c));
        }
        for (const Component &c : frameDesign()) {
            switch (c.kind) {
            case Kind::TToolBar:
                addToolBar(c);
                break;
            case Kind::TToolButton:
                addToolButton(c);
                break;
            case Kind::TComboBox:
            case Kind::TColorBox:
                addBox(c);
                break;
            case Kind::TButton:
                addKeyCodeButton(c);
                break;
            case Kind::TStatusBar:
                addStatusBar(c);
                break;
            case Kind::TTimer:
                addTimer(c);
                break;
            default:
                break;
            }
        }
    }

private:
    // Runs the row's handler when `signal` of `sender` fires.
    template <typename Sender, typename Signal>
    void wire(Sender *sender, Signal signal, const Component &c, const Handler &handler)
    {
        if (!handler.isBuilt())
            return;
        TForm1 *frame = &frame_;
        QObject::connect(sender, signal, frame, [frame, &c, &handler] { handler.run(*frame, c); });
    }

    void remember(const QString &name, QAction *action) { parts_.actions.insert(name, action); }

    QToolBar *currentBar(const Component &c) const
    {
        QToolBar *bar = parts_.toolBars.isEmpty() ? nullptr : parts_.toolBars.last();
        return bar && QLatin1String(c.owner) == bar->objectName() ? bar : nullptr;
    }

    QAction *makeAction(const Component &c)
    {
        auto *a = new QAction(&frame_);
        a->setObjectName(QLatin1String(c.name));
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
        a->setIcon(commandIcon(c));
        a->setCheckable(c.checkable);
        a->setChecked(c.checked);
        wire(a, &QAction::triggered, c, c.handler);
        remember(QLatin1String(c.name), a);
        return a;
    }

    void addPopupMenu(const Component &c)
    {
        auto *m = new QMenu(&frame_);
        m->setObjectName(QLatin1String(c.name));
        parts_.menus.insert(QLatin1String(c.name), m);
    }

    // A top-level menu, or an item with items of its own.
    void addSubmenu(const Component &c)
    {
        const QString owner = QLatin1String(c.owner);
        const QString caption = QString::fromUtf8(c.caption);
        QMenu *m = owner == QLatin1String("MainMenu1") ? frame_.menuBar()->addMenu(caption)
                                                       : parts_.menus.value(owner)->addMenu(caption);
        m->setObjectName(QLatin1String(c.name));
        m->menuAction()->setObjectName(QLatin1String(c.name));
        m->menuAction()->setIcon(commandIcon(c));
        parts_.menus.insert(QLatin1String(c.name), m);
        remember(QLatin1String(c.name), m->menuAction());
    }

    void addToolBar(const Component &c)
    {
        auto *bar = new QToolBar(QString::fromUtf8(c.caption), &frame_);
        bar->setObjectName(QLatin1String(c.name));
        bar->setMovable(true);
        bar->setFloatable(true);
        bar->setIconSize(QSize(16, 16));
        // Each band of the cool bar is a row of its own.
        if (!parts_.toolBars.isEmpty())
            frame_.addToolBarBreak(Qt::TopToolBarArea);
        frame_.addToolBar(Qt::TopToolBarArea, bar);
        parts_.toolBars.append(bar);
    }

    void addToolButton(const Component &c)
    {
        QToolBar *bar = currentBar(c);
        if (!bar)
            return;
        const QString name = QLatin1String(c.name);
        if (c.separator) {
            QAction *s = bar->addSeparator();
            s->setObjectName(name);
            remember(name, s);
            return;
        }
        QAction *a = makeAction(c);
        bar->addAction(a);
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
        button->setObjectName(name);
        describeCommandButton(button, QKeySequence(commandShortcut(c)));
        if (*c.dropDown) {
            a->setMenu(parts_.menus.value(QLatin1String(c.dropDown)));
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }

    void addBox(const Component &c)
    {
        QToolBar *bar = currentBar(c);
        if (!bar)
            return;
        const QString name = QLatin1String(c.name);
        auto *box = new WidePopupBox(bar);
        box->setObjectName(name);
        box->setEditable(c.kind == Kind::TComboBox);
        box->setFixedWidth(c.width);
        // Its width is fixed: the least size then needs no measuring of every
        // item's text.
        box->setMinimumContentsLength(1);
        describeNamedBox(box);
        box->setToolTip(QString::fromUtf8(c.hint));
        box->setStatusTip(box->toolTip());
        if (c.kind == Kind::TColorBox)
            fillColorBox(*box);
        if (c.items)
            box->addItems(c.items());
        addBarWidget(*bar, *box)->setObjectName(name + QStringLiteral("Action"));
        auto *behaviour = new ToolBarBox(box);
        wire(behaviour, &ToolBarBox::chosen, c, c.handler);
        wire(behaviour, &ToolBarBox::doubleClicked, c, c.doubleClick);
        FrameComponents *parts = &parts_;
        QObject::connect(behaviour, &ToolBarBox::focused, &frame_, [parts, box] { parts->lastInput = box; });
        parts_.boxes.insert(name, box);
    }

    void addKeyCodeButton(const Component &c)
    {
        QToolBar *bar = currentBar(c);
        if (!bar)
            return;
        auto *button = new KeyCodeButton(QString::fromUtf8(c.caption), bar);
        button->setObjectName(QLatin1String(c.name));
        button->setFixedSize(c.width, c.height);
        describeValueControl(button, QAccessible::Button);
        button->setToolTip(QString::fromUtf8(c.hint));
        button->setStatusTip(button->toolTip());
        bar->addWidget(button)->setObjectName(QLatin1String(c.name) + QStringLiteral("Action"));
        TForm1 *frame = &frame_;
        const Handler *handler = &c.handler;
        QObject::connect(button, &KeyCodeButton::keyDown, frame,
                         [frame, handler](const QKeyEvent &event) { handler->keyDown(*frame, event); });
        FrameComponents *parts = &parts_;
        QObject::connect(button, &KeyCodeButton::focused, frame, [parts, button] { parts->lastInput = button; });
        parts_.keycodeb = button;
    }

    void addStatusBar(const Component &c)
    {
        const QString name = QLatin1String(c.name);
        // The upper bar: caret, file, font, lines, characters and the clock;
        // the lower one: the hint and the four lock keys.
        const bool upper = name == QLatin1String("StatusBar2");
        auto *bar = new StatusBar(name, upper ? 6 : 5, &frame_);
        (upper ? parts_.StatusBar2 : parts_.StatusBar1) = bar;
    }

    // The action New: bound to no control.
    void addUnboundAction(const Component &c)
    {
        if (!c.handler.isBuilt())
            return;
        auto *a = new QAction(QString::fromUtf8(c.caption), &frame_);
        a->setObjectName(QLatin1String(c.name));
        wire(a, &QAction::triggered, c, c.handler);
        remember(QLatin1String(c.name), a);
    }

    void addTimer(const Component &c)
    {
        auto *timer = new QTimer(&frame_);
        timer->setObjectName(QLatin1String(c.name));
        timer->setInterval(1000);
        wire(timer, &QTimer::timeout, c, c.handler);
        timer->start();
        parts_.Timer1 = timer;
    }

    TForm1 &frame_;
    FrameComponents &parts_;
};

} // namespace

void buildForm(TForm1 &frame, FrameComponents &parts)
{
    FormBuilder(frame, parts).build();
}

} // namespace app
