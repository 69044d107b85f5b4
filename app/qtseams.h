#pragma once
// The seams as the program uses them: real dialogs and the real system.

#include "platform/lockkeys.h"
#include "platform/seams.h"

namespace app {

class QtDialogs : public platform::Dialogs {
public:
    // The program's own dialogs read their texts through the system's folders.
    explicit QtDialogs(const platform::System &system) : system_(system) {}
    // Dialogs are owned by this window.
    void setOwner(QWidget *owner) { owner_ = owner; }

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

private:
    const platform::System &system_;
    QWidget *owner_ = nullptr;
};

class QtSystem : public platform::System {
public:
    // Finds the program's folders and prepares the person's own.
    QtSystem();
    platform::ProgramFolders folders() const override { return folders_; }
    QStringList arguments() const override;
    QString currentFolder() const override;
    void setCurrentFolder(const QString &folder) override;
    QDateTime now() const override;
    QString userName() const override;
    void shellOpen(const QString &target) override;
    void run(const QString &target) override;
    platform::LockKeyState lockKeys() const override;
    std::optional<qint64> availableMemory() const override;
    qint64 readFileBlock(int descriptor, char *into, qint64 size) override;

private:
    platform::LockKeys lockKeys_;
    platform::ProgramFolders folders_;
};

} // namespace app
