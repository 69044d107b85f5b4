#pragma once
// A real frame on the offscreen platform, in a temporary program folder, with
// scripted dialogs and system. Include only from tests that link the app.

#include "app/tform1.h"
#include "document/editor.h"
#include "document/tform2.h"
#include "support/scriptedseams.h"

#include <QDir>
#include <QFile>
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
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Creates the frame and shows it, which opens New1.
    TForm1 &start(const QStringList &args = {})
    {
        system.args = args;
        frame = std::make_unique<TForm1>(seams);
        frame->show();
        // Keys and focus need the frame active, which a window manager
        // grants in its own time.
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame.get()))
            qWarning("the frame did not become active");
        return *frame;
    }

    TForm2 *active() const { return frame->ActiveDocument(); }
    Editor *editor() const { return active() ? active()->Memo1 : nullptr; }
    void trigger(const QString &name) { frame->action(name)->trigger(); }

    // Closes a document window as its close box does.
    static void closeWindow(TForm2 *document)
    {
        document->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    QTemporaryDir stateDir;   // the program's state folder, for the journal of unsaved documents
    ScriptedDialogs dialogs;
    ScriptedSystem system;
    Seams seams{dialogs, system};
    std::unique_ptr<TForm1> frame;
};
