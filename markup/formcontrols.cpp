#include "markup/formcontrols.h"

#include <array>

namespace markup {

namespace {

struct FramedControl {
    const char16_t *item;
    const char16_t *lines; // the control's own lines, CR LF between them
};

constexpr std::array<FramedControl, 14> kFramedControls{{
    {u"ext1", u"<input type=\"text\" name=\"\">"},
    {u"Password1", u"<input type=\"password\" name=\"\">"},
    {u"Checkbox1", u"<input type=\"checkbox\" name=\"\">"},
    {u"Radio1", u"<input type=\"radio\" name=\"\" value=\"\">"},
    {u"Submit1", u"<input type=\"submit\" name=\"\" value=\"\">"},
    {u"Reset1", u"<input type=\"reset\" name=\"\" value=\"\">"},
    {u"File1", u"<input type=\"file\" name=\"\">"},
    {u"Hidden1", u"<input type=\"hidden\" name=\"\">"},
    {u"Image1", u"<input type=\"image\" name=\"\" value=\"\" src=\"\" alt=\"\">"},
    {u"Button1", u"<input type=\"button\" name=\"\" value=\"\" onclick=\"\">"},
    {u"Button2", u"<button name=\"\" value=\"\" type=\"\"></button>"},
    {u"Select1", u"<select name=\"\">\r\n"
                 u"<option value=\"\">1</option>\r\n"
                 u"<option value=\"\">2</option>\r\n"
                 u"</select>"},
    {u"extarea1", u"<textarea name=\"\" rows=\"\" cols=\"\"></textarea>"},
    {u"Label1", u"<label for=\"\"></label>"},
}};

} // namespace

std::optional<QString> framedFormControlText(const QString &itemName)
{
    for (const FramedControl &control : kFramedControls) {
        if (itemName == QStringView(control.item)) {
            return QStringLiteral("<form action=\"\" method=\"\">\r\n") + QString::fromUtf16(control.lines)
                   + QStringLiteral("\r\n</form>");
        }
    }
    return std::nullopt;
}

QString optionText()
{
    return QStringLiteral("<option value=\"\"></option>");
}

QStringList optgroupLines()
{
    return {
        QStringLiteral("<form action=\"\" method=\"\">"),
        QStringLiteral(" <select name=\"\">"),
        QStringLiteral("     <optgroup label=\"1\">"),
        QStringLiteral("       <option label=\"1.1\" value=\"1.1\">1.1"),
        QStringLiteral("       <option label=\"1.2\" value=\"1.2\">1.2"),
        QStringLiteral("     </optgroup>"),
        QStringLiteral("     <optgroup label=\"2\">"),
        QStringLiteral("       <option label=\"2.1\" value=\"2.1\">2.1"),
        QStringLiteral("       <option label=\"2.2\" value=\"2.2\">2.2"),
        QStringLiteral("     </optgroup>"),
        QStringLiteral(" </select>"),
        QStringLiteral("</form>"),
    };
}

} // namespace markup
