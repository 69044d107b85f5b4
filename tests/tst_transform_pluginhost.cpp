// The plug-in host with real libraries: the scan of a folder, the start-up
// load and its caption, a click against a document, the code page at the
// boundary, and the example plug-ins.

#include "platform/codepage.h"
#include "support/files.h"
#include "support/testplugins.h"
#include "transform/pluginhost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>

using namespace platform;
using namespace transform;

using pluginhost::PluginDocument;
using pluginhost::PluginHost;

namespace {

// A document that answers with the selections queued (the last one again
// once the queue is down to it) and records what the plug-in did.
class FakeDocument : public PluginDocument {
public:
    explicit FakeDocument(QStringList selections = {QString()}) : selections_(std::move(selections)) {}

    QString selectedText() const override
    {
        ++reads;
        return selections_.size() > 1 ? selections_.takeFirst() : selections_.first();
    }
    bool convertSelection(const PieceConversion &conversion) override
    {
        conversion.take(selectedText());
        conversion.convert();
        QString result, piece;
        while (conversion.give(piece))
            result += piece;
        replaced.append(result);
        return true;
    }
    void appendLine(const QString &line) override { appended.append(line); }
    qint64 largestText() const override { return largest; }
    qint64 longestLine() const override { return longestLineBytes; }
    void refusedAsTooLarge() override { ++refusals; }
    void beforeCall() override
    {
        if (onBeforeCall)
            onBeforeCall();
    }

    mutable int reads = 0;
    QStringList replaced, appended;
    qint64 largest = 1 << 20;
    qint64 longestLineBytes = 1 << 20;
    int refusals = 0;
    std::function<void()> onBeforeCall;

private:
    mutable QStringList selections_;
};

QByteArray cp1251(const QString &text)
{
    return codepage::encode(text, codepage::CodePage::Windows1251);
}

bool isLoaded(const QString &path)
{
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle;
}

} // namespace

class PluginHostTest : public QObject {
    Q_OBJECT
private slots:
    void scanFindsEntriesOfEveryKindSortedByName();
    void scanSortsWithoutRegardToLetterCase_data();
    void scanSortsWithoutRegardToLetterCase();
    void scanOfAFolderWithoutPlugins_data();
    void scanOfAFolderWithoutPlugins();
    void loadGivesTheCaptionOrNothing_data();
    void loadGivesTheCaptionOrNothing();
    void aNameWithAFolderIsNoPlugin();
    void clickCallsTheExportsInOrder();
    void clickReadsTheSelectionAgainForConvertStr();
    void nullResultsAreEmptyTexts();
    void emptySelectionIsAnEmptyTextNotNull();
    void textsCrossInTheInterfaceCodePage_data();
    void textsCrossInTheInterfaceCodePage();
    void aPluginOnlyAppendingLeavesTheSelection();
    void exceptionEndsTheClickWhereItHappened();
    void textOverTheDocumentsLimitsIsRefused_data();
    void textOverTheDocumentsLimitsIsRefused();
    void clickLoadIsReleasedAndTheStartUpLoadStays();
    void libraryGoneAtTheClickRunsNothing();
    void exampleUpperCaseInWindows1251_data();
    void exampleUpperCaseInWindows1251();
    void exampleClickCounterCountsAcrossClicks();
    void exampleNameOnlyDoesNothing();
    void exampleEntitiesSeesEveryCharacter();
};

void PluginHostTest::scanFindsEntriesOfEveryKindSortedByName()
{
    QTemporaryDir dir;
    for (const char *name : {"b.splu", "A.splu", ".hidden.splu", ".splu", "notes.txt", "x.splu.bak", "Y.SPLU"})
        writeBytes(dir.filePath(name), "not a library");
    QVERIFY(QDir(dir.path()).mkdir("dir.splu"));
    QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("broken.splu")));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.splu")).constData(), 0600) == 0);

    QCOMPARE(PluginHost(dir.path()).findPluginFiles(),
             QStringList({".hidden.splu", ".splu", "A.splu", "b.splu", "broken.splu", "dir.splu", "pipe.splu"}));
}

