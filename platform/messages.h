#pragma once
// The messages of config.ini's section "MESSAGES": prompts, titles, questions,
// the caret position format and the About text. Each is read afresh at every
// use; the built-in Russian texts are the defaults.

#include <QList>
#include <QString>

namespace platform {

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
    // The program's own texts beyond the designed ones; %1 stands for the
    // file, %2 and %3 for the printer, a size or a reason as each says.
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
    ZeroBytes,      // opened a file with zero bytes
    LongLine,       // %2: the longest line held, in MB
    NoMemory,       // %2: memory needed, %3: available, in MB
    LoadMemory,     // memory ran out while loading
    TooLarge,       // %2: the largest text held, in MB
    Processing,     // the progress of a long rewrite of the text
    SaveIncomplete, // %2: the reason, %3: where the old bytes are
    ChangedOnDisk,  // Save finds the file changed since it was loaded or saved
    ReloadChanged,  // the file of an unchanged document changed
    Recovercap,
    Recover,
    Recoverall,
    Recoversel,
    Recoverdrop,
    Recovernew,
    Recoverchanged,
    Recoverbad,
    JournalFail,       // %1: the folder, %2: the reason; quit all the same?
    JournalElsewhere,  // %1, %2 as JournalFail; %3: the folder the text went to instead
    JournalLost,       // %1, %2 as JournalFail
    GeneratedTooLarge, // %1: what was typed or the table's file, %2 and %3: the limits
    PluginTooLarge,    // %1: the plug-in's caption, %2: its file, %3 and %4: the limits
    // The find bar; %1 and %2 stand for a match's place and the count.
    FindPrompt,
    FindPrevious,
    FindNext,
    FindCase,
    FindWords,
    FindRegex,
    FindClose,
    FindPosition,
    FindCount,
    FindNone,
    FindInvalid,
    // Names for assistive tools: what each control is for; its value stays its text.
    FindClear,
    FindPreviousName,
    FindNextName,
    FindCloseName,
    MoreButtons,
    PanelHint,
    PanelCaps,
    PanelScroll,
    PanelNum,
    PanelInsert,
    PanelCaret,
    PanelFile,
    PanelFont,
    PanelLines,
    PanelChars,
    PanelClock,
    // The key-code button's hint, and the file dialogs' filters.
    KeyCodeHint,
    FilterWeb,
    FilterHtml,
    FilterShtml,
    FilterHtm,
    FilterCss,
    FilterPhp,
    FilterJs,
    FilterVbs,
    FilterPerl,
    FilterTables,
    FilterAll,
    NoBrowser, // the preview module does not load; %2: the reason
    // The HTML check's list.
    HtmlCheck,
    HtmlCheckLevel,
    HtmlCheckLine,
    HtmlCheckColumn,
    HtmlCheckMessage,
    HtmlCheckError,
    HtmlCheckWarning,
    HtmlCheckInfo,
    HtmlCheckAccess,
    HtmlCheckChanged,
    HtmlCheckClean,
    HtmlCheckNotHtml,
    HtmlCheckTooLarge,
    HtmlCheckRunning,
    HtmlCheckClose,
    HtmlCheckNoModule, // the check module does not load; %2: the reason
    RecentMissing,     // a recent file is gone
    SessionMissing,    // files of the last session are gone; they follow, one a line
    PageFailed,        // the live preview's page; %1: the reason
    ScrollToCaret,     // the live preview page's menu item
    // The database-table command: the filters of OpenDialog2 beside its
    // designed one, the title of the choice among a database's tables, and
    // the SQLite module that does not load (%1: the module, %2: the reason).
    CsvTables,
    SqliteDatabases,
    ChooseTable,
    NoSqlite,
};

// Every message, in the order of the enumeration.
const QList<Message> &allMessages();
QString messageKey(Message message);
QString messageDefault(Message message);
QString readMessage(const Settings &settings, Message message);

} // namespace platform
