#pragma once
// Scripted seams for tests: answers are queued before a command runs, and what
// the command showed is recorded. An empty queue answers as a cancel.

#include "platform/seams.h"
#include "platform/systemmemory.h"

#include <QQueue>

class ScriptedDialogs : public platform::Dialogs {
public:
    QQueue<std::optional<QString>> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<bool> confirmAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<platform::FontChoice>> fontAnswers;
    // Where an accepted print dialog sends the job (a PDF file); empty cancels.
    QString printToPdf;

    QList<platform::FileDialogRequest> openRequests, saveRequests;
    QStringList inputCaptions, inputPrompts;
    QStringList questions, errors, informations;
    QList<QColor> colorRequests;
    QList<platform::FontChoice> fontRequests;
    int printDialogs = 0;
    QStringList abouts;
    QQueue<std::optional<QString>> listAnswers;
    QStringList listTitles;
    QList<QStringList> listItems;
    QQueue<std::optional<QList<bool>>> recoveryAnswers;
    QList<platform::RecoveryQuestion> recoveryQuestions;

    std::optional<QString> openFile(const platform::FileDialogRequest &request) override;
    std::optional<QString> saveFile(const platform::FileDialogRequest &request) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt) override;
    bool confirm(const QString &question) override;
    void error(const QString &message) override;
    void information(const QString &message) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice &initial) override;
    bool choosePrinter(QPrinter &printer) override;
    void about(const QString &applicationName, const QString &text) override;
    std::optional<QString> chooseFromList(const QString &title, const QStringList &items) override;
    std::optional<QList<bool>> chooseRecovery(const platform::RecoveryQuestion &question) override;
};

class ScriptedSystem : public platform::System {
public:
    QString folder;          // the program folder, with a trailing "/"
    // When set, the folders of an installed program instead of `folder`.
    std::optional<platform::ProgramFolders> installed;
    QStringList args;
    QString state;           // the state folder, with a trailing "/"; empty: the program folder
    // The journal's fallback folders, each with a trailing "/"; empty: none.
    QString cache;
    QString runtime;
    QDateTime clock;         // now() gives this when valid, else the real time
    QString user;
    QStringList opened;      // every shellOpen target
    QStringList ran;         // every run target
    platform::LockKeyState keys;
    // What availableMemory() gives: the system's figure when the seam was made.
    std::optional<qint64> memory = platform::availableMemory();
    // How long each block of a document's file takes to read, as on a slow disk.
    int readPauseMs = 0;

    // The folder of the preview module the build made, for a program folder.
    QString modules = QStringLiteral(QS_MODULE_FOLDER);

    platform::ProgramFolders folders() const override
    {
        if (installed)
            return *installed;
        platform::ProgramFolders single = platform::ProgramFolders::single(folder, state);
        single.modules = modules;
        single.cache = cache;
        single.runtime = runtime;
        return single;
    }
    QStringList arguments() const override { return args; }
    // The current folder is the process's own, so relative paths agree.
    QString currentFolder() const override;
    void setCurrentFolder(const QString &path) override;
    QDateTime now() const override;
    QString userName() const override { return user; }
    void shellOpen(const QString &target) override { opened.append(target); }
    void run(const QString &target) override { ran.append(target); }
    platform::LockKeyState lockKeys() const override { return keys; }
    std::optional<qint64> availableMemory() const override { return memory; }
    qint64 readFileBlock(int descriptor, char *into, qint64 size) override;
};