void PluginHostTest::scanSortsWithoutRegardToLetterCase_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("order");
    // Byte order would put every capital first: B1, a2, b.
    QTest::newRow("a capital among small letters") << QStringList{"b.splu", "B1.splu", "a2.splu"}
                                                   << QStringList{"a2.splu", "b.splu", "B1.splu"};
    QTest::newRow("small letters among capitals") << QStringList{"C.splu", "b1.splu", "B.splu", "A2.splu"}
                                                  << QStringList{"A2.splu", "B.splu", "b1.splu", "C.splu"};
    // Names that differ in case alone keep one order: the capital first.
    QTest::newRow("same letters") << QStringList{"ab.splu", "aB.splu", "Ab.splu"}
                                  << QStringList{"Ab.splu", "aB.splu", "ab.splu"};
}

void PluginHostTest::scanSortsWithoutRegardToLetterCase()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, order);
    QTemporaryDir dir;
    for (const QString &name : names)
        writeBytes(dir.filePath(name), "not a library");
    QCOMPARE(PluginHost(dir.path()).findPluginFiles(), order);
}

void PluginHostTest::scanOfAFolderWithoutPlugins_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("empty folder") << true;
    QTest::newRow("missing folder") << false;
}

void PluginHostTest::scanOfAFolderWithoutPlugins()
{
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString folder = exists ? dir.path() : dir.filePath("missing");
    QCOMPARE(PluginHost(folder).findPluginFiles(), QStringList());
}

void PluginHostTest::loadGivesTheCaptionOrNothing_data()
{
    QTest::addColumn<QString>("fixture");   // a test plug-in, or a kind of file
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Windows-1251 caption") << "probe" << true << QString("Проба probe");
    QTest::newRow("UTF-8 caption, version 2") << "probe_utf8" << true << QString("Проба ✓ probe_utf8");
    QTest::newRow("another version keeps Windows-1251") << "probe_version3" << true << QString("Проба probe_version3");
    QTest::newRow("null name is an empty caption") << "probe_nullname" << true << QString();
    QTest::newRow("no PluginName") << "probe_unnamed" << false << QString();
    QTest::newRow("text file") << "text" << false << QString();
    QTest::newRow("empty file") << "empty" << false << QString();
    QTest::newRow("library cut at a third") << "cut 3" << false << QString();
    QTest::newRow("library cut at two thirds") << "cut 2/3" << false << QString();
    QTest::newRow("library cut after its header") << "cut 64" << false << QString();
    QTest::newRow("half an ELF header") << "cut 32" << false << QString();
    QTest::newRow("another architecture") << "aarch64" << false << QString();
    QTest::newRow("directory") << "directory" << false << QString();
    QTest::newRow("named pipe, never opened") << "fifo" << false << QString();
    QTest::newRow("missing file") << "missing" << false << QString();
}

void PluginHostTest::loadGivesTheCaptionOrNothing()
{
    QFETCH(QString, fixture);
    QFETCH(bool, loads);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.splu");
    const QByteArray library = fileBytes(testPlugin("probe"));
    if (fixture == "text") {
        writeBytes(path, "PluginName\n");
    } else if (fixture == "empty") {
        writeBytes(path, "");
    } else if (fixture.startsWith("cut ")) {
        // A copy broken off: the loader would map pages past the file's end.
        const QString at = fixture.mid(4);
        const qsizetype size = at == "3" ? library.size() / 3
                               : at == "2/3" ? library.size() * 2 / 3
                                             : at.toInt();
        writeBytes(path, library.left(size));
    } else if (fixture == "aarch64") {
        // A sound library whose header names another machine (EM_AARCH64).
        QByteArray other = library;
        other[18] = char(0xB7);
        other[19] = 0;
        writeBytes(path, other);
    } else if (fixture == "directory") {
        QVERIFY(QDir(dir.path()).mkdir("x.splu"));
    } else if (fixture == "fifo") {
        // Opening a pipe would wait for a writer for ever.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (fixture != "missing") {
        plant(testPlugin(fixture), dir.path(), "x.splu");
    }

    const std::optional<QString> loaded = PluginHost(dir.path()).load("x.splu");
    QCOMPARE(loaded.has_value(), loads);
    if (loads)
        QCOMPARE(*loaded, caption);
}

