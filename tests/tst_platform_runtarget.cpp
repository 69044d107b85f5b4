// What the Run command makes of its text: a program on the search path or at
// a path starts; anything else goes to the desktop; nothing is split.

#include "platform/runtarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace platform;

class RunTargetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void resolve_data();
    void resolve();
    void searchPathSplitsAtColons();
    void findProgramSkipsTheCurrentFolder();
    void desktopOpenArgument_data();
    void desktopOpenArgument();

private:
    void makeFile(const QString &name, bool executable);
    QTemporaryDir dir_;
};

void RunTargetTest::makeFile(const QString &name, bool executable)
{
    QFile file(dir_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

void RunTargetTest::initTestCase()
{
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("cwd/tool.d")));
    makeFile(QStringLiteral("bin/tool"), true);
    makeFile(QStringLiteral("bin/notes"), false);
    makeFile(QStringLiteral("bin/a;b"), true);
    makeFile(QStringLiteral("cwd/local"), true);
    makeFile(QStringLiteral("cwd/page.html"), false);
}

void RunTargetTest::resolve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");   // relative to the temporary folder for programs
    const int program = RunTarget::Program, open = RunTarget::Open;
    QTest::newRow("empty") << "" << int(RunTarget::Nothing) << "";
    QTest::newRow("on the search path") << "tool" << program << "bin/tool";
    QTest::newRow("not executable") << "notes" << open << "notes";
    QTest::newRow("not on the path") << "notepad" << open << "notepad";
    QTest::newRow("a name with ; is one name") << "a;b" << program << "bin/a;b";
    QTest::newRow("a command line is one name") << "tool --help" << open << "tool --help";
    QTest::newRow("shell syntax is one name") << "tool; touch x" << open << "tool; touch x";
    QTest::newRow("substitution is one name") << "$(tool)" << open << "$(tool)";
    QTest::newRow("relative path") << "./local" << program << "cwd/local";
    QTest::newRow("a bare local name is not run") << "local" << open << "local";
    QTest::newRow("relative document") << "./page.html" << open << "./page.html";
    QTest::newRow("a folder") << "./tool.d" << open << "./tool.d";
    QTest::newRow("address") << "http://example.org/a b" << open << "http://example.org/a b";
}

void RunTargetTest::resolve()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, target);
    // A relative entry and an empty one (the current folder) are never searched.
    const QStringList path = {QString(), QStringLiteral("."), QStringLiteral("cwd"), dir_.filePath("bin")};
    const RunTarget resolved = resolveRunTarget(text, dir_.filePath("cwd"), path);
    QCOMPARE(int(resolved.kind), kind);
    QCOMPARE(resolved.target, kind == RunTarget::Program ? dir_.filePath(target) : target);
}

void RunTargetTest::searchPathSplitsAtColons()
{
    QCOMPARE(searchPathFolders(QStringLiteral("/usr/bin:/bin::/opt/x")),
             QStringList({"/usr/bin", "/bin", "", "/opt/x"}));
}

void RunTargetTest::findProgramSkipsTheCurrentFolder()
{
    QDir::setCurrent(dir_.filePath("cwd"));
    QCOMPARE(findProgram("local", {QString(), QStringLiteral("."), QStringLiteral("../cwd")}), QString());
    QCOMPARE(findProgram("tool", {QStringLiteral("."), dir_.filePath("bin")}), dir_.filePath("bin/tool"));
    QCOMPARE(findProgram("notes", {dir_.filePath("bin")}), QString()); // not executable
}

void RunTargetTest::desktopOpenArgument_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("argument");
    QTest::newRow("an address") << "https://example.org/a b"
                                << "https://example.org/a b";
    QTest::newRow("a file, by a relative name")
        << "page.html" << QUrl::fromLocalFile(dir_.filePath("cwd/page.html")).toString();
    QTest::newRow("no such file") << "missing.html"
                                  << "missing.html";
}

void RunTargetTest::desktopOpenArgument()
{
    QFETCH(QString, target);
    QFETCH(QString, argument);
    QDir::setCurrent(dir_.filePath("cwd"));
    QCOMPARE(platform::desktopOpenArgument(target), argument);
}

QTEST_GUILESS_MAIN(RunTargetTest)
#include "tst_platform_runtarget.moc"
