// The interface language of the frame: every caption and hint of the form
// design can be replaced from a section of config.ini.

#include "app/tform1.h"

#include "app/formdesign.h"
#include "app/statusbar.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace platform;

namespace app {

void TForm1::ChangeLang(const QString &section)
{
    const QList<Component> &design = frameDesign();
    if (design.isEmpty())
        return;
    const Settings settings(seams_.system.folders());
    // Some two hundred values in a row: the file is read once for them.
    const ini::Snapshot values(settings.path());
    const QString form = objectName();
    setWindowTitle(values.readString(section, form, windowTitle()));

    // Every component whose exact class has a localised property; all read
    // the component's own key, the form's name followed by its name.
    for (const Component &c : design) {
        const QString name = QLatin1String(c.name);
        const QString key = form + name;
        switch (c.kind) {
        case Kind::TMenuItem: {
            QAction *item = parts_.actions.value(name);
            const QString caption =
                values.readString(section, key, item->isSeparator() ? QStringLiteral("-") : item->text());
            // "-" makes any item a separator, which shows no text; another
            // text makes a separator an ordinary item, which runs nothing.
            item->setSeparator(caption == QLatin1String("-"));
            item->setText(item->isSeparator() ? QString() : caption);
            if (*c.hint)
                item->setStatusTip(item->text());
            break;
        }
        case Kind::TToolButton: {
            QAction *button = parts_.actions.value(name);
            button->setToolTip(values.readString(section, key, button->toolTip()));
            button->setStatusTip(button->toolTip());
            break;
        }
        case Kind::TComboBox:
        case Kind::TColorBox: {
            QComboBox *box = parts_.boxes.value(name);
            box->setToolTip(values.readString(section, key, box->toolTip()));
            box->setStatusTip(box->toolTip());
            box->setAccessibleName(box->toolTip());
            if (box->lineEdit())
                box->lineEdit()->setAccessibleName(box->toolTip());
            break;
        }
        case Kind::TButton: {
            QPushButton *button = parts_.keycodeb;
            button->setText(values.readString(section, key, button->text()));
            button->setToolTip(readMessage(settings, Message::KeyCodeHint));
            button->setStatusTip(button->toolTip());
            // Named for what it is for; the code it shows is its text.
            button->setAccessibleName(button->toolTip());
            break;
        }
        case Kind::TToolBar: {
            for (QToolBar *bar : std::as_const(parts_.toolBars))
                if (bar->objectName() == name)
                    bar->setWindowTitle(values.readString(section, key, bar->windowTitle()));
            break;
        }
        default:
            break; // bars, the cool bar, dialogs, actions and timers keep their texts
        }
    }
    // The status bars are named after their View items, each panel for what it shows.
    const auto names = [&](std::initializer_list<Message> panels) {
        QStringList list;
        for (Message m : panels)
            list << readMessage(settings, m);
        return list;
    };
    parts_.StatusBar1->setAccessibleNames(
        parts_.actions.value(QStringLiteral("status1m"))->text(),
        names({Message::PanelHint, Message::PanelCaps, Message::PanelScroll, Message::PanelNum, Message::PanelInsert}));
    parts_.StatusBar2->setAccessibleNames(parts_.actions.value(QStringLiteral("status2m"))->text(),
                                          names({Message::PanelCaret, Message::PanelFile, Message::PanelFont,
                                                 Message::PanelLines, Message::PanelChars, Message::PanelClock}));
    // The arrow a bar shows for the buttons it has no room for.
    for (QToolBar *bar : std::as_const(parts_.toolBars))
        for (QToolButton *more : bar->findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(readMessage(settings, Message::MoreButtons));
}

} // namespace app