void PluginHostTest::aNameWithAFolderIsNoPlugin()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    plant(testPlugin("probe"), dir.filePath("sub"), "x.splu");
    const PluginHost host(dir.path());
    QVERIFY(!host.load("sub/x.splu"));
    FakeDocument document({"abc"});
    QVERIFY(!host.run("sub/x.splu", nullptr, document));
    QCOMPARE(document.reads, 0);
}

void PluginHostTest::clickCallsTheExportsInOrder()
{
    QTemporaryDir dir;
    plant(testPlugin("probe"), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    const PluginHost host(dir.path());
    QVERIFY(host.load("p.splu"));

    FakeDocument document({"abc"});
    // What the plug-in had been called for each time the document was told
    // a call was coming.
    QStringList before;
    document.onBeforeCall = [&] { before.append(QString::fromLatin1(probe.journal()).split('\n').last(2).first()); };
    int application = 0;
    QVERIFY(host.run("p.splu", &application, document));
    QCOMPARE(QString::fromLatin1(probe.journal()),
             QString("PluginName\nPluginExec(%1)\nShellExec(abc)\nConvertStr(abc)\nStrAdd\n")
                 .arg(pointerText(&application)));
    QCOMPARE(before, QStringList({"PluginName", QString("PluginExec(%1)").arg(pointerText(&application)),
                                  "ShellExec(abc)", "ConvertStr(abc)"}));
    // The probe answers from one buffer that StrAdd overwrites: the text of
    // ConvertStr was copied before StrAdd was called.
    QCOMPARE(document.replaced, QStringList({"converted"}));
    QCOMPARE(document.appended, QStringList({"x"}));
    QCOMPARE(document.reads, 2);
}

void PluginHostTest::clickReadsTheSelectionAgainForConvertStr()
{
    QTemporaryDir dir;
    plant(testPlugin("probe"), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    FakeDocument document({"first", "second"});
    QVERIFY(PluginHost(dir.path()).run("p.splu", nullptr, document));
    QVERIFY(probe.journal().contains("ShellExec(first)\nConvertStr(second)\n"));
}

void PluginHostTest::nullResultsAreEmptyTexts()
{
    QTemporaryDir dir;
    plant(testPlugin("probe"), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    probe.answer(nullptr, nullptr);
    FakeDocument document({"abc"});
    QVERIFY(PluginHost(dir.path()).run("p.splu", nullptr, document));
    // An empty replacement deletes the selection; the line is added empty.
    QCOMPARE(document.replaced, QStringList({""}));
    QCOMPARE(document.appended, QStringList({""}));
}

void PluginHostTest::emptySelectionIsAnEmptyTextNotNull()
{
    QTemporaryDir dir;
    plant(testPlugin("probe"), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    FakeDocument document;
    QVERIFY(PluginHost(dir.path()).run("p.splu", nullptr, document));
    QVERIFY(probe.journal().contains("ShellExec()\nConvertStr()\n"));
    QCOMPARE(document.replaced, QStringList({"converted"}));
}

void PluginHostTest::textsCrossInTheInterfaceCodePage_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("returned");
    QTest::addColumn<QString>("replacement");

    QTest::newRow("Windows-1251: a character it lacks becomes ?")
        << "probe" << QString("Привет ✓\r\nЁж") << cp1251("Привет ?\r\nЁж") << cp1251("Мир «ё»")
        << QString("Мир «ё»");
    QTest::newRow("Windows-1251: every byte comes back")
        << "probe" << QString("a") << QByteArray("a") << QByteArray("\x98\xFF\x80", 3)
        << QString(QChar(0x98)) + QChar(0x44F) + QChar(0x402);
    QTest::newRow("another version is Windows-1251")
        << "probe_version3" << QString("Привет ✓") << cp1251("Привет ?") << cp1251("Мир") << QString("Мир");
    QTest::newRow("version 2 is UTF-8 both ways")
        << "probe_utf8" << QString("Привет ✓ 😀") << QString("Привет ✓ 😀").toUtf8()
        << QString("Мир ✓ 😀").toUtf8() << QString("Мир ✓ 😀");
}

void PluginHostTest::textsCrossInTheInterfaceCodePage()
{
    QFETCH(QString, plugin);
    QFETCH(QString, selection);
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, returned);
    QFETCH(QString, replacement);
    QTemporaryDir dir;
    plant(testPlugin(plugin), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    probe.answer(returned.constData(), returned.constData());
    FakeDocument document({selection});
    QVERIFY(PluginHost(dir.path()).run("p.splu", nullptr, document));
    QVERIFY(probe.journal().contains("ShellExec(" + received + ")\nConvertStr(" + received + ")\n"));
    QCOMPARE(document.replaced, QStringList({replacement}));
    QCOMPARE(document.appended, QStringList({replacement}));
}

void PluginHostTest::aPluginOnlyAppendingLeavesTheSelection()
{
    QTemporaryDir dir;
    plant(testPlugin("probe_addonly"), dir.path(), "p.splu");
    const PluginHost host(dir.path());
    QVERIFY(host.load("p.splu"));
    FakeDocument document({"abc"});
    QVERIFY(host.run("p.splu", nullptr, document));
    QVERIFY(host.run("p.splu", nullptr, document));
    QCOMPARE(document.appended, QStringList({"x", "x"}));
    QCOMPARE(document.replaced, QStringList());
    QCOMPARE(document.reads, 0);
}

void PluginHostTest::exceptionEndsTheClickWhereItHappened()
{
    QTemporaryDir dir;
    plant(testPlugin("probe"), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    probe.failIn("ShellExec");
    FakeDocument document({"abc"});
    int application = 0;
    QVERIFY(PluginHost(dir.path()).run("p.splu", &application, document));
    QCOMPARE(QString::fromLatin1(probe.journal()),
             QString("PluginExec(%1)\nShellExec(abc)\n").arg(pointerText(&application)));
    QCOMPARE(document.replaced, QStringList());
    QCOMPARE(document.appended, QStringList());
}

void PluginHostTest::textOverTheDocumentsLimitsIsRefused_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("convert");
    QTest::addColumn<bool>("taken");
    // Limits of 10 characters and lines of 4 bytes.
    QTest::newRow("at both limits") << "probe" << QByteArray("abcd\r\nefgh") << true;
    QTest::newRow("a character too many") << "probe" << QByteArray("abcd\r\nefgh\r") << false;
    QTest::newRow("a line too long") << "probe" << QByteArray("abcde") << false;
    // Characters, not bytes: ten of two bytes each fit, a line counts bytes.
    QTest::newRow("UTF-8 characters") << "probe_utf8" << QString("жж\nжж\nжж\nж").toUtf8() << true;
    QTest::newRow("UTF-8 line bytes") << "probe_utf8" << QString("жжж").toUtf8() << false;
}

void PluginHostTest::textOverTheDocumentsLimitsIsRefused()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, convert);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    plant(testPlugin(plugin), dir.path(), "p.splu");
    const Probe probe(dir.filePath("p.splu"));
    probe.answer(convert.constData(), "add");
    FakeDocument document({"abc"});
    document.largest = 10;
    document.longestLineBytes = 4;
    QVERIFY(PluginHost(dir.path()).run("p.splu", nullptr, document));
    QCOMPARE(document.refusals, taken ? 0 : 1);
    QCOMPARE(document.replaced.size(), taken ? 1 : 0);
    // The click ends with the refusal: StrAdd is not called.
    QCOMPARE(probe.journal().contains("StrAdd"), taken);
    QCOMPARE(document.appended, taken ? QStringList("add") : QStringList());
}

void PluginHostTest::clickLoadIsReleasedAndTheStartUpLoadStays()
{
    QTemporaryDir dir;
    plant(testPlugin("probe_addonly"), dir.path(), "clicked.splu");
    plant(testPlugin("probe_addonly"), dir.path(), "started.splu");
    const PluginHost host(dir.path());
    FakeDocument document;

    QVERIFY(host.run("clicked.splu", nullptr, document));
    QVERIFY(!isLoaded(dir.filePath("clicked.splu")));

    QVERIFY(host.load("started.splu"));
    QVERIFY(host.run("started.splu", nullptr, document));
    QVERIFY(isLoaded(dir.filePath("started.splu")));
}

void PluginHostTest::libraryGoneAtTheClickRunsNothing()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("p.splu"), "no longer a library");
    FakeDocument document({"abc"});
    QVERIFY(!PluginHost(dir.path()).run("p.splu", nullptr, document));
    QVERIFY(!PluginHost(dir.path()).run("gone.splu", nullptr, document));
    QCOMPARE(document.reads, 0);
    QCOMPARE(document.replaced, QStringList());
    QCOMPARE(document.appended, QStringList());
}

