// The live preview through the frame: the View option that splits every
// document window and is remembered, and the divider remembered.

#include "document/livepreview.h"
#include "platform/settings.h"
#include "support/framefixture.h"

#include <QSplitter>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QList<bool> splitWindows(const FrameFixture &f)
{
    QList<bool> split;
    for (TForm2 *document : f.frame->documents())
        split.append(document->livePreview->isOn());
    return split;
}

// Starts the frame and waits for its first paint, after which windows split.
void startPainted(FrameFixture &f)
{
    f.start();
    // The frame paints once exposed; what waits for that runs at the next turn.
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QTest::qWait(50);
    QCOMPARE(f.frame->documents().size(), 1);
}

} // namespace

class LivePreviewFrameTest : public QObject {
    Q_OBJECT
private slots:
    void optionSplitsEveryWindowAndIsRemembered();
    void dividerIsRememberedAtAConfirmedClose();
};

void LivePreviewFrameTest::optionSplitsEveryWindowAndIsRemembered()
{
    FrameFixture f;
    startPainted(f);
    QAction *option = f.frame->action("livepreviewm");
    QVERIFY(option->isCheckable());
    QVERIFY(!option->isChecked());
    QCOMPARE(option->shortcut(), QKeySequence(Qt::Key_F12));
    f.frame->NewExecute();
    QCOMPARE(splitWindows(f), QList<bool>({false, false}));

    f.trigger("livepreviewm");
    QCOMPARE(splitWindows(f), QList<bool>({true, true}));
    QCOMPARE(Settings(f.system.folders()).text("VIEW", "Livepreview", QString()), QStringLiteral("1"));
    f.frame->NewExecute();
    QCOMPARE(splitWindows(f), QList<bool>({true, true, true}));

    // Ended without the close question, the next start splits all the same.
    f.frame.reset();
    startPainted(f);
    QVERIFY(f.frame->action("livepreviewm")->isChecked());
    f.trigger("livepreviewm");
    QCOMPARE(splitWindows(f), QList<bool>({false}));
    QCOMPARE(Settings(f.system.folders()).text("VIEW", "Livepreview", QString()), QStringLiteral("0"));
}

void LivePreviewFrameTest::dividerIsRememberedAtAConfirmedClose()
{
    FrameFixture f;
    f.writeFile("config.ini", "[VIEW]\r\nLivepreview=1\r\n");
    startPainted(f);
    QCOMPARE(f.active()->livePreview->editorShare(), LivePreview::kDefaultEditorShare);
    auto *splitter = f.active()->tb1->findChild<QSplitter *>();
    QVERIFY(splitter);
    splitter->setSizes({300, 700});
    emit splitter->splitterMoved(300, 1);
    const int share = f.active()->livePreview->editorShare();
    QVERIFY(qAbs(share - 300) < 20);
    // The next window takes the share the person left.
    f.frame->NewExecute();
    QCOMPARE(f.active()->livePreview->editorShare(), share);

    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    QCOMPARE(Settings(f.system.folders()).integer("VIEW", "Livepreviewsplit", 0), share);
    f.frame.reset();
    startPainted(f);
    QCOMPARE(f.active()->livePreview->editorShare(), share);
}

QTEST_MAIN(LivePreviewFrameTest)
#include "tst_app_livepreview.moc"
