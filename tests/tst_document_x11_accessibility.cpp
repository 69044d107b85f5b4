// The editor with an accessibility client active: run on X11 beside an
// accessibility bus (scripts/with-a11y-bus.sh), so Qt's own bridge
// reports a client. The editor then holds its line index from the start,
// drops it when the client goes, and sends notices of changes and caret
// moves with offsets in code points; a load and a long rewrite reach a
// screen reader on the bus (tests/helpers/screenreader.cpp) as one change
// each, by their lengths, and it reads back the new text.

#include "document/editor/editor.h"
#include "document/file/textwork.h"
#include "support/editorsteps.h"
#include "transform/strunit.h"
#include "transform/textstreams.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTest>

using namespace document;
using namespace transform;

using Sci = QsciScintillaBase;

namespace {

struct Notice {
    QAccessible::Event type;
    int offset;
    QString text;
};

QList<Notice> notices;
QObject *watched = nullptr;

// Takes the notices of the watched control instead of the bridge.
void record(QAccessibleEvent *event)
{
    if (event->object() != watched)
        return;
    if (event->type() == QAccessible::TextInserted) {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        notices.append({e->type(), e->changePosition(), e->textInserted()});
    } else if (event->type() == QAccessible::TextRemoved) {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        notices.append({e->type(), e->changePosition(), e->textRemoved()});
    } else if (event->type() == QAccessible::TextCaretMoved) {
        notices.append({event->type(), static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition(), {}});
    }
}

long lineIndex(Editor &editor)
{
    return static_cast<Sci *>(editor.editorWidget())->SendScintilla(Sci::SCI_GETLINECHARACTERINDEX);
}

} // namespace

class X11AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lineIndexFollowsTheClient();
    void noticesOfChangesAndCaret();
    void aLoadAndALongRewriteAreToldByTheirLengthsAlone();
};

void X11AccessibilityTest::initTestCase()
{
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility bus: run through with-a11y-bus.sh", 10000);
}

void X11AccessibilityTest::lineIndexFollowsTheClient()
{
    Editor editor;
    QCOMPARE(lineIndex(editor), long(Sci::SC_LINECHARACTERINDEX_UTF32));
    QAccessible::setActive(false);   // the client goes away
    QCOMPARE(lineIndex(editor), long(Sci::SC_LINECHARACTERINDEX_NONE));
    QAccessible::setActive(true);
    QCOMPARE(lineIndex(editor), long(Sci::SC_LINECHARACTERINDEX_UTF32));
}

void X11AccessibilityTest::noticesOfChangesAndCaret()
{
    QMainWindow frame;
    auto *editor = new Editor;
    frame.setCentralWidget(editor);
    frame.resize(600, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QString text = QStringLiteral("Привет, мир! 😀 ok\n𝄞 ноты\n\nЁж");
    loadText(editor, text);
    watched = editor->editorWidget();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(record);

    editor->setCaret(2, 7);   // after "ноты"
    QTRY_VERIFY(!notices.isEmpty() && notices.last().type == QAccessible::TextCaretMoved);
    QCOMPARE(notices.last().offset, 24);

    notices.clear();
    editor->ReplaceSelection(QStringLiteral(" 🎵"));
    QTRY_VERIFY(!notices.isEmpty() && notices.first().type == QAccessible::TextInserted);
    QCOMPARE(notices.first().offset, 24);
    QCOMPARE(notices.first().text, QStringLiteral(" 🎵"));
    QTRY_VERIFY(notices.last().type == QAccessible::TextCaretMoved && notices.last().offset == 26);

    notices.clear();
    auto *accessible = QAccessible::queryAccessibleInterface(editor->editorWidget());
    accessible->textInterface()->setSelection(0, 13, 19);
    editor->deleteSelection();
    QCOMPARE(notices.first().type, QAccessible::TextRemoved);
    QCOMPARE(notices.first().offset, 13);
    QCOMPARE(notices.first().text, QStringLiteral("😀 ok\n𝄞"));

    QAccessible::installUpdateHandler(bridge);
    watched = nullptr;
}

void X11AccessibilityTest::aLoadAndALongRewriteAreToldByTheirLengthsAlone()
{
    // A screen reader on the bus, told of every text change and caret move.
    QProcess reader;
    reader.start(QStringLiteral(QS_SCREEN_READER), {QStringLiteral("1500")});
    QTRY_VERIFY_WITH_TIMEOUT(reader.canReadLine(), 20000);
    QCOMPARE(reader.readLine().trimmed(), QByteArray("ready"));
    QTest::qWait(500); // the bridge learns of the listener from the registry

    QMainWindow frame;
    auto *editor = new Editor;
    frame.setCentralWidget(editor);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QString text;
    for (int i = 0; i < 60000; ++i)
        text += QStringLiteral("Строка %1 😀 ёлка\n").arg(i);
    loadText(editor, QStringLiteral("<h1>Заголовок 𝄞</h1>\n") + text);
    const long length = long(QStringLiteral("<h1>Заголовок 𝄞</h1>\n").toUcs4().size() + text.toUcs4().size());

    QByteArray heard;
    QTRY_VERIFY_WITH_TIMEOUT((heard += reader.readAll()).contains(QStringLiteral("insert 0 %1 0\ncaret 0\ncount %1\nline").arg(length).toUtf8()), 20000);
    // Then a rewrite of all but the first line, a slice at a time.
    const long firstLine = long(QStringLiteral("<h1>Заголовок 𝄞</h1>\n").toUcs4().size());
    editor->selectBytes(editor->textUtf8().indexOf('\n') + 1, editor->byteLength());
    QVERIFY(textwork::rewriteSelection(*editor, *textstreams::eachCharacter(StrUnit::ToUpperCase)));
    const QByteArray rewritten = QStringLiteral("changed delete %1 %2 0\nchanged insert %1 %2 0\ncaret %3")
                                     .arg(firstLine).arg(length - firstLine).arg(length).toUtf8();
    QTRY_VERIFY_WITH_TIMEOUT((heard += reader.readAll()).contains(rewritten), 20000);
    reader.kill();
    reader.waitForFinished();
    heard += reader.readAll();
    const QList<QByteArray> lines = heard.split('\n');
    // The text came in one announcement, by its length, and none of it
    // travelled; the caret then moved, and what the reader read back of it
    // is the new text's.
    const qsizetype told = lines.indexOf("changed insert 0 " + QByteArray::number(length) + " 0");
    QVERIFY2(told >= 0, heard.constData());
    for (const QByteArray &line : lines)
        QVERIFY2(!line.startsWith("changed") || line.endsWith(" 0"), line.constData());
    const QList<QByteArray> after = lines.mid(told + 1);
    QVERIFY2(after.contains("caret 0"), heard.constData());
    QVERIFY2(after.contains("count " + QByteArray::number(length)), heard.constData());
    QVERIFY2(after.contains(QStringLiteral("line <h1>Заголовок 𝄞</h1>").toUtf8()), heard.constData());
}

QTEST_MAIN(X11AccessibilityTest)
#include "tst_document_x11_accessibility.moc"
