// A document's file state: where Save writes, and the window that carries it.

#include "document/documentstate.h"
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
    const DocumentState state(caption, documentPath, DocumentFormat(), notLoaded);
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
    window.setFile({QStringLiteral("/site/a.html"), QStringLiteral("/site/a.html"), format, true});
    QCOMPARE(window.windowTitle(), QStringLiteral("/site/a.html"));
    QCOMPARE(window.caption(), QStringLiteral("/site/a.html"));
    QCOMPARE(window.state().DocumentPath, QStringLiteral("/site/a.html"));
    QCOMPARE(window.state().format.lineBreak, LineBreak::Lf);
    QCOMPARE(window.state().format.codePage, codepage::CodePage::Windows1251);
    QVERIFY(window.state().notLoaded);
    window.setFile({QStringLiteral("New2")});
    QCOMPARE(window.windowTitle(), QStringLiteral("New2"));
    QVERIFY(window.state().DocumentPath.isEmpty());
    QCOMPARE(window.state().format.lineBreak, LineBreak::CrLf);
    QCOMPARE(window.state().format.codePage, codepage::CodePage::Utf8);
    QVERIFY(!window.state().notLoaded);
}

QTEST_MAIN(DocumentStateTest)
#include "tst_document_documentstate.moc"
