#include "app/qtseams.h"

#include "app/aboutdialog.h"
#include "app/applicationtitle.h"
#include "app/filefilters.h"
#include "app/fontdialog.h"
#include "app/recoverydialog.h"
#include "platform/filekind.h"
#include "platform/runtarget.h"
#include "platform/settings.h"
#include "platform/systemmemory.h"
#include "platform/textfile.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QVBoxLayout>
#include <pwd.h>
#include <unistd.h>

using namespace platform;

namespace app {

namespace {

// The file dialog's own question before a file is replaced, in Qt's words
// and the interface language.
bool confirmReplace(QWidget *dialog, const QString &path)
{
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(dialog, dialog->windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
           == QMessageBox::Yes;
}

// A file dialog that gives a name typed without an extension the chosen
// filter's as it accepts a name to save under, so that it asks before
// replacing the very file that will be written.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget *owner, const FileDialogRequest &request, AcceptMode mode)
        : QFileDialog(owner, request.title), defaultSuffix_(request.defaultSuffix)
    {
        setAcceptMode(mode);
        setFileMode(QFileDialog::AnyFile);
        // Each filter's name spells out what it shows; its patterns stay unseen.
        setOption(QFileDialog::HideNameFilterDetails);
        setNameFilters(request.filters);
        if (request.selectedFilter < request.filters.size())
            selectNameFilter(request.filters.value(request.selectedFilter));
    }

    QString chosenExtension() const { return filterExtension(selectedNameFilter(), defaultSuffix_); }

    void accept() override
    {
        if (acceptMode() == AcceptSave)
            setDefaultSuffix(chosenExtension());
        QFileDialog::accept();
    }

private:
    QString defaultSuffix_;
};

std::optional<QString> runFileDialog(QWidget *owner, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    FileDialog dialog(owner, request, mode);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // A name typed without an extension gets the chosen filter's; an existing
        // file of that very name is opened as it is (and a pipe or device is
        // refused by that name, not mistaken for a new file).
        const QString chosen = dialog.selectedFiles().first();
        const bool keep = mode == QFileDialog::AcceptOpen && existsAsNonFolder(chosen);
        const QString path = keep ? chosen : withExtension(chosen, dialog.chosenExtension());
        // A dialog of the desktop's own may leave the extension to us: the
        // question is asked here then, and No goes back to the dialog.
        if (mode == QFileDialog::AcceptSave && path != chosen && QFileInfo::exists(path)
            && !confirmReplace(&dialog, path)) {
            dialog.selectFile(path);
            continue;
        }
        return QDir::toNativeSeparators(path);
    }
}

// Prompts and messages are shown as written: a text such as <li>~</li> is
// an example to read, not markup.
QMessageBox::StandardButton showMessage(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

std::optional<QString> runInputBox(QWidget *owner, const QString &caption, const QString &prompt)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(caption);
    auto *label = new QLabel(prompt);
    label->setTextFormat(Qt::PlainText);
    auto *edit = new QLineEdit;
    label->setBuddy(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(300);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->text();
}

// A list to choose one item of, the first standing chosen; a double click or
// Enter takes the item, Esc cancels.
std::optional<QString> runListChoice(QWidget *owner, const QString &title, const QStringList &items)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(title);
    auto *list = new QListWidget;
    list->addItems(items);
    list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->text();
}

} // namespace

std::optional<QString> QtDialogs::openFile(const FileDialogRequest &request)
{
    return runFileDialog(owner_, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(owner_, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::inputBox(const QString &caption, const QString &prompt)
{
    return runInputBox(owner_, caption, prompt);
}

bool QtDialogs::confirm(const QString &question)
{
    return showMessage(owner_, QMessageBox::Question, QStringLiteral("Confirm"), question,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void QtDialogs::error(const QString &message)
{
    showMessage(owner_, QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::information(const QString &message)
{
    showMessage(owner_, QMessageBox::Information, applicationTitle(), message, QMessageBox::Ok, QMessageBox::Ok);
}

std::optional<QColor> QtDialogs::chooseColor(const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, owner_);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice &initial)
{
    FontDialog dialog(initial, Settings(system_.folders()), owner_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool QtDialogs::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, owner_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::about(const QString &applicationName, const QString &text)
{
    AboutDialog(applicationName, text, owner_).exec();
}

std::optional<QString> QtDialogs::chooseFromList(const QString &title, const QStringList &items)
{
    return runListChoice(owner_, title, items);
}

std::optional<QList<bool>> QtDialogs::chooseRecovery(const RecoveryQuestion &question)
{
    RecoveryDialog dialog(question, owner_);
    return dialog.choose();
}

QtSystem::QtSystem()
    : folders_(locateProgramFolders(QCoreApplication::applicationDirPath(), HomeFolders::fromEnvironment()))
{
    prepareUserFolders(folders_);
}

QStringList QtSystem::arguments() const
{
    return QCoreApplication::arguments().mid(1);
}

QString QtSystem::currentFolder() const
{
    return QDir::currentPath();
}

void QtSystem::setCurrentFolder(const QString &folder)
{
    QDir::setCurrent(folder);
}

QDateTime QtSystem::now() const
{
    return QDateTime::currentDateTime();
}

QString QtSystem::userName() const
{
    if (const passwd *account = getpwuid(geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}

void QtSystem::shellOpen(const QString &target)
{
    // Found as Run finds programs, never in the current folder: Qt's own
    // opener takes a relative entry of PATH, such as ".", as it stands.
    const QString opener = findProgram(QStringLiteral("xdg-open"), searchPathFolders(qEnvironmentVariable("PATH")));
    if (!opener.isEmpty())
        QProcess::startDetached(opener, {desktopOpenArgument(target)});
}

void QtSystem::run(const QString &target)
{
    const RunTarget resolved =
        resolveRunTarget(target, currentFolder(), searchPathFolders(qEnvironmentVariable("PATH")));
    switch (resolved.kind) {
    case RunTarget::Nothing:
        break;
    case RunTarget::Program:
        QProcess::startDetached(resolved.target, {});
        break;
    case RunTarget::Open:
        shellOpen(resolved.target);
        break;
    }
}

LockKeyState QtSystem::lockKeys() const
{
    return lockKeys_.state();
}

std::optional<qint64> QtSystem::availableMemory() const
{
    return platform::availableMemory();
}

qint64 QtSystem::readFileBlock(int descriptor, char *into, qint64 size)
{
    return readBlock(descriptor, into, size);
}

} // namespace app
