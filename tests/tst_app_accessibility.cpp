// What assistive tools see of the frame: every control in the accessibility
// tree has a name, and a command's tool button carries its menu item's key.

#include "support/framefixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// The roles of the controls a person works with.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::StaticText:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

void collectUnnamed(QAccessibleInterface *node, const QString &path, QStringList &unnamed, int &controls)
{
    if (!node || node->state().invisible)
        return;
    const QString here = path + QLatin1Char('/') + (node->object() ? node->object()->objectName() : QString())
                         + QLatin1Char('[') + QString::number(int(node->role())) + QLatin1Char(']');
    if (isControl(node->role())) {
        ++controls;
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(here);
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), here, unnamed, controls);
}

QStringList unnamedControls(QWidget *top, int *controls)
{
    QStringList unnamed;
    *controls = 0;
    collectUnnamed(QAccessible::queryAccessibleInterface(top), QString(), unnamed, *controls);
    return unnamed;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void toolButtonsTellTheirCommandsKey_data();
    void toolButtonsTellTheirCommandsKey();
    void namesFollowTheInterfaceLanguage();
};

void AccessibilityTest::everyControlHasAName_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::newRow("built-in texts") << QByteArray();
    // An empty caption leaves the key-code button its hint as a name.
    QTest::newRow("empty key-code caption") << QByteArray("[LANGUAGE]\nForm1keycodeb=\n");
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(QByteArray, config);
    FrameFixture f;
    if (!config.isEmpty())
        f.writeFile("config.ini", config);
    TForm1 &frame = f.start();
    frame.resize(1600, 600);   // every tool button on screen, none behind the bars' overflow arrow
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    int controls = 0;
    const QStringList unnamed = unnamedControls(&frame, &controls);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    // The walk reached the bars: 51 tool buttons, 6 boxes, 11 status panels at least.
    QVERIFY2(controls > 68, qPrintable(QString::number(controls)));
}

void AccessibilityTest::toolButtonsTellTheirCommandsKey_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::newRow("new") << "newb" << "Новый" << "Ctrl+N";
    QTest::newRow("full file name") << "fullfilenameb" << "Полное имя файла" << "Ctrl+Alt+F";
    QTest::newRow("colour insert") << "hexb" << "Диалог выбора *цвета для *вставки в текст" << "Ctrl+Alt+O";
    QTest::newRow("bold: no menu item") << "boldb" << "Полужирный" << "";
    QTest::newRow("drop-down") << "templatesb" << "Шаблоны" << "";
}

void AccessibilityTest::toolButtonsTellTheirCommandsKey()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, keys);
    FrameFixture f;
    TForm1 &frame = f.start();
    auto *widget = frame.findChild<QToolButton *>(button);
    QVERIFY(widget);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->text(QAccessible::Accelerator), QKeySequence(keys).toString(QKeySequence::NativeText));
    QAccessibleActionInterface *actions = node->actionInterface();
    QVERIFY(actions);
    const QStringList bindings = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bindings, keys.isEmpty() ? QStringList() : QStringList{QKeySequence(keys).toString(QKeySequence::NativeText)});
}

void AccessibilityTest::namesFollowTheInterfaceLanguage()
{
    FrameFixture f;
    f.writeFile("config.ini", "[LANGUAGE]\nForm1newb=New document\nForm1metacb=Meta tags\nForm1status2m=Status bar 2\n"
                              "[MESSAGES]\nPanelCaret=Caret position\nKeyCodeHint=Key code\n");
    TForm1 &frame = f.start();
    // Pressing the button through the tree runs the command.
    QAccessibleInterface *newb = QAccessible::queryAccessibleInterface(frame.findChild<QToolButton *>("newb"));
    QCOMPARE(newb->text(QAccessible::Name), QStringLiteral("New document"));
    newb->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(QAccessible::queryAccessibleInterface(frame.comboBox("metacb"))->text(QAccessible::Name), QStringLiteral("Meta tags"));
    QCOMPARE(QAccessible::queryAccessibleInterface(frame.findChild<QWidget *>("StatusBar2Panel0"))
                 ->text(QAccessible::Name),
             QStringLiteral("Caret position"));
    QCOMPARE(QAccessible::queryAccessibleInterface(frame.findChild<QWidget *>("StatusBar2"))->text(QAccessible::Name),
             QStringLiteral("Status bar 2"));
    QCOMPARE(QAccessible::queryAccessibleInterface(frame.keycodeButton())->text(QAccessible::Name),
             QStringLiteral("Key code"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_app_accessibility.moc"
