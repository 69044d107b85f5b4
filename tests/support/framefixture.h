#pragma once
// A real frame on the offscreen platform, in a temporary program folder, with
// scripted dialogs and system. Include only from tests that link the app.

#include "app/tform1.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "support/editorsteps.h"
#include "support/files.h"
#include "support/scriptedseams.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class FrameFixture {
public:
    FrameFixture()
    {
        system.folder = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath(QStringLiteral("Lists"));
        QDir(dir.path()).mkpath(QStringLiteral("work"));
        system.setCurrentFolder(dir.filePath(QStringLiteral("work")));
        system.state = stateDir.path() + QLatin1Char('/');
    }

    // Writes a file of the program folder (e.g. "config.ini", "Lists/tags.lst").
    void writeFile(const QString &name, const QByteArray &bytes) { writeBytes(dir.filePath(name), bytes); }
    QByteArray readFile(const QString &name) const { return fileBytes(dir.filePath(name)); }
    // A file of the work folder, the process's current folder.
    QString workPath(const QString &name) const { return dir.filePath(QStringLiteral("work/") + name); }

    // Creates the frame and shows it, which opens New1.
    app::TForm1 &start(const QStringList &args = {})
    {
        system.args = args;
        frame = std::make_unique<app::TForm1>(seams);
        frame->show();
        // Keys and focus need the frame active, which a window manager
        // grants in its own time.
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame.get()))
            qWarning("the frame did not become active");
        return *frame;
    }

    document::TForm2 *active() const { return frame->ActiveDocument(); }
    // The captions of the open document windows, oldest first.
    QStringList captions() const
    {
        QStringList list;
        for (document::TForm2 *document : frame->documents())
            list.append(document->caption());
        return list;
    }
    // The program's config.ini.
    QString configPath() const { return system.folders().config + QStringLiteral("config.ini"); }
    document::Editor *editor() const { return active() ? active()->memo1() : nullptr; }
    // Triggers a component's action, failing on a name the frame lacks.
    void trigger(const QString &name)
    {
        QAction *action = frame->action(name);
        QVERIFY2(action, qPrintable(name));
        action->trigger();
    }
    // Opens the file through the open dialog; the new window is the active one.
    void openThroughDialog(const QString &path)
    {
        dialogs.openAnswers.enqueue(path);
        trigger(QStringLiteral("openm"));
    }
    // The frame active again, as after another program had the focus.
    void activate()
    {
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    }

    // This program's own folder of the recovery journal, once the frame has
    // started: New1's copy is 000001.copy in it, the next window's 000002.copy.
    QString ownRecoveryFolder() const
    {
        const QString recovery = system.folders().state + QStringLiteral("recovery/");
        const QStringList own = QDir(recovery).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return own.size() == 1 ? recovery + own.first() + QLatin1Char('/') : QString();
    }
    // Puts a folder where New1's recovery copy goes, so writing it fails (for
    // root too): its path, to be removed once the copy may be written.
    QString blockFirstRecoveryCopy() const
    {
        const QString copy = ownRecoveryFolder() + QStringLiteral("000001.copy");
        return QDir().mkpath(copy + QStringLiteral("/in the way")) ? copy : QString();
    }

    // Closes a document window as its close box does.
    static void closeWindow(document::TForm2 *document)
    {
        document->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    QTemporaryDir stateDir;   // the program's state folder, for the journal of unsaved documents
    ScriptedDialogs dialogs;
    ScriptedSystem system;
    platform::Seams seams{dialogs, system};
    std::unique_ptr<app::TForm1> frame;
};
