// How the program meets the desktop: window titles exactly as designed (on
// X11, as the window manager shows them), prompts and messages shown as
// plain text by the real dialogs, the list to choose from, and the notice
// about the browser's sandbox when the program runs as root.

#include "app/applicationsetup.h"
#include "app/qtseams.h"
#include "support/framefixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The title the window manager shows for a window, read as another
// program reads it.
QString shownTitle(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-notype"), QStringLiteral("-id"), QString::number(window->winId()),
                 QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished())
        return QString();
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
    const qsizetype first = out.indexOf(QLatin1Char('"')), last = out.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? out.mid(first + 1, last - first - 1) : QString();
}

// Runs a check on the modal dialog that a call is about to show, then
// closes the dialog; the call returns once it is closed.
void onceShown(const std::function<void(QWidget *)> &check)
{
    QTimer::singleShot(0, [check] {
        QWidget *dialog = nullptr;
        if (!QTest::qWaitFor([&dialog] { return (dialog = QApplication::activeModalWidget()) != nullptr; }))
            return;
        check(dialog);
        dialog->close();
    });
}

bool isX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class SetupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void promptsAndMessagesArePlainText_data();
    void promptsAndMessagesArePlainText();
    void windowTitlesAreTheirTextsAlone_data();
    void windowTitlesAreTheirTextsAlone();
    void dialogTitlesAreTheirTextsAlone_data();
    void dialogTitlesAreTheirTextsAlone();
    void theSandboxIsSwitchedOffAsRootWithANotice_data();
    void theSandboxIsSwitchedOffAsRootWithANotice();
    void aListToChooseFrom_data();
    void aListToChooseFrom();
};

void SetupTest::initTestCase()
{
    setUpApplication();
}

void SetupTest::promptsAndMessagesArePlainText_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *dialog : {"input box", "confirmation", "error", "information"})
        QTest::newRow(dialog) << dialog;
}

void SetupTest::promptsAndMessagesArePlainText()
{
    QFETCH(QString, dialog);
    const QString text = QStringLiteral("Example: <li>~</li> and <b>not bold</b>");
    ScriptedSystem system;
    QtDialogs dialogs(system);
    QString shown;
    onceShown([&](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == text && label->textFormat() == Qt::PlainText)
                shown = label->text();
    });
    if (dialog == "input box")
        QCOMPARE(dialogs.inputBox(QStringLiteral("Caption"), text), std::nullopt);
    else if (dialog == "confirmation")
        QVERIFY(!dialogs.confirm(text));
    else if (dialog == "error")
        dialogs.error(text);
    else
        dialogs.information(text);
    QCOMPARE(shown, text);
}

void SetupTest::windowTitlesAreTheirTextsAlone_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("title");
    QTest::newRow("as designed") << QByteArray() << false << "Quillstone 6.0";
    QTest::newRow("localised") << QByteArray("[LANGUAGE]\r\nForm1=Редактор\r\n") << false << "Редактор";
    QTest::newRow("a short caption") << QByteArray("[LANGUAGE]\r\nForm1=Q\r\n") << false << "Q";
    QTest::newRow("a maximised document") << QByteArray() << true << "Quillstone 6.0 - [New1]";
}

void SetupTest::windowTitlesAreTheirTextsAlone()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, maximised);
    QFETCH(QString, title);
    FrameFixture f;
    if (!ini.isEmpty())
        f.writeFile("config.ini", ini);
    TForm1 &frame = f.start();
    // The first document opens maximised; restored, the frame's caption is its own.
    QMdiSubWindow *document = frame.mdiArea()->currentSubWindow();
    if (maximised)
        document->showMaximized();
    else
        document->showNormal();
    QTRY_COMPARE(frame.windowTitle(), title);
    if (!isX11())
        QSKIP("the title the window manager shows needs X11");
    QTRY_COMPARE(shownTitle(&frame), title);
}

void SetupTest::dialogTitlesAreTheirTextsAlone_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::newRow("confirmation") << "confirmation" << "Confirm";
    QTest::newRow("error") << "error" << "Quillstone 6.0";
    QTest::newRow("input box") << "input box" << "Переход";
}

