// The key-code button's codes: from the X keycode of a real keyboard, and
// from Qt's key where no native code exists.

#include "platform/keycodes.h"

#include <QTest>

using namespace platform;

class KeyCodesTest : public QObject {
    Q_OBJECT
private slots:
    void fromX11_data();
    void fromX11();
    void fromQtKey_data();
    void fromQtKey();
};

void KeyCodesTest::fromX11_data()
{
    QTest::addColumn<uint>("keycode");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<int>("code");
    QTest::newRow("A") << 38u << 0x61u << 65;
    QTest::newRow("Shift+A gives A's code") << 38u << 0x41u << 65;
    QTest::newRow("A on a Cyrillic layout") << 38u << 0x6c6u << 65;
    QTest::newRow("Z") << 52u << 0x7au << 90;
    QTest::newRow("M") << 58u << 0x6du << 77;
    QTest::newRow("1") << 10u << 0x31u << 49;
    QTest::newRow("Shift+1 still 1") << 10u << 0x21u << 49;
    QTest::newRow("0") << 19u << 0x30u << 48;
    QTest::newRow("F1") << 67u << 0xffbeu << 112;
    QTest::newRow("F10") << 76u << 0xffc7u << 121;
    QTest::newRow("F12") << 96u << 0xffc9u << 123;
    QTest::newRow("space") << 65u << 0x20u << 32;
    QTest::newRow("Esc") << 9u << 0xff1bu << 27;
    QTest::newRow("Up") << 111u << 0xff52u << 38;
    QTest::newRow("Down") << 116u << 0xff54u << 40;
    QTest::newRow("Left") << 113u << 0xff51u << 37;
    QTest::newRow("Right") << 114u << 0xff53u << 39;
    QTest::newRow("Insert") << 118u << 0xff63u << 45;
    QTest::newRow("Delete") << 119u << 0xffffu << 46;
    QTest::newRow("right Ctrl") << 105u << 0xffe4u << 17;
    QTest::newRow("Caps Lock") << 66u << 0xffe5u << 20;
    QTest::newRow("keypad 0, Num Lock on") << 90u << 0xffb0u << 96;
    QTest::newRow("keypad 9, Num Lock on") << 81u << 0xffb9u << 105;
    QTest::newRow("keypad 0, Num Lock off: Insert") << 90u << 0xff9eu << 45;
    QTest::newRow("keypad 5, Num Lock off: Clear") << 84u << 0xff9du << 12;
    QTest::newRow("keypad 8, Num Lock off: Up") << 80u << 0xff97u << 38;
    QTest::newRow("keypad point, Num Lock on") << 91u << 0xffaeu << 110;
    QTest::newRow("keypad point, Num Lock off: Delete") << 91u << 0xff9fu << 46;
    QTest::newRow("keypad Enter") << 104u << 0xff8du << 13;
    QTest::newRow("keypad plus") << 86u << 0xffabu << 107;
    QTest::newRow("semicolon") << 47u << 0x3bu << 186;
    QTest::newRow("apostrophe") << 48u << 0x27u << 222;
    QTest::newRow("unknown keycode") << 250u << 0u << 0;
}

void KeyCodesTest::fromX11()
{
    QFETCH(uint, keycode);
    QFETCH(uint, keysym);
    QFETCH(int, code);
    QCOMPARE(virtualKeyCode(PressedKey{keycode, keysym, 0, false}), code);
}

void KeyCodesTest::fromQtKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("code");
    QTest::newRow("A") << int(Qt::Key_A) << false << 65;
    QTest::newRow("Z") << int(Qt::Key_Z) << false << 90;
    QTest::newRow("5") << int(Qt::Key_5) << false << 53;
    QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
    QTest::newRow("F12") << int(Qt::Key_F12) << false << 123;
    QTest::newRow("space") << int(Qt::Key_Space) << false << 32;
    QTest::newRow("Left") << int(Qt::Key_Left) << false << 37;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << false << 45;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << true << 103;
    QTest::newRow("keypad Home") << int(Qt::Key_Home) << true << 36;
    QTest::newRow("keypad star") << int(Qt::Key_Asterisk) << true << 106;
    QTest::newRow("Clear") << int(Qt::Key_Clear) << true << 12;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false << 16;
    QTest::newRow("Cyrillic letter: none") << int(0x0424) << false << 0;
}

void KeyCodesTest::fromQtKey()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, code);
    QCOMPARE(virtualKeyCode(PressedKey{0, 0, key, keypad}), code);
}

QTEST_APPLESS_MAIN(KeyCodesTest)
#include "tst_platform_keycodes.moc"
