// The recent files of the File menu: which files the list takes and in what
// order, config.ini's [RECENT], choosing an entry, a file that is gone, and
// clearing the list.

#include "app/recentfiles.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "support/framefixture.h"

#include <QMdiArea>
#include <QMenu>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// The submenu's file entries as it shows them once opened: the tips.
QStringList shownFiles(FrameFixture &f)
{
    QMenu *menu = f.frame->popupMenu(QStringLiteral("recentm"));
    emit menu->aboutToShow();
    QStringList files;
    for (QAction *entry : menu->actions()) {
        if (entry->isSeparator() || entry->objectName() == QLatin1String("clearrecentm"))
            break;
        files.append(entry->toolTip());
    }
    return files;
}

QAction *entryFor(FrameFixture &f, const QString &file)
{
    QMenu *menu = f.frame->popupMenu(QStringLiteral("recentm"));
    emit menu->aboutToShow();
    for (QAction *entry : menu->actions())
        if (entry->toolTip() == file)
            return entry;
    return nullptr;
}

void writeRecent(FrameFixture &f, const QStringList &files)
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < files.size(); ++i)
        values.append({QStringLiteral("File") + QString::number(i + 1), files[i]});
    ini::writeStrings(f.configPath(), QStringLiteral("RECENT"), values);
}

} // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT
private slots:
    void listTakesAFileOnceNewestFirst_data();
    void listTakesAFileOnceNewestFirst();
    void openedAndSavedFilesAreListed();
    void fileNamedAtStartIsListedOnceThePageIsPainted();
    void entryShowsTheNameAndOpensTheFileAsOpenDoes();
    void goneFileIsRemovedWithAMessage();
    void clearListEmptiesIt();
};

void RecentFilesTest::listTakesAFileOnceNewestFirst_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("after");
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten.append(QStringLiteral("/f%1").arg(i));

    QTest::newRow("empty") << QStringList() << "/a" << QStringList{"/a"};
    QTest::newRow("new file in front") << QStringList{"/a", "/b"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::newRow("listed file moves up") << QStringList{"/a", "/b", "/c"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::newRow("the eleventh drops the oldest")
        << ten << "/x" << QStringList{"/x", "/f1", "/f2", "/f3", "/f4", "/f5", "/f6", "/f7", "/f8", "/f9"};
    QTest::newRow("a listed one of ten drops none") << ten << "/f10"
                                                    << QStringList{"/f10", "/f1", "/f2", "/f3", "/f4", "/f5", "/f6",
                                                                   "/f7", "/f8", "/f9"};
    QTest::newRow("made full and clean") << QStringList{"/d/a"} << "/d/sub/../a" << QStringList{"/d/a"};
}

void RecentFilesTest::listTakesAFileOnceNewestFirst()
{
    QFETCH(QStringList, before);
    QFETCH(QString, file);
    QFETCH(QStringList, after);
    QCOMPARE(recentfiles::withFile(before, file), after);
}

void RecentFilesTest::openedAndSavedFilesAreListed()
{
    FrameFixture f;
    const QString a = f.workPath("a.html"), b = f.workPath("b.html"), c = f.workPath("c.html");
    writeBytes(a, "a\n");
    writeBytes(b, "b\n");
    f.start();
    QCOMPARE(shownFiles(f), QStringList());

    f.openThroughDialog(a);
    f.openThroughDialog(b);
    QCOMPARE(shownFiles(f), QStringList({b, a}));
    // A name that is no file yet is no recent file.
    f.openThroughDialog(f.workPath("none.html"));
    QCOMPARE(shownFiles(f), QStringList({b, a}));

    f.frame->NewExecute();
    f.dialogs.saveAnswers.enqueue(c);
    f.trigger("N2");
    QCOMPARE(shownFiles(f), QStringList({c, b, a}));
    // Save writes the file of a's window, which comes first again.
    f.frame->mdiArea()->setActiveSubWindow(f.frame->documents().at(1)->subWindow());
    QCOMPARE(f.active()->caption(), a);
    f.trigger("savem");
    QCOMPARE(shownFiles(f), QStringList({a, c, b}));

    const Settings settings(f.system.folders());
    QCOMPARE(settings.text("RECENT", "File1", QString()), a);
    QCOMPARE(settings.text("RECENT", "File3", QString()), b);
    QCOMPARE(settings.text("RECENT", "File4", "none"), QString());
    // Kept for the next start.
    f.frame.reset();
    f.start();
    QCOMPARE(shownFiles(f), QStringList({a, c, b}));
    QCOMPARE(f.dialogs.errors, QStringList());
}

void RecentFilesTest::fileNamedAtStartIsListedOnceThePageIsPainted()
{
    FrameFixture f;
    const QString page = f.workPath("start.html");
    writeBytes(page, "<p>\n");
    f.start({page});
    QTRY_COMPARE(shownFiles(f), QStringList{page});
}

void RecentFilesTest::entryShowsTheNameAndOpensTheFileAsOpenDoes()
{
    FrameFixture f;
    const QString a = f.workPath("a&b.html"), b = f.workPath("folder/b.html");
    writeBytes(a, "first\nsecond\n");
    writeBytes(b, "b\n");
    writeRecent(f, {b, a});
    f.start();

    QAction *entry = entryFor(f, a);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("&2 a&&b.html"));
    QCOMPARE(entry->statusTip(), a);
    entry->trigger();
    QCOMPARE(f.frame->documents().size(), 2);
    QCOMPARE(f.active()->caption(), a);
    QCOMPARE(f.active()->state().DocumentPath, a);
    QCOMPARE(textOf(f.editor()), QStringLiteral("first\r\nsecond"));
    // As after Open: counted as changed, so closing asks.
    QVERIFY(f.editor()->isModified());
    QCOMPARE(shownFiles(f), QStringList({a, b}));
    QCOMPARE(f.dialogs.informations, QStringList());
}

