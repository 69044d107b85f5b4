// The program loads its plug-ins from its own folder by full path: a library
// of the same file name planted in a folder on LD_LIBRARY_PATH, or in the
// current folder, never gets in. The loader reads LD_LIBRARY_PATH when a
// process starts, so the program runs as a child with it set.

#include "support/testplugins.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace transform;

class PluginLoadingTest : public QObject {
    Q_OBJECT
private slots:
    void libraryPlantedOnTheSearchPathIsNotLoaded();

private:
    QByteArray runWithPlantedLibrary(const QString &program, const QStringList &arguments);

    QTemporaryDir dir_;
};

QByteArray PluginLoadingTest::runWithPlantedLibrary(const QString &program, const QStringList &arguments)
{
    const QString mark = dir_.filePath("mark.txt");
    QFile::remove(mark);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", dir_.filePath("planted"));
    environment.insert("QS_PROBE_MARK", mark);
    environment.insert("QS_QUIT_WHEN_IDLE", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", dir_.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    // The current folder is no place to look either.
    child.setWorkingDirectory(dir_.filePath("planted"));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(120000))
        child.kill();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qWarning("%s ended with %d", qPrintable(program), child.exitCode());
    QFile file(mark);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PluginLoadingTest::libraryPlantedOnTheSearchPathIsNotLoaded()
{
    QVERIFY(dir_.isValid());
    const QDir top(dir_.path());
    QVERIFY(top.mkpath("program/Lists"));
    QVERIFY(top.mkpath("planted"));
    const QString program = dir_.filePath("program/quillstone");
    QVERIFY(QFile::copy(QStringLiteral(QS_PROGRAM_FILE), program));
    plant(testPlugin("probe"), dir_.filePath("program"), "p.splu");
    plant(testPlugin("planted"), dir_.filePath("planted"), "p.splu");

    // The planted library is there to be found by a bare name...
    QCOMPARE(runWithPlantedLibrary(QStringLiteral(QS_TEST_PLUGINS "/loadbyname"), {"p.splu"}),
             QByteArray("loaded planted\n"));
    // ...and the program loads its own.
    QCOMPARE(runWithPlantedLibrary(program, {}), QByteArray("loaded probe\nnamed probe\n"));
}

QTEST_GUILESS_MAIN(PluginLoadingTest)
#include "tst_app_pluginloading.moc"
