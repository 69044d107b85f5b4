// Writing files: the atomic way by default, in place where a file cannot be
// replaced by a new one, and what is left behind when either fails.

#include "platform/fileerror.h"
#include "platform/filewriter.h"
#include "support/files.h"
#include "support/filesystemlimits.h"
#include "support/nonregularfiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace platform;

namespace {

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList copiesLeft()
{
    return QDir(inPlaceCopyFolder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class FileWriterTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir cache_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString &name) const { return dir_->filePath(name); }

private slots:
    // Copies of files written in place go to this test's own cache folder.
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path())); }
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QDir(inPlaceCopyFolder()).removeRecursively();
    }

    void replacesByANewFile()
    {
        const QString page = path("page.html");
        writeBytes(page, "a much longer old text\n");
        const ino_t before = inodeOf(page);
        writeFileBytes(page, {"new", " text\n"});
        QCOMPARE(fileBytes(page), QByteArray("new text\n"));
        QVERIFY(inodeOf(page) != before);   // the old file was replaced, not rewritten
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList("page.html"));
    }

    void everyNameOfAHardLinkedFileSeesTheNewText()
    {
        const QString page = path("page.html");
        const QString other = path("other-name.html");
        writeBytes(page, "old text that is longer\n");
        QVERIFY(QFile::link(page, path("soft.html")));   // a symbolic link besides
        QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()), 0);
        writeFileBytes(page, {"new\n"});
        QCOMPARE(fileBytes(page), QByteArray("new\n"));
        QCOMPARE(fileBytes(other), QByteArray("new\n"));
        QCOMPARE(inodeOf(page), inodeOf(other));
        QVERIFY(copiesLeft().isEmpty());   // the copy goes once the write succeeded

        writeFileBytes(path("soft.html"), {"through the link\n"});
        QVERIFY(QFileInfo(path("soft.html")).isSymLink());
        QCOMPARE(fileBytes(other), QByteArray("through the link\n"));
    }

    void aFolderThatTakesNoNewFilesIsWrittenInPlace()
    {
        const QString page = path("shared/page.html");
        QVERIFY(QDir(dir_->path()).mkdir("shared"));
        writeBytes(page, "old\n");
        const ino_t before = inodeOf(page);
        {
            FolderWithoutNewFiles shared(path("shared"));
            if (!shared.refusesNewFiles())
                QSKIP("no folder here can be made to refuse new files");
            writeFileBytes(page, {"the new, longer text\n"});
        }
        QCOMPARE(fileBytes(page), QByteArray("the new, longer text\n"));
        QCOMPARE(inodeOf(page), before);
        QCOMPARE(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden), QStringList("page.html"));
        QVERIFY(copiesLeft().isEmpty());
    }

    void aNewFileInSuchAFolderFails()
    {
        QVERIFY(QDir(dir_->path()).mkdir("shared"));
        FolderWithoutNewFiles shared(path("shared"));
        if (!shared.refusesNewFiles())
            QSKIP("no folder here can be made to refuse new files");
        QVERIFY_THROWS_EXCEPTION(FileError, writeFileBytes(path("shared/new.html"), {"x"}));
        QVERIFY(!QFile::exists(path("shared/new.html")));
    }

    void whatIsNoFileIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe" << "named pipe";
        QTest::newRow("device") << "null" << "device";
        QTest::newRow("socket") << "socket" << "socket";
    }

    void whatIsNoFileIsNeverReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString target = path("target");
        const QByteArray native = QFile::encodeName(target);
        const SpecialFile special(target, kind);
        QVERIFY(special.made());
        struct stat before;
        QCOMPARE(::stat(native.constData(), &before), 0);
        try {
            writeFileBytes(target, {"text\n"});
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target))
                         && error.message().contains(reason),
                     qPrintable(error.message()));
        }
        struct stat after;
        QCOMPARE(::stat(native.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    void aFullDiskLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<bool>("linked");        // written in place
        QTest::addColumn<bool>("copyOnDisk");    // the cache folder on the same filesystem
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::newRow("replaced") << false << false << 8 * 1024 << 200 * 1024;
        QTest::newRow("in place") << true << false << 8 * 1024 << 200 * 1024;
        // Room for the new bytes, not for them and the copy of the old ones.
        QTest::newRow("in place, the copy beside it") << true << true << 24 * 1024 << 56 * 1024;
    }

    void aFullDiskLeavesTheOldFileWhole()
    {
        QFETCH(bool, linked);
        QFETCH(bool, copyOnDisk);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        const QString folder = path("disk");
        SmallFilesystem disk(folder, 64 * 1024);
        if (!disk.mounted())
            QSKIP("no filesystem can be mounted here (needs root)");
        const auto restore = qScopeGuard([cache = qgetenv("XDG_CACHE_HOME")] { qputenv("XDG_CACHE_HOME", cache); });
        if (copyOnDisk)
            qputenv("XDG_CACHE_HOME", QFile::encodeName(folder + "/cache"));
        const QString page = folder + "/page.html";
        const QByteArray old(oldSize, 'o');
        writeBytes(page, old);
        if (linked)
            QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(folder + "/link").constData()), 0);
        try {
            writeFileBytes(page, {QByteArray(newSize, 'n')});
            QFAIL("no error");
        } catch (const PartialWriteError &error) {
            QFAIL(qPrintable("the room was not checked first: " + error.message()));
        } catch (const FileError &error) {
            QVERIFY2(error.message().contains(page) && error.message().contains("No space left on device"),
                     qPrintable(error.message()));
        }
        QVERIFY(fileBytes(page) == old);
        QVERIFY(copiesLeft().isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), linked ? 2 : 1);
    }

    void aWriteInPlaceThatStopsKeepsACopy()
    {
        const QString page = path("page.html");
        const QByteArray old = "<p>the old page</p>\n";
        writeBytes(page, old);
        QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(path("link")).constData()), 0);
        try {
            FileSizeLimit limit(4096);   // room enough on disk, but the write stops at 4 KiB
            QVERIFY(limit.ok());
            writeFileBytes(page, {QByteArray(64 * 1024, 'n')});
            QFAIL("no error");
        } catch (const PartialWriteError &error) {
            QCOMPARE(error.path, page);
            QCOMPARE(error.reason, QStringLiteral("File too large"));
            QVERIFY(error.copy.startsWith(inPlaceCopyFolder() + "/page.html."));
            QCOMPARE(fileBytes(error.copy), old);
            QVERIFY(error.message().contains(page) && error.message().contains(error.copy));
            QCOMPARE(copiesLeft().size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(FileWriterTest)
#include "tst_platform_filewriter.moc"
