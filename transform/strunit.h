#pragma once
// The character conversions of the case menu: transliteration both ways, the
// two keyboard-layout conversions and five case changes. They never use a
// locale's case tables; only the letters and keys of the fixed strings below
// change, matched as Unicode code points. Every other character, surrogate
// pairs included, passes through unchanged.

#include <QString>
#include <QStringView>

#include <array>

namespace transform {

namespace StrUnit {

// Case partners share a position.
// clang-format off
inline constexpr QStringView LowerLetters =
    u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz";
inline constexpr QStringView UpperLetters =
    u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The same key of the keyboard shares a position; ё and Ё, the last two
// Cyrillic keys, have no Latin partner.
inline constexpr QStringView LatinKeys =
    u"qwertyuiop[]asdfghjkl;'zxcvbnm,.QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
inline constexpr QStringView CyrillicKeys =
    u"йцукенгшщзхъфывапролджэячсмитьбюЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮёЁ";

// Entry k of one table belongs to entry k of the other. Several Latin forms
// are shared, so the order matters: in both directions the first match wins.
inline constexpr QStringView TranslitCyrillic =
    u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
inline constexpr std::array<QStringView, 66> TranslitLatin = {
    u"a", u"b", u"v", u"g", u"d", u"e", u"yo", u"zh", u"z", u"i", u"y",
    u"k", u"l", u"m", u"n", u"o", u"p", u"r", u"s", u"t", u"u", u"f",
    u"h", u"c", u"ch", u"sh", u"ch", u"'", u"y", u"'", u"e", u"yu", u"ya",
    u"A", u"B", u"V", u"G", u"D", u"E", u"Yo", u"Zh", u"Z", u"I", u"Y",
    u"K", u"L", u"M", u"N", u"O", u"P", u"R", u"S", u"T", u"U", u"F",
    u"X", u"C", u"Ch", u"Sh", u"Ch", u"'", u"Y", u"'", u"E", u"Yu", u"Ya",
};
// clang-format on

QString Transliterate(const QString &text);
// Two-character forms are tried before one-character forms.
QString Detransliterate(const QString &text);
// The same for a text given in pieces, in order: appends what this piece makes
// and gives how much of it was taken. Unless it is the last piece, a final
// character that may begin a two-character form is left for the next one.
qsizetype DetransliteratePart(QStringView text, bool last, QString &out);
QString InvertCase(const QString &text);
QString LayoutLatToRus(const QString &text);
QString LayoutRusToLat(const QString &text);
// The text is one unit: its first character up, all the rest down.
QString Capitalize(const QString &text);
QString ToLowerCase(const QString &text);
QString ToUpperCase(const QString &text);
// One draw per character, letter or not: either lower-case letters go up or
// upper-case letters go down. The generator starts from the same state at
// every program start and carries on from call to call.
QString RandomCase(const QString &text);

// Puts the generator of RandomCase back to its start state, as at a fresh
// start of the program. For tests.
void resetRandomCase();

} // namespace StrUnit

} // namespace transform