void RecentFilesTest::goneFileIsRemovedWithAMessage()
{
    FrameFixture f;
    const QString kept = f.workPath("kept.html"), gone = f.workPath("gone.html"), folder = f.workPath("folder");
    writeBytes(kept, "k\n");
    QVERIFY(QDir().mkpath(folder));
    writeRecent(f, {gone, kept, folder});
    f.start();
    QCOMPARE(shownFiles(f), QStringList({gone, kept, folder}));

    entryFor(f, gone)->trigger();
    QCOMPARE(f.dialogs.informations,
             QStringList{QStringLiteral("Файл «%1» не найден и убран из списка.").arg(gone)});
    QCOMPARE(f.frame->documents().size(), 1);
    QCOMPARE(shownFiles(f), QStringList({kept, folder}));
    // A folder is no file to open either.
    entryFor(f, folder)->trigger();
    QCOMPARE(f.dialogs.informations.size(), 2);
    QCOMPARE(shownFiles(f), QStringList{kept});
    QCOMPARE(f.frame->documents().size(), 1);
}

void RecentFilesTest::clearListEmptiesIt()
{
    FrameFixture f;
    const QString a = f.workPath("a.html");
    writeBytes(a, "a\n");
    writeRecent(f, {a, f.workPath("b.html")});
    f.start();
    f.trigger("clearrecentm");
    QCOMPARE(shownFiles(f), QStringList());
    QMenu *menu = f.frame->popupMenu(QStringLiteral("recentm"));
    QCOMPARE(menu->actions().size(), 1);   // the clear item alone, no separator
    QCOMPARE(Settings(f.system.folders()).text("RECENT", "File1", "none"), QString());
    // The list fills again from there.
    f.openThroughDialog(a);
    QCOMPARE(shownFiles(f), QStringList{a});
}

QTEST_MAIN(RecentFilesTest)
#include "tst_app_recentfiles.moc"
