// The folder of the journal of unsaved documents, from XDG_STATE_HOME.

#include "platform/recoveryfolder.h"

#include <QDir>
#include <QTest>

class RecoveryFolderTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheStateHome_data();
    void followsTheStateHome();
};

void RecoveryFolderTest::followsTheStateHome_data()
{
    QTest::addColumn<QByteArray>("stateHome");   // "-": unset
    QTest::addColumn<QString>("folder");
    const QString fallback = QDir::homePath() + "/.local/state/quillstone/recovery/";
    QTest::newRow("set") << QByteArray("/var/tmp/state") << "/var/tmp/state/quillstone/recovery/";
    QTest::newRow("set with a trailing slash") << QByteArray("/var/tmp/state/") << "/var/tmp/state/quillstone/recovery/";
    QTest::newRow("unset") << QByteArray("-") << fallback;
    QTest::newRow("empty") << QByteArray("") << fallback;
    QTest::newRow("relative, so ignored") << QByteArray("state") << fallback;
}

void RecoveryFolderTest::followsTheStateHome()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, folder);
    if (stateHome == "-")
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", stateHome);
    QCOMPARE(recoveryFolder(), folder);
}

QTEST_GUILESS_MAIN(RecoveryFolderTest)
#include "tst_platform_recoveryfolder.moc"
