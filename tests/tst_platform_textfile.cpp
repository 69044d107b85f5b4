#include "platform/fileerror.h"
#include "platform/textfile.h"
#include "support/files.h"
#include "support/nonregularfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

using codepage::CodePage;

class TextFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString writeRaw(const QByteArray &bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("list.txt"));
        writeBytes(path, bytes);
        return path;
    }

private slots:
    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("codePage");
        const int utf8 = int(CodePage::Utf8), cp1251 = int(CodePage::Windows1251);
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << utf8;
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"} << utf8;
        QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{"a", "b"} << utf8;
        QTest::newRow("mixed, no final break") << QByteArray("a\rb\nc\r\nd")
                                               << QStringList{"a", "b", "c", "d"} << utf8;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << utf8;
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n\r\n")
                                     << QStringList{"", "", "x", ""} << utf8;
        QTest::newRow("zero byte ends the text") << QByteArray("a\r\nb\0c\r\nd", 10)
                                                 << QStringList{"a", "b"} << utf8;
        QTest::newRow("windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\x98\xb9\r\n")
                                      << QStringList{u"Привет"_qs, u"\u0098№"_qs} << cp1251;
        QTest::newRow("utf-8") << QByteArray("Привет\r\n№\r\n") << QStringList{u"Привет"_qs, u"№"_qs}
                               << utf8;
    }

    void readsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(int, codePage);
        const TextFileLines read = readTextFileLines(writeRaw(bytes));
        QCOMPARE(read.lines, lines);
        QCOMPARE(int(read.codePage), codePage);
    }

    void writesBackInItsCodePage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("windows-1251, lf, no final break")
            << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\n\x98 \xb9") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n\x98 \xb9\r\n");
        QTest::newRow("utf-8, cr") << QByteArray("Привет\r№\r") << QByteArray("Привет\r\n№\r\n");
        QTest::newRow("empty lines kept") << QByteArray("\n\nx") << QByteArray("\r\n\r\nx\r\n");
    }

    void writesBackInItsCodePage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        const QString path = writeRaw(bytes);
        const TextFileLines read = readTextFileLines(path);
        writeListFile(path, read.lines, read.codePage);
        QCOMPARE(fileBytes(path), written);
    }

    void writingReplacesAndNeverLosesACharacter()
    {
        const QString path = writeRaw("a much longer old content\r\n");
        QCOMPARE(writeListFile(path, {u"Я"_qs, u"€"_qs, QString()}, CodePage::Windows1251), CodePage::Windows1251);
        QCOMPARE(fileBytes(path), QByteArray("\xdf\r\n\x88\r\n\r\n"));
        // A character the code page lacks: the whole list goes as UTF-8.
        QCOMPARE(writeListFile(path, {u"Я"_qs, u"€ ✓"_qs}, CodePage::Windows1251), CodePage::Utf8);
        QCOMPARE(fileBytes(path), QByteArray("Я\r\n€ ✓\r\n"));
        QCOMPARE(readTextFileLines(path).lines, QStringList({u"Я"_qs, u"€ ✓"_qs}));
        writeListFile(path, {}, CodePage::Utf8);
        QCOMPARE(fileBytes(path), QByteArray());
    }

    void readErrorNamesFileAndReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.txt" << "No such file or directory";
        QTest::newRow("a folder") << "folder" << "directory";
        // Reading these would block, never end, or fill the memory.
        QTest::newRow("a named pipe") << "pipe" << "named pipe";
        QTest::newRow("an endless device") << "zero" << "device";
        QTest::newRow("a socket") << "socket" << "socket";
        QTest::newRow("over the limit") << "sparse" << "larger than 128 MiB";
    }

    void readErrorNamesFileAndReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder")));
        const QString path = dir_.filePath(name);
        const QString kind = name == "sparse" ? QStringLiteral("sparse:%1").arg(kTextFileLimit + 1) : name;
        const SpecialFile special(path, kind);
        try {
            readTextFileLines(path);
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void aFileOfTheLimitIsRead()
    {
        const QString path = writeRaw("first\r\nsecond\r\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(kTextFileLimit));   // zero bytes after the text
        QCOMPARE(readTextFileLines(path).lines, QStringList({"first", "second"}));
    }

    void writeErrorNamesFile()
    {
        const QString path = dir_.filePath(QStringLiteral("gone/execs.txt"));
        try {
            writeListFile(path, {QStringLiteral("x")}, CodePage::Utf8);
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                     qPrintable(error.message()));
        }
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_platform_textfile.moc"