void PluginHostTest::exampleUpperCaseInWindows1251_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("upper");
    QTest::newRow("Latin") << QString("abc") << QString("ABC");
    QTest::newRow("Russian with ё") << QString("ёжик, Привет!\r\nя") << QString("ЁЖИК, ПРИВЕТ!\r\nЯ");
    QTest::newRow("what the code page lacks") << QString("é✓") << QString("??");
    QTest::newRow("nothing selected") << QString() << QString();
}

void PluginHostTest::exampleUpperCaseInWindows1251()
{
    QFETCH(QString, selection);
    QFETCH(QString, upper);
    QTemporaryDir dir;
    plant(examplePlugin("uppercase"), dir.path(), "uppercase.splu");
    const PluginHost host(dir.path());
    QCOMPARE(host.load("uppercase.splu"), std::optional<QString>("ПРОПИСНЫЕ"));
    FakeDocument document({selection});
    QVERIFY(host.run("uppercase.splu", nullptr, document));
    QCOMPARE(document.replaced, QStringList({upper}));
}

void PluginHostTest::exampleClickCounterCountsAcrossClicks()
{
    QTemporaryDir dir;
    plant(examplePlugin("clickcounter"), dir.path(), "counter.splu");
    const PluginHost host(dir.path());
    QVERIFY(host.load("counter.splu"));
    FakeDocument document;
    for (int i = 0; i < 3; ++i)
        QVERIFY(host.run("counter.splu", nullptr, document));
    QCOMPARE(document.appended,
             QStringList({"<!-- click 1 -->", "<!-- click 2 -->", "<!-- click 3 -->"}));
}

