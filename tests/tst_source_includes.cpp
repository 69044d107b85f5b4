// The folders' dependencies point downwards: platform/ uses nothing of ours,
// markup/ and transform/ use platform/ (the plug-in host also the plug-in
// header of plugins/, which uses nothing). The document window (document/)
// is made of parts in folders below it: the tags of a page read without a
// widget (document/tags/), the editor control and its helpers over them
// (document/editor/), and over the editor the file format, the file commands
// and the long work on a text (document/file/), the find bar (document/find/) and the page check
// (document/check/). The window uses its parts, a part never the window
// above it. The recovery journal (recovery/) uses the window, and app/ uses
// everything; the loadable preview and page check modules use only their
// interfaces (document/pagepreview.h, document/check/pagecheck.h), the SQLite
// module only the database interface of markup/ (markup/sqlitedatabase.h). A file
// that includes a header of a folder that is not below its own fails here,
// and so does a QScintilla header outside document/editor/.

#include "support/files.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kSourceNames = {QStringLiteral("*.cpp"), QStringLiteral("*.c"), QStringLiteral("*.h")};

// The folders each folder of sources may include from, besides its own.
const QMap<QString, QStringList> kReaches = {
    {"platform", {}},
    {"plugins", {}},
    {"plugins/examples", {}},
    {"markup", {"platform"}},
    {"transform", {"platform", "plugins"}},
    {"document/tags", {"platform"}},
    {"document/editor", {"document/tags", "platform"}},
    {"document/file", {"document/editor", "transform", "platform"}},
    {"document/find", {"document/editor", "transform", "platform"}},
    {"document/check", {"document/editor", "document/tags", "platform"}},
    {"document",
     {"document/editor", "document/file", "document/find", "document/check", "document/tags", "markup", "transform",
      "platform"}},
    {"recovery", {"document", "document/editor", "document/file", "platform"}},
    {"app",
     {"recovery", "document", "document/editor", "document/file", "document/find", "document/check", "document/tags",
      "markup", "transform", "platform"}},
    {"preview", {"document"}},
    {"htmlcheck", {"document/check"}},
    {"sqlite", {"markup"}},
};

// The one folder that sees the editor control's headers.
const QString kEditorControlFolder = QStringLiteral("document/editor");

// "file: include" for every include of a folder's own sources (not those of
// the folders below it) that reaches where the folder may not.
QStringList strayIncludes(const QString &root, const QString &folder)
{
    static const QRegularExpression ours(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)/[^"/]+")"));
    static const QRegularExpression editorControl(QStringLiteral(R"(^\s*#\s*include\s*<Qsci/)"));
    QStringList allowed = kReaches.value(folder);
    allowed << folder;
    QStringList stray;
    QDirIterator files(root + QLatin1Char('/') + folder, kSourceNames, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = path.mid(root.size() + 1);
        for (const QByteArray &raw : fileBytes(path).split('\n')) {
            const QString line = QString::fromUtf8(raw);
            const QRegularExpressionMatch include = ours.match(line);
            if ((include.hasMatch() && !allowed.contains(include.captured(1)))
                || (editorControl.match(line).hasMatch() && folder != kEditorControlFolder))
                stray << name + QStringLiteral(": ") + line.trimmed();
        }
    }
    return stray;
}

// The folders holding sources under the libraries' top folders that have no
// row above: a new folder says what it may include before its files build.
QStringList foldersWithoutRules(const QString &root)
{
    QStringList tops;
    for (const QString &folder : kReaches.keys())
        tops << folder.section(QLatin1Char('/'), 0, 0);
    tops.removeDuplicates();
    QStringList missing;
    for (const QString &top : tops) {
        QDirIterator files(root + QLatin1Char('/') + top, kSourceNames, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString folder = QFileInfo(files.next()).path().mid(root.size() + 1);
            if (!kReaches.contains(folder) && !missing.contains(folder))
                missing << folder;
        }
    }
    return missing;
}

} // namespace

