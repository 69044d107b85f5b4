// A document's file state: where Save writes, and the window that carries it.

#include "document/documentstate.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "support/scriptedseams.h"

#include <QtTest>

using namespace platform;
using namespace document;

class DocumentStateTest : public QObject {
    Q_OBJECT
private slots:
    void saveTarget_data();
    void saveTarget();
    void pageFile_data();
    void pageFile();
    void theFileIsFixedWhenTheCaptionIsTaken();
    void eachWayOfComingByAFileSaysWhatTheWindowHolds();
    void setFileSetsEverythingAtOnce();
};

void DocumentStateTest::saveTarget_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("notLoaded");
    QTest::addColumn<QString>("target");
    QTest::newRow("New1, 4 characters") << "New1" << false << "";
    QTest::newRow("New10, 5 characters") << "New10" << false << "";
    QTest::newRow("a.htm, 5 characters") << "a.htm" << false << "";
    // A relative caption names a file of the current folder.
    QTest::newRow("New100, 6 characters") << "New100" << false << "New100";
    QTest::newRow("Новый1, 6 letters of two bytes") << "Новый1" << false << "Новый1";
    QTest::newRow("a relative path") << "../site/page.html" << false << "../site/page.html";
    QTest::newRow("a full path") << "/home/ann/page.html" << false << "/home/ann/page.html";
    QTest::newRow("a file that did not load") << "/home/ann/page.html" << true << "";
}

void DocumentStateTest::saveTarget()
{
    QFETCH(QString, caption);
    QFETCH(bool, notLoaded);
    QFETCH(QString, target);
    DocumentState state;
    state.setCaption(caption);
    state.notLoaded = notLoaded;
    QCOMPARE(state.saveTarget(), target.isEmpty() ? target : QDir::cleanPath(QDir::current().absoluteFilePath(target)));
}

void DocumentStateTest::pageFile_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("documentPath");
    QTest::addColumn<bool>("notLoaded");
    QTest::addColumn<QString>("file");   // relative: to the current folder
    QTest::newRow("a new document") << "New1" << "" << false << "";
    QTest::newRow("chosen through a dialog") << "/site/a.html" << "/site/a.html" << false << "/site/a.html";
    QTest::newRow("named at start-up") << "/site/a.html" << "" << false << "/site/a.html";
    QTest::newRow("named at start-up, relative") << "site/a.html" << "" << false << "site/a.html";
    // Its folder still holds what the page names, though the window has no claim on the file.
    QTest::newRow("did not load") << "/site/a.html" << "" << true << "/site/a.html";
    QTest::newRow("a short name that did not load") << "a.htm" << "" << true << "a.htm";
}

void DocumentStateTest::pageFile()
{
    QFETCH(QString, caption);
    QFETCH(QString, documentPath);
    QFETCH(bool, notLoaded);
    QFETCH(QString, file);
    DocumentState state(caption);
    state.DocumentPath = documentPath;
    state.notLoaded = notLoaded;
    QCOMPARE(state.pageFile(), file.isEmpty() ? file : QDir::cleanPath(QDir::current().absoluteFilePath(file)));
}

void DocumentStateTest::theFileIsFixedWhenTheCaptionIsTaken()
{
    const QString before = QDir::currentPath();
    QTemporaryDir first, second;
    QVERIFY(QDir::setCurrent(first.path()));
    const DocumentState state(QStringLiteral("page.html"));
    QVERIFY(QDir::setCurrent(second.path()));
    QCOMPARE(state.caption, QStringLiteral("page.html"));
    QCOMPARE(state.saveTarget(), QDir(first.path()).absoluteFilePath(QStringLiteral("page.html")));
    DocumentState retitled = state;
    retitled.setCaption(QStringLiteral("other.html"));
    QCOMPARE(retitled.saveTarget(), QDir(second.path()).absoluteFilePath(QStringLiteral("other.html")));
    QVERIFY(QDir::setCurrent(before));
}

