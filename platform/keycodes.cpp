#include "platform/keycodes.h"

#include <Qt>

namespace platform {

namespace {

// X keysyms of the keypad: with Num Lock on the digits and the decimal point,
// with it off the navigation keys.
int keypadByKeysym(quint32 keysym)
{
    if (keysym >= 0xffb0 && keysym <= 0xffb9) // KP_0 .. KP_9
        return 96 + int(keysym - 0xffb0);
    // clang-format off
    switch (keysym) {
    case 0xff9e: return 45;   // KP_Insert
    case 0xff9c: return 35;   // KP_End
    case 0xff99: return 40;   // KP_Down
    case 0xff9b: return 34;   // KP_Next
    case 0xff96: return 37;   // KP_Left
    case 0xff9d: return 12;   // KP_Begin: VK_CLEAR
    case 0xff98: return 39;   // KP_Right
    case 0xff95: return 36;   // KP_Home
    case 0xff97: return 38;   // KP_Up
    case 0xff9a: return 33;   // KP_Prior
    case 0xff9f: return 46;   // KP_Delete
    case 0xffae: return 110;  // KP_Decimal
    case 0xffac: return 110;  // KP_Separator
    case 0xffaa: return 106;  // KP_Multiply
    case 0xffab: return 107;  // KP_Add
    case 0xffad: return 109;  // KP_Subtract
    case 0xffaf: return 111;  // KP_Divide
    case 0xff8d: return 13;   // KP_Enter
    default: return 0;
    }
    // clang-format on
}

// The keycodes of a standard PC keyboard under X11 (evdev + 8).
int byKeycode(quint32 keycode)
{
    // clang-format off
    static const struct {
        quint8 keycode;
        quint8 vk;
    } table[] = {
        // Letters, by their place on the keyboard.
        {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'},
        {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'},
        {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'},
        {57, 'N'}, {58, 'M'},
        // Digits 1..9, 0.
        {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'},
        {18, '9'}, {19, '0'},
        // F1..F12.
        {67, 112}, {68, 113}, {69, 114}, {70, 115}, {71, 116}, {72, 117}, {73, 118}, {74, 119},
        {75, 120}, {76, 121}, {95, 122}, {96, 123},
        // Esc, Tab, Backspace, Enter, space.
        {9, 27}, {23, 9}, {22, 8}, {36, 13}, {65, 32},
        // Arrows.
        {111, 38}, {116, 40}, {113, 37}, {114, 39},
        // Insert, Delete, Home, End, Page Up, Page Down.
        {118, 45}, {119, 46}, {110, 36}, {115, 35}, {112, 33}, {117, 34},
        // Shift, Ctrl, Alt (left and right alike).
        {50, 16}, {62, 16}, {37, 17}, {105, 17}, {64, 18}, {108, 18},
        // Caps, Num and Scroll Lock, Pause, Print Screen, Menu, the two logo keys.
        {66, 20}, {77, 144}, {78, 145}, {127, 19}, {107, 44}, {135, 93}, {133, 91}, {134, 92},
        // ; = , - . / `
        {47, 186}, {21, 187}, {59, 188}, {20, 189}, {60, 190}, {61, 191}, {49, 192},
        // [ \ ] '
        {34, 219}, {51, 220}, {35, 221}, {48, 222},
        // The extra key of ISO keyboards, < >.
        {94, 226},
    };
    // clang-format on
    for (const auto &row : table)
        if (row.keycode == keycode)
            return row.vk;
    return 0;
}

// Without a native code: Qt's key, which follows the layout and the modifiers.
int byQtKey(int key, bool keypad)
{
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        // clang-format off
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
        // clang-format on
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // clang-format off
    switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    case Qt::Key_Left: return 37;
    case Qt::Key_Right: return 39;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Print: return 44;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    case Qt::Key_Less:
    case Qt::Key_Greater: return 226;
    default: return 0;
    }
    // clang-format on
}

} // namespace

int virtualKeyCode(const PressedKey &key)
{
    if (key.nativeScanCode != 0) {
        if (const int vk = keypadByKeysym(key.nativeVirtualKey))
            return vk;
        if (const int vk = byKeycode(key.nativeScanCode))
            return vk;
    }
    return byQtKey(key.qtKey, key.keypad);
}

} // namespace platform
