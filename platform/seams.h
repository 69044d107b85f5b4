#pragma once
// Everything a command asks of the person or of the system goes through these
// two interfaces. The program uses the Qt implementations (app/qtseams.h);
// tests use the scripted ones (tests/support/scriptedseams.h).

#include "platform/programfolders.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

// A file dialog as the commands describe it. Filters are in Qt's form,
// "Все файлы (*.*)", in order; the one at selectedFilter is chosen first.
struct FileDialogRequest {
    QString title;
    QStringList filters;
    int selectedFilter = 0;
    QString defaultSuffix; // added to a name typed without an extension
    QString initialFile;   // the name the dialog starts with
    QString initialFolder; // the folder it starts in, with no name preset
};

struct FontChoice {
    QFont font;
    QColor color;
};

// One unsaved document offered back at start.
struct RecoveryItem {
    QString caption;
    QString where;     // the file's path, or the text that stands for a new document
    QDateTime changed; // the last change; invalid when the copy does not tell
    qint64 size = 0;   // bytes
    QString note;      // empty, or what to know first (the file changed, the copy is damaged)
};

// The question put when unsaved documents were left behind.
struct RecoveryQuestion {
    QString title;
    QString prompt;
    QString restoreAll;
    QString restoreSelected;
    QString discard;
    QList<RecoveryItem> items;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // nullopt when the person cancels.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    // The input box: nullopt for Cancel.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt) = 0;
    // The confirmation box titled "Confirm" with Yes and No; true only for Yes.
    virtual bool confirm(const QString &question) = 0;
    // The error box, captioned with the application title.
    virtual void error(const QString &message) = 0;
    virtual void information(const QString &message) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial) = 0;
    // Shows the print dialog for the printer; true when the person prints.
    virtual bool choosePrinter(QPrinter &printer) = 0;
    virtual void about(const QString &applicationName, const QString &text) = 0;
    // One of the items, in a list under the title with OK and Cancel;
    // nullopt for Cancel.
    virtual std::optional<QString> chooseFromList(const QString &title, const QStringList &items) = 0;
    // One flag per item, whether to restore it: every one for "restore all",
    // the checked ones for "restore selected", none for "discard". nullopt
    // when the person closes the dialog without choosing.
    virtual std::optional<QList<bool>> chooseRecovery(const RecoveryQuestion &question) = 0;
};

// A lock key: toggled on, and held down at this moment.
struct LockKey {
    bool on = false;
    bool held = false;
};

struct LockKeyState {
    LockKey caps;
    LockKey scroll;
    LockKey num;
    LockKey insert;
};

class System {
public:
    virtual ~System() = default;
    // Where the program's files are.
    virtual ProgramFolders folders() const = 0;
    // The folder of the program's own files (Help.html, Languages/, the
    // plug-ins), with a trailing "/"; read only when the program is installed.
    QString programFolder() const { return folders().data; }
    // The command-line arguments after the program's own name.
    virtual QStringList arguments() const = 0;
    virtual QString currentFolder() const = 0;
    virtual void setCurrentFolder(const QString &folder) = 0;
    virtual QDateTime now() const = 0;
    // The account name of the person running the program; empty when none.
    virtual QString userName() const = 0;
    // Hands a file or an address to the desktop's default program.
    virtual void shellOpen(const QString &target) = 0;
    // The Run command: starts an executable (the text on the search path, or
    // a path to one) detached and without arguments, and hands anything else
    // to shellOpen. Never through a shell.
    virtual void run(const QString &target) = 0;
    // Every key off where the platform tells nothing (no X11 display).
    virtual LockKeyState lockKeys() const = 0;
    // Bytes of memory still available to programs; nullopt when unknown.
    virtual std::optional<qint64> availableMemory() const = 0;
    // One block of a document's file, as readBlock() of textfile.h reads it:
    // a document is loaded block by block through this.
    virtual qint64 readFileBlock(int descriptor, char *into, qint64 size) = 0;
};

// What the frame hands to every part that asks or tells something.
struct Seams {
    Dialogs &dialogs;
    System &system;
};

} // namespace platform
