#include "app/commandlist.h"

#include "app/formdesign.h"
#include "app/tform1.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace app {

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Where the menu items sit, said before their captions: for each menu the
// top menu's caption or the submenu's, and for a drop-down menu the hint of
// the button that opens it.
QHash<QString, QString> placesOfMenus(TForm1 &frame)
{
    QHash<QString, QString> places;
    for (const Component &c : frameDesign()) {
        if (*c.dropDown) {
            if (QAction *button = frame.action(utf8(c.name)))
                places.insert(utf8(c.dropDown), button->toolTip());
        } else if (c.kind == Kind::TMenuItem && !c.handler.isBuilt() && !c.separator) {
            if (QAction *menu = frame.action(utf8(c.name)))
                places.insert(utf8(c.name), menu->text());
        }
    }
    return places;
}

bool isCommand(const Component &row)
{
    if (row.separator || !row.handler.isBuilt() || *row.dropDown)
        return false;
    if (row.kind != Kind::TMenuItem && row.kind != Kind::TToolButton)
        return false;
    // The tray's items act on the frame from the tray; the palette itself is not offered.
    return utf8(row.owner) != QLatin1String("traymenu") && utf8(row.handler.name()) != QLatin1String("allcmdmClick");
}

// The keys as the menus show them; read once for each, as every opening of
// the palette asks for the same few.
QString shownKeys(const QString &keys)
{
    static QHash<QString, QString> shown;
    if (keys.isEmpty())
        return keys;
    auto found = shown.constFind(keys);
    if (found == shown.constEnd())
        found = shown.insert(keys, QKeySequence(keys).toString(QKeySequence::NativeText));
    return *found;
}

struct Entry {
    QString place, caption, hint, keys;
    QPointer<QAction> action;
};

} // namespace

bool matchesInOrder(const QString &text, const QString &typed)
{
    qsizetype at = 0;
    for (const QChar c : typed) {
        if (c.isSpace())
            continue;
        at = text.indexOf(c, at, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

int matchRank(const QString &text, const QString &typed)
{
    if (!matchesInOrder(text, typed))
        return -1;
    const QString whole = typed.trimmed();
    if (whole.isEmpty())
        return 0;
    for (qsizetype at = text.indexOf(whole, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(whole, at + 1, Qt::CaseInsensitive)) {
        if (at == 0 || !text.at(at - 1).isLetterOrNumber())
            return 0;
    }
    return text.contains(whole, Qt::CaseInsensitive) ? 1 : 2;
}

QList<PaletteCommand> paletteCommands(TForm1 &frame)
{
    // One entry for each command, found by its handler and tag; design order.
    QList<Entry> entries;
    QHash<QString, qsizetype> byCommand;
    const QHash<QString, QString> places = placesOfMenus(frame);
    for (const Component &row : frameDesign()) {
        if (!isCommand(row))
            continue;
        QAction *action = frame.action(utf8(row.name));
        if (!action || !action->isEnabled())
            continue;
        const QString command = utf8(row.handler.name()) + QLatin1Char('/') + QString::number(row.tag)
                                + QLatin1Char('/') + utf8(row.viewKey);
        qsizetype index = byCommand.value(command, -1);
        if (index < 0) {
            index = entries.size();
            byCommand.insert(command, index);
            entries.append({QString(), QString(), QString(), QString(), action});
        }
        Entry &e = entries[index];
        if (row.kind == Kind::TMenuItem && e.caption.isEmpty()) {
            // The menu item bears the command's keys, as commandShortcut() finds them.
            e.caption = action->text();
            e.place = places.value(utf8(row.owner));
            e.keys = utf8(row.shortcut);
            e.action = action;
        } else if (row.kind == Kind::TToolButton && e.hint.isEmpty()) {
            e.hint = action->toolTip();
        }
    }

    QList<PaletteCommand> commands;
    for (const Entry &e : std::as_const(entries)) {
        QString text = e.caption.isEmpty() ? e.hint : e.caption;
        if (!e.caption.isEmpty() && !e.hint.isEmpty() && e.hint != e.caption)
            text += QStringLiteral(" — ") + e.hint;
        if (!e.place.isEmpty())
            text = e.place + QStringLiteral(": ") + text;
        const QPointer<QAction> action = e.action;
        commands.append({text, shownKeys(e.keys), [action] {
                             if (action)
                                 action->trigger();
                         }});
    }

    // The key-code button's command is the next key pressed on it.
    if (QPushButton *keycode = frame.keycodeButton()) {
        const QPointer<QPushButton> button = keycode;
        commands.append({keycode->toolTip(), QString(), [button] {
                             if (button)
                                 button->setFocus(Qt::ShortcutFocusReason);
                         }});
    }

    // Every item of every box, chosen as in the box; a box that inserts
    // nothing of itself (the Run box) takes the item and the focus.
    for (const Component &row : frameDesign()) {
        if (row.kind != Kind::TComboBox && row.kind != Kind::TColorBox)
            continue;
        QComboBox *box = frame.comboBox(utf8(row.name));
        if (!box)
            continue;
        const QPointer<QComboBox> guarded = box;
        TForm1 *owner = &frame;
        const Component *design = &row;
        const QString place = box->toolTip() + QStringLiteral(": ");
        commands.reserve(commands.size() + box->count());
        for (int i = 0; i < box->count(); ++i) {
            commands.append({place + box->itemText(i), QString(), [guarded, owner, design, i] {
                                 if (!guarded || i >= guarded->count())
                                     return;
                                 guarded->setCurrentIndex(i);
                                 if (design->handler.isBuilt())
                                     design->handler.run(*owner, *design);
                                 else
                                     guarded->setFocus(Qt::ShortcutFocusReason);
                             }});
        }
    }

    // The plug-ins' items, which the scan added to their menu.
    if (QMenu *plugins = frame.popupMenu(QStringLiteral("pluginmm"))) {
        for (QAction *item : plugins->actions()) {
            const QPointer<QAction> action = item;
            commands.append({plugins->title() + QStringLiteral(": ") + item->text(), QString(), [action] {
                                 if (action)
                                     action->trigger();
                             }});
        }
    }
    return commands;
}

} // namespace app
