// The folders' dependencies point downwards: platform/ uses nothing of ours,
// markup/ and transform/ use platform/ (the plug-in host also the plug-in
// header of plugins/, which uses nothing), document/ uses those three and
// app/ uses everything; the loadable preview module uses only the page
// interface of document/, the SQLite module only the database interface of
// markup/. A file that includes a header of a folder above
// its own, or of a sibling, fails here, and so does a QScintilla header
// outside document/.

#include "support/files.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folders each folder may include from, besides its own.
const QMap<QString, QStringList> kReaches = {
    {"platform", {}},
    {"plugins", {}},
    {"markup", {"platform"}},
    {"transform", {"platform", "plugins"}},
    {"document", {"markup", "transform", "platform"}},
    {"app", {"document", "markup", "transform", "platform"}},
    {"preview", {"document"}},
    {"sqlite", {"markup"}},
};

// "file: include" for every include of a folder's sources that reaches where
// the folder may not.
QStringList strayIncludes(const QString &root, const QString &folder)
{
    static const QRegularExpression ours(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/)"));
    static const QRegularExpression editorControl(QStringLiteral(R"(^\s*#\s*include\s*<Qsci/)"));
    QStringList allowed = kReaches.value(folder);
    allowed << folder;
    QStringList stray;
    QDirIterator files(root + QLatin1Char('/') + folder,
                       {QStringLiteral("*.cpp"), QStringLiteral("*.c"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = path.mid(root.size() + 1);
        for (const QByteArray &raw : fileBytes(path).split('\n')) {
            const QString line = QString::fromUtf8(raw);
            const QRegularExpressionMatch include = ours.match(line);
            if ((include.hasMatch() && !allowed.contains(include.captured(1)))
                || (editorControl.match(line).hasMatch() && folder != QLatin1String("document")))
                stray << name + QStringLiteral(": ") + line.trimmed();
        }
    }
    return stray;
}

} // namespace

class SourceIncludesTest : public QObject {
    Q_OBJECT
private slots:
    void everyFolderIncludesOnlyWhatLiesBelowIt_data();
    void everyFolderIncludesOnlyWhatLiesBelowIt();
    void anIncludeFromAboveIsFound_data();
    void anIncludeFromAboveIsFound();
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

void SourceIncludesTest::anIncludeFromAboveIsFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("stray");
    QTest::newRow("platform from app") << "platform/a.h" << QByteArray("#include \"app/tform1.h\"\n") << true;
    QTest::newRow("markup from transform") << "markup/a.cpp" << QByteArray("#include \"transform/strunit.h\"\n")
                                           << true;
    QTest::newRow("document from app, in a subfolder")
        << "document/parts/a.cpp" << QByteArray("  #  include \"app/formdesign.h\"\n") << true;
    QTest::newRow("app from the editor control")
        << "app/a.cpp" << QByteArray("#include <Qsci/qsciscintilla.h>\n") << true;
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
    const QString folder = file.section(QLatin1Char('/'), 0, 0);
    QCOMPARE(strayIncludes(root.path(), folder).size(), stray ? 1 : 0);
}

QTEST_GUILESS_MAIN(SourceIncludesTest)
#include "tst_source_includes.moc"