class SourceIncludesTest : public QObject {
    Q_OBJECT
private slots:
    void everyFolderIncludesOnlyWhatLiesBelowIt_data();
    void everyFolderIncludesOnlyWhatLiesBelowIt();
    void everyFolderOfSourcesHasItsRules();
    void anIncludeFromAboveIsFound_data();
    void anIncludeFromAboveIsFound();
    void aFolderWithoutRulesIsFound();
};

void SourceIncludesTest::everyFolderIncludesOnlyWhatLiesBelowIt_data()
{
    QTest::addColumn<QString>("folder");
    for (const QString &folder : kReaches.keys())
        QTest::newRow(qPrintable(folder)) << folder;
}

void SourceIncludesTest::everyFolderIncludesOnlyWhatLiesBelowIt()
{
    QFETCH(QString, folder);
    QVERIFY(QDir(QStringLiteral(QS_SOURCE_DIR "/") + folder).exists());
    const QStringList stray = strayIncludes(QStringLiteral(QS_SOURCE_DIR), folder);
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
}

void SourceIncludesTest::everyFolderOfSourcesHasItsRules()
{
    const QStringList missing = foldersWithoutRules(QStringLiteral(QS_SOURCE_DIR));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void SourceIncludesTest::anIncludeFromAboveIsFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("stray");
    QTest::newRow("platform from app") << "platform/a.h" << QByteArray("#include \"app/tform1.h\"\n") << true;
    QTest::newRow("markup from transform") << "markup/a.cpp" << QByteArray("#include \"transform/strunit.h\"\n")
                                           << true;
    QTest::newRow("the editor from the window above it")
        << "document/editor/a.cpp" << QByteArray("  #  include \"document/tform2.h\"\n") << true;
    QTest::newRow("the file commands from the find bar beside them")
        << "document/file/a.cpp" << QByteArray("#include \"document/find/findbar.h\"\n") << true;
    QTest::newRow("the window from the journal above it")
        << "document/a.cpp" << QByteArray("#include \"recovery/recoveryjournal.h\"\n") << true;
    QTest::newRow("app from the editor control") << "app/a.cpp" << QByteArray("#include <Qsci/qsciscintilla.h>\n")
                                                 << true;
    QTest::newRow("the window from the editor control")
        << "document/a.cpp" << QByteArray("#include <Qsci/qsciscintilla.h>\n") << true;
    QTest::newRow("the editor from the editor control")
        << "document/editor/a.cpp" << QByteArray("#include <Qsci/qsciscintilla.h>\n") << false;
    QTest::newRow("the window from its editor")
        << "document/a.cpp" << QByteArray("#include \"document/editor/editor.h\"\n") << false;
    QTest::newRow("the file commands from the editor")
        << "document/file/a.cpp" << QByteArray("#include \"document/editor/editor.h\"\n") << false;
    QTest::newRow("document from markup") << "document/a.cpp" << QByteArray("#include \"markup/wrappers.h\"\n")
                                          << false;
    QTest::newRow("its own folder") << "transform/a.cpp" << QByteArray("#include \"transform/strunit.h\"\n")
                                    << false;
    QTest::newRow("a system header") << "platform/a.cpp" << QByteArray("#include <QString>\n") << false;
}

void SourceIncludesTest::anIncludeFromAboveIsFound()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(bool, stray);
    QTemporaryDir root;
    writeBytes(root.filePath(file), text);
    const QString folder = QFileInfo(file).path();
    QCOMPARE(strayIncludes(root.path(), folder).size(), stray ? 1 : 0);
}

void SourceIncludesTest::aFolderWithoutRulesIsFound()
{
    QTemporaryDir root;
    writeBytes(root.filePath(QStringLiteral("document/tform2.h")), "");
    writeBytes(root.filePath(QStringLiteral("document/editor/editor.h")), "");
    writeBytes(root.filePath(QStringLiteral("document/parts/a.cpp")), "");
    writeBytes(root.filePath(QStringLiteral("document/parts/notes.txt")), "");
    QCOMPARE(foldersWithoutRules(root.path()), QStringList{QStringLiteral("document/parts")});
}

QTEST_GUILESS_MAIN(SourceIncludesTest)
#include "tst_source_includes.moc"
