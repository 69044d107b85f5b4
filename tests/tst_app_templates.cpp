// The templates menu on a real document window: page templates appended
// without an edit step, and the user's template looked up in the current
// folder.

#include "support/filesystemlimits.h"
#include "support/framefixture.h"
#include "platform/textfile.h"
#include "support/nonregularfiles.h"
#include "markup/templates.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

class TemplatesTest : public QObject {
    Q_OBJECT
private slots:
    void pageTemplatesAreAppendedWithoutAnEditStep_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("XHTML") << "XHTML1" << markup::xhtmlTemplate();
        QTest::newRow("HTML") << "HTML1" << markup::htmlTemplate();
        QTest::newRow("WML") << "WML1" << markup::wmlTemplate();
        QTest::newRow("XSL stylesheet") << "XSLStylesheet1" << markup::xslStylesheetTemplate();
    }

    void pageTemplatesAreAppendedWithoutAnEditStep()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, lines);
        FrameFixture f;
        TForm1 &frame = f.start();

        // An empty new document gets exactly the template, from line 1.
        f.trigger(command);
        QCOMPARE(f.editor()->lines(), lines);
        QVERIFY(!f.editor()->isModified());

        frame.NewExecute();
        Editor *editor = f.editor();
        const QStringList before = {"first", "second", "third"};
        loadText(editor, before.join("\r\n"));
        selectText(editor, 2, 2, "ec");   // caret in the middle, with a selection
        const QPair<int, int> caret = caretOf(editor);
        QSignalSpy changed(editor, &Editor::changed);
        f.trigger(command);
        QCOMPARE(editor->lines(), before + lines);
        QCOMPARE(caretOf(editor), caret);
        QVERIFY(!editor->hasSelection());
        QVERIFY(!editor->isModified());
        QCOMPARE(changed.count(), 0);
        editor->undo();   // nothing to undo: the template stays
        QCOMPARE(editor->lines(), before + lines);
    }

    void appendingKeepsCaretAndView()
    {
        FrameFixture f;
        f.start();
        Editor *editor = f.editor();
        QStringList lines;
        for (int i = 1; i <= 300; ++i)
            lines << QStringLiteral("line %1").arg(i);
        loadText(editor, lines.join("\r\n"));
        editor->setCaret(150, 3);
        auto *view = qobject_cast<QAbstractScrollArea *>(editor->editorWidget());
        QVERIFY(view);
        QCoreApplication::processEvents();
        const int scrolled = view->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        f.trigger("XSLStylesheet1");
        QCoreApplication::processEvents();
        QCOMPARE(editor->lineCount(), 300 + 19);
        QCOMPARE(caretOf(editor), qMakePair(150, 3));
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    }

    void userTemplateFollowsTheCurrentFolder_data()
    {
        QTest::addColumn<QString>("dialogCommand");
        QTest::newRow("file name (OpenDialog1)") << "filenameb";
        QTest::newRow("file insertion (OpenDialog1)") << "insfileb";
        QTest::newRow("opening a document") << "openb";
    }

    void userTemplateFollowsTheCurrentFolder()
    {
        QFETCH(QString, dialogCommand);
        FrameFixture f;
        TForm1 &frame = f.start();
        QDir(f.dir.path()).mkpath("work/Lists");
        f.writeFile("Lists/My template.html", "program folder\r\n");
        f.writeFile("work/Lists/My template.html", "started here");
        QDir(f.dir.path()).mkpath("other/Lists");
        f.writeFile("other/Lists/My template.html", "<p>\n</p>");
        f.writeFile("other/page.html", "page");

        f.trigger("N3");
        QCOMPARE(textOf(f.editor()), QStringLiteral("started here\r\n"));

        f.dialogs.openAnswers.enqueue(f.dir.filePath("other/page.html"));
        f.trigger(dialogCommand);
        frame.NewExecute();
        f.trigger("N3");
        QCOMPARE(textOf(f.editor()), QStringLiteral("<p>\r\n</p>\r\n"));
    }

    void unreadableUserTemplateIsReported()
    {
        FrameFixture f;
        f.start();
        QDir(f.dir.path()).mkpath("work/Lists");
        f.writeFile("work/Lists/My template.html", "secret");
        QFile file(f.dir.filePath("work/Lists/My template.html"));
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
        PermissionsBind bound;
        QVERIFY(bound.ok());
        QVERIFY(!file.open(QIODevice::ReadOnly));
        loadText(f.editor(), "[Hello]");
        selectText(f.editor(), 1, 2, "Hello");
        f.trigger("N3");
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors[0].startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(file.fileName())),
                 qPrintable(f.dialogs.errors[0]));
        QCOMPARE(textOf(f.editor()), QStringLiteral("[Hello]"));
    }

    void userTemplateThatIsNoFileIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a named pipe") << "pipe" << "named pipe";
        QTest::newRow("an endless device") << "zero" << "device";
        QTest::newRow("over the limit") << QStringLiteral("sparse:%1").arg(kTextFileLimit + 1) << "larger than 128 MiB";
    }

    void userTemplateThatIsNoFileIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        FrameFixture f;
        f.start();
        QDir(f.dir.path()).mkpath("work/Lists");
        const QString path = f.dir.filePath("work/Lists/My template.html");
        const SpecialFile special(path, kind);
        loadText(f.editor(), "[Hello]");
        selectText(f.editor(), 1, 2, "Hello");
        f.trigger("N3");
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors[0].startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path))
                     && f.dialogs.errors[0].contains(reason),
                 qPrintable(f.dialogs.errors[0]));
        QCOMPARE(textOf(f.editor()), QStringLiteral("[Hello]"));
    }
};

QTEST_MAIN(TemplatesTest)
#include "tst_app_templates.moc"