void PluginHostTest::exampleNameOnlyDoesNothing()
{
    QTemporaryDir dir;
    plant(examplePlugin("nameonly"), dir.path(), "nameonly.splu");
    const PluginHost host(dir.path());
    QCOMPARE(host.load("nameonly.splu"), std::optional<QString>("Name only (example)"));
    FakeDocument document({"abc"});
    QVERIFY(host.run("nameonly.splu", nullptr, document));
    QCOMPARE(document.reads, 0);
    QCOMPARE(document.replaced, QStringList());
    QCOMPARE(document.appended, QStringList());
}

void PluginHostTest::exampleEntitiesSeesEveryCharacter()
{
    QTemporaryDir dir;
    plant(examplePlugin("entities"), dir.path(), "entities.splu");
    const PluginHost host(dir.path());
    QCOMPARE(host.load("entities.splu"), std::optional<QString>("Non-ASCII → numeric references (example)"));
    FakeDocument document({"<p>café → Привет 😀</p>"});
    QVERIFY(host.run("entities.splu", nullptr, document));
    QCOMPARE(document.replaced,
             QStringList({"<p>caf&#233; &#8594; &#1055;&#1088;&#1080;&#1074;&#1077;&#1090; &#128512;</p>"}));
}

QTEST_GUILESS_MAIN(PluginHostTest)
#include "tst_transform_pluginhost.moc"