void DocumentStateTest::eachWayOfComingByAFileSaysWhatTheWindowHolds()
{
    const DocumentFormat format{LineBreak::Lf, codepage::CodePage::Windows1251};
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = 7;

    // Read from the file its title names: Save writes back there, and only
    // the file dialogs set DocumentPath.
    const DocumentState loaded = DocumentState::loaded(QStringLiteral("/site/a.html"), format, stamp);
    QCOMPARE(loaded.caption, QStringLiteral("/site/a.html"));
    QCOMPARE(loaded.saveTarget(), QStringLiteral("/site/a.html"));
    QVERIFY(loaded.DocumentPath.isEmpty());
    QCOMPARE(loaded.format.codePage, codepage::CodePage::Windows1251);
    QVERIFY(loaded.stamp == stamp);
    QVERIFY(!loaded.notLoaded);

    // Not read: no claim on the file, whose page still lies in its folder.
    const DocumentState failed = DocumentState::loadFailed(QStringLiteral("/site/a.html"));
    QCOMPARE(failed.caption, QStringLiteral("/site/a.html"));
    QVERIFY(failed.notLoaded);
    QVERIFY(failed.saveTarget().isEmpty());
    QCOMPARE(failed.pageFile(), QStringLiteral("/site/a.html"));
    QVERIFY(!failed.stamp);
    QCOMPARE(failed.format.codePage, codepage::CodePage::Utf8);

    // Chosen in Save As: the title and DocumentPath are the file.
    const DocumentState saved = DocumentState::savedAs(QStringLiteral("/site/b.html"), format, stamp);
    QCOMPARE(saved.caption, QStringLiteral("/site/b.html"));
    QCOMPARE(saved.DocumentPath, QStringLiteral("/site/b.html"));
    QCOMPARE(saved.saveTarget(), QStringLiteral("/site/b.html"));
    QCOMPARE(saved.format.lineBreak, LineBreak::Lf);
    QVERIFY(saved.stamp == stamp);
    QVERIFY(!saved.notLoaded);

    // A title alone knows nothing of its file.
    const DocumentState titled(QStringLiteral("New1"));
    QVERIFY(titled.saveTarget().isEmpty());
    QVERIFY(!titled.stamp);
    QVERIFY(!titled.notLoaded);
}

void DocumentStateTest::setFileSetsEverythingAtOnce()
{
    ScriptedDialogs dialogs;
    ScriptedSystem system;
    QTemporaryDir folder;
    system.folder = folder.path() + QLatin1Char('/');
    Seams seams{dialogs, system};
    TForm2 window(QStringLiteral("Form2"), seams);
    QCOMPARE(window.caption(), QStringLiteral("MDI"));
    QCOMPARE(window.windowTitle(), QStringLiteral("MDI"));
    const DocumentFormat format{LineBreak::Lf, codepage::CodePage::Windows1251};
    window.memo1()->ReplaceSelection(QStringLiteral("typed"));
    QVERIFY(window.memo1()->isModified());
    DocumentState state = DocumentState::loadFailed(QStringLiteral("/site/a.html"));
    state.DocumentPath = QStringLiteral("/site/a.html");
    state.format = format;
    window.setFile(state);
    // The text stands for that file from now on.
    QVERIFY(!window.memo1()->isModified());
    QCOMPARE(window.windowTitle(), QStringLiteral("/site/a.html"));
    QCOMPARE(window.caption(), QStringLiteral("/site/a.html"));
    QCOMPARE(window.state().DocumentPath, QStringLiteral("/site/a.html"));
    QCOMPARE(window.state().format.lineBreak, LineBreak::Lf);
    QCOMPARE(window.state().format.codePage, codepage::CodePage::Windows1251);
    QVERIFY(window.state().notLoaded);
    window.memo1()->ReplaceSelection(QStringLiteral("more"));
    window.setFile(DocumentState(QStringLiteral("New2")));
    QVERIFY(!window.memo1()->isModified());
    QCOMPARE(window.windowTitle(), QStringLiteral("New2"));
    QVERIFY(window.state().DocumentPath.isEmpty());
    QCOMPARE(window.state().format.lineBreak, LineBreak::CrLf);
    QCOMPARE(window.state().format.codePage, codepage::CodePage::Utf8);
    QVERIFY(!window.state().notLoaded);
}

QTEST_MAIN(DocumentStateTest)
#include "tst_document_documentstate.moc"