void SetupTest::dialogTitlesAreTheirTextsAlone()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    if (!isX11())
        QSKIP("the title the window manager shows needs X11");
    ScriptedSystem system;
    QtDialogs dialogs(system);
    QString shown;
    // The title reaches the X server in its own time.
    onceShown([&](QWidget *box) {
        if (!QTest::qWaitFor([&] { return (shown = shownTitle(box)) == title; }))
            qWarning("the dialog's title is still %s", qPrintable(shown));
    });
    if (dialog == "confirmation")
        dialogs.confirm(QStringLiteral("Sure?"));
    else if (dialog == "error")
        dialogs.error(QStringLiteral("Cannot open file."));
    else
        dialogs.inputBox(title, QStringLiteral("Line"));
    QCOMPARE(shown, title);
}

void SetupTest::theSandboxIsSwitchedOffAsRootWithANotice_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("alreadyOff");
    QTest::addColumn<bool>("notice");
    QTest::newRow("not root") << false << false << false;
    QTest::newRow("root") << true << false << true;
    QTest::newRow("root, switched off before") << true << true << false;
}

void SetupTest::theSandboxIsSwitchedOffAsRootWithANotice()
{
    QFETCH(bool, root);
    QFETCH(bool, alreadyOff);
    QFETCH(bool, notice);
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    if (alreadyOff)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    else
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");

    const QString first = switchOffBrowserSandboxAsRoot(root);
    QCOMPARE(!first.isEmpty(), notice);
    if (notice)
        QVERIFY2(first.contains(QLatin1String("sandbox")), qPrintable(first));
    QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), root || alreadyOff);
    // Said once: a second call finds the sandbox off.
    QCOMPARE(switchOffBrowserSandboxAsRoot(root), QString());

    if (wasSet)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    else
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
}

// The list to choose one of a database's tables from: the first item stands
// chosen; OK, Enter or a double click takes the current one, Cancel or Esc
// none.
void SetupTest::aListToChooseFrom_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::newRow("OK at once") << "ok" << std::optional<QString>("people");
    QTest::newRow("OK on the second") << "down, ok" << std::optional<QString>("towns");
    QTest::newRow("Enter on the third") << "down, down, enter" << std::optional<QString>("everyone");
    QTest::newRow("a double click") << "double click" << std::optional<QString>("towns");
    QTest::newRow("Cancel") << "cancel" << std::optional<QString>();
    QTest::newRow("Esc") << "down, esc" << std::optional<QString>();
}

void SetupTest::aListToChooseFrom()
{
    QFETCH(QString, action);
    QFETCH(std::optional<QString>, chosen);
    ScriptedSystem system;
    QtDialogs dialogs(system);
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = nullptr;
        if (!QTest::qWaitFor([&dialog] { return (dialog = QApplication::activeModalWidget()) != nullptr; }))
            return;
        title = dialog->windowTitle();
        auto *list = dialog->findChild<QListWidget *>();
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        for (const QString &step : action.split(QStringLiteral(", "))) {
            if (step == "down")
                QTest::keyClick(list, Qt::Key_Down);
            else if (step == "enter")
                QTest::keyClick(list, Qt::Key_Return);
            else if (step == "esc")
                QTest::keyClick(list, Qt::Key_Escape);
            else if (step == "ok")
                buttons->button(QDialogButtonBox::Ok)->click();
            else if (step == "cancel")
                buttons->button(QDialogButtonBox::Cancel)->click();
            else {
                const QPoint item = list->visualItemRect(list->item(1)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
            }
        }
        // A step that did not end the dialog fails the test, not hangs it.
        if (QApplication::activeModalWidget() == dialog) {
            qWarning("the list is still open after %s", qPrintable(action));
            dialog->close();
        }
    });
    QCOMPARE(dialogs.chooseFromList(QStringLiteral("Выберите таблицу"), {"people", "towns", "everyone"}), chosen);
    QCOMPARE(title, QStringLiteral("Выберите таблицу"));
}

QTEST_MAIN(SetupTest)
#include "tst_app_setup.moc"
