// Where the program's files are: a program folder beside the executable, or an
// installed program whose written files live in the person's folders.

#include "platform/programfolders.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class ProgramFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void listsBesideTheExecutableMakeAProgramFolder();
    void withoutListsTheProgramIsInstalled();
    void baseFolderVariables_data();
    void baseFolderVariables();
    void writePermissionDecidesNothing_data();
    void writePermissionDecidesNothing();
    void userFolderIsSeededWithTheMissingListsOnly();
    void aProgramFolderIsLeftAlone();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
    HomeFolders home_;
};

void ProgramFoldersTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    home_ = HomeFolders();
    home_.home = path("home");
    QDir().mkpath(path("prefix/bin"));
}

void ProgramFoldersTest::listsBesideTheExecutableMakeAProgramFolder()
{
    QDir().mkpath(path("prefix/bin/Lists"));
    const ProgramFolders f = locateProgramFolders(path("prefix/bin"), home_);
    const QString folder = path("prefix/bin") + "/";
    QCOMPARE(f.data, folder);
    QCOMPARE(f.config, folder);
    QCOMPARE(f.user, folder);
    QCOMPARE(f.seed, QString());
    QCOMPARE(f.userPlugins, QString());   // plug-ins only from the program folder
    QCOMPARE(f.modules, folder);
    // The program's own state never goes into a program folder.
    QCOMPARE(f.state, path("home/.local/state/quillstone/"));
    QCOMPARE(f.cache, path("home/.cache/quillstone/"));
    QCOMPARE(f.runtime, QString());   // no runtime folder without its variable
}

void ProgramFoldersTest::withoutListsTheProgramIsInstalled()
{
    // A file named Lists is no Lists folder.
    writeBytes(path("prefix/bin/Lists"), "not a folder");
    const ProgramFolders f = locateProgramFolders(path("prefix/bin"), home_);
    QCOMPARE(f.data, path("prefix/share/quillstone/"));
    QCOMPARE(f.seed, path("prefix/share/quillstone/Lists/"));
    QCOMPARE(f.modules, path("prefix/lib/quillstone/modules/"));
    QCOMPARE(f.userPlugins, path("home/.local/share/quillstone/plugins/"));
    QCOMPARE(f.config, path("home/.config/quillstone/"));
    QCOMPARE(f.user, path("home/.local/share/quillstone/"));
    QCOMPARE(f.state, path("home/.local/state/quillstone/"));
    QCOMPARE(f.cache, path("home/.cache/quillstone/"));
}

void ProgramFoldersTest::baseFolderVariables_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("used");
    QTest::newRow("absolute") << "/xdg/base" << true;
    QTest::newRow("absolute with slash") << "/xdg/base/" << true;
    QTest::newRow("relative is ignored") << "xdg/base" << false;
    QTest::newRow("empty") << "" << false;
}

void ProgramFoldersTest::baseFolderVariables()
{
    QFETCH(QString, value);
    QFETCH(bool, used);
    HomeFolders home = home_;
    home.configHome = home.dataHome = home.stateHome = home.cacheHome = home.runtimeDir = value;
    const ProgramFolders f = locateProgramFolders(path("prefix/bin"), home);
    QCOMPARE(f.config, used ? "/xdg/base/quillstone/" : path("home/.config/quillstone/"));
    QCOMPARE(f.user, used ? "/xdg/base/quillstone/" : path("home/.local/share/quillstone/"));
    QCOMPARE(f.userPlugins, used ? "/xdg/base/quillstone/plugins/" : path("home/.local/share/quillstone/plugins/"));
    QCOMPARE(f.state, used ? "/xdg/base/quillstone/" : path("home/.local/state/quillstone/"));
    QCOMPARE(f.cache, used ? "/xdg/base/quillstone/" : path("home/.cache/quillstone/"));
    QCOMPARE(f.runtime, used ? "/xdg/base/quillstone/" : QString());
}

void ProgramFoldersTest::writePermissionDecidesNothing_data()
{
    QTest::addColumn<bool>("lists");
    QTest::newRow("read-only program folder") << true;
    QTest::newRow("read-only folder without lists") << false;
}

void ProgramFoldersTest::writePermissionDecidesNothing()
{
    QFETCH(bool, lists);
    if (lists)
        QDir().mkpath(path("prefix/bin/Lists"));
    QFile::setPermissions(path("prefix/bin"), QFile::ReadOwner | QFile::ExeOwner);
    const ProgramFolders f = locateProgramFolders(path("prefix/bin"), home_);
    QFile::setPermissions(path("prefix/bin"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(f.config, lists ? path("prefix/bin/") : path("home/.config/quillstone/"));
}

void ProgramFoldersTest::userFolderIsSeededWithTheMissingListsOnly()
{
    writeBytes(path("prefix/share/quillstone/Lists/autos.txt"), "shipped autos\r\n");
    writeBytes(path("prefix/share/quillstone/Lists/tags.lst"), "<b></b>\r\n");
    QFile::setPermissions(path("prefix/share/quillstone/Lists/tags.lst"), QFile::ReadOwner | QFile::ReadOther);
    writeBytes(path("home/.local/share/quillstone/Lists/autos.txt"), "my autos\r\n");
    const ProgramFolders f = locateProgramFolders(path("prefix/bin"), home_);

    prepareUserFolders(f);
    QVERIFY(QFileInfo(f.config).isDir());
    QCOMPARE(fileBytes(f.user + "Lists/autos.txt"), QByteArray("my autos\r\n"));
    QCOMPARE(fileBytes(f.user + "Lists/tags.lst"), QByteArray("<b></b>\r\n"));
    // The copy is the person's to change, though the installed file is read-only.
    QVERIFY(QFileInfo(f.user + "Lists/tags.lst").isWritable());
    QCOMPARE(fileBytes(path("prefix/share/quillstone/Lists/autos.txt")), QByteArray("shipped autos\r\n"));

    writeBytes(f.user + "Lists/tags.lst", "<i></i>\r\n");
    prepareUserFolders(f);
    QCOMPARE(fileBytes(f.user + "Lists/tags.lst"), QByteArray("<i></i>\r\n"));
}

void ProgramFoldersTest::aProgramFolderIsLeftAlone()
{
    QDir().mkpath(path("prefix/bin/Lists"));
    const ProgramFolders f = locateProgramFolders(path("prefix/bin"), home_);
    prepareUserFolders(f);
    QVERIFY(!QFileInfo::exists(path("home")));
    QCOMPARE(QDir(path("prefix/bin/Lists")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

QTEST_GUILESS_MAIN(ProgramFoldersTest)
#include "tst_platform_programfolders.moc"
