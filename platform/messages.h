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
    // The program's own texts beyond the designed ones; %1, %2 stand for the
    // file and the printer.
    Utf8Saved,
    PrintFailed,
    ReplaceTitle,
    ReplaceFind,
    ReplaceWith,
    ReplaceFindNext,
    ReplaceOne,
    ReplaceAll,
    FontTitle,
    FontColor,
};

// Every message, in the order of the enumeration.
const QList<Message> &allMessages();
QString messageKey(Message message);
QString messageDefault(Message message);
QString readMessage(const Settings &settings, Message message);
