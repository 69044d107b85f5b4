#include "support/scriptedseams.h"

#include "platform/textfile.h"

#include <QDir>
#include <QPrinter>
#include <QThread>

using namespace platform;

namespace {
template <typename T>
T takeOr(QQueue<T> &queue, T fallback)
{
    return queue.isEmpty() ? fallback : queue.dequeue();
}
} // namespace

std::optional<QString> ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    openRequests.append(request);
    return takeOr(openAnswers, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    saveRequests.append(request);
    return takeOr(saveAnswers, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &caption, const QString &prompt)
{
    inputCaptions.append(caption);
    inputPrompts.append(prompt);
    return takeOr(inputAnswers, std::optional<QString>());
}

bool ScriptedDialogs::confirm(const QString &question)
{
    questions.append(question);
    return takeOr(confirmAnswers, false);
}

void ScriptedDialogs::error(const QString &message)
{
    errors.append(message);
}

void ScriptedDialogs::information(const QString &message)
{
    informations.append(message);
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor &initial)
{
    colorRequests.append(initial);
    return takeOr(colorAnswers, std::optional<QColor>());
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice &initial)
{
    fontRequests.append(initial);
    return takeOr(fontAnswers, std::optional<FontChoice>());
}

void ScriptedDialogs::about(const QString &applicationName, const QString &text)
{
    abouts.append(applicationName + QLatin1Char('\n') + text);
}

std::optional<QString> ScriptedDialogs::chooseFromList(const QString &title, const QStringList &items)
{
    listTitles.append(title);
    listItems.append(items);
    return takeOr(listAnswers, std::optional<QString>());
}

std::optional<QList<bool>> ScriptedDialogs::chooseRecovery(const RecoveryQuestion &question)
{
    recoveryQuestions.append(question);
    return takeOr(recoveryAnswers, std::optional<QList<bool>>());
}

QString ScriptedSystem::currentFolder() const
{
    return QDir::currentPath();
}

void ScriptedSystem::setCurrentFolder(const QString &path)
{
    QDir::setCurrent(path);
}

qint64 ScriptedSystem::readFileBlock(int descriptor, char *into, qint64 size)
{
    if (readPauseMs > 0)
        QThread::msleep(readPauseMs);
    return readBlock(descriptor, into, size);
}

QDateTime ScriptedSystem::now() const
{
    return clock.isValid() ? clock : QDateTime::currentDateTime();
}

bool ScriptedDialogs::choosePrinter(QPrinter &printer)
{
    ++printDialogs;
    if (printToPdf.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    return true;
}
