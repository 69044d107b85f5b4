#pragma once
// The messages of config.ini's section "MESSAGES": prompts, titles, questions,
// the caret position format and the About text. Each is read afresh at every
// use; the built-in Russian texts are the defaults.

#include <QList>
#include <QString>

class Settings;

enum class Message {
    About,
    Closepr,
    Linecol,
    SaveFile,
    Goto,
    Gotocap,
    List,
    Listcap,
    Table,
    Tablecap,
    DBTable,
    DBTablecap,
    Changestr,
    Changestrcap,
};

// Every message, in the order of the enumeration.
const QList<Message> &allMessages();
QString messageKey(Message message);
QString messageDefault(Message message);
QString readMessage(const Settings &settings, Message message);
