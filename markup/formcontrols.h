#pragma once
// The form-control snippets of the forms menu `PopupMenu3`.

#include <QString>
#include <QStringList>
#include <optional>

namespace markup {

// The text of a framed item ("ext1", "Password1", "Checkbox1", "Radio1",
// "Submit1", "Reset1", "File1", "Hidden1", "Image1", "Button1", "Button2",
// "Select1", "extarea1", "Label1"): `<form action="" method="">`, the
// control's lines and `</form>`, CR LF between lines and no break after
// `</form>`. nullopt for any other item name.
std::optional<QString> framedFormControlText(const QString &itemName);

// The text of `Option1`: one option element, no frame, no line break.
QString optionText();

// The twelve lines of `Optgroup1`, put in as textlines::joinCrLf(lines).
QStringList optgroupLines();

} // namespace markup
