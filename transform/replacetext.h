#pragma once
// Replacing within a text: every occurrence of a find text, compared without
// regard to letter case (Cyrillic included), left to right, without overlap;
// replaced text is not searched again.

#include <QString>

namespace transform {

QString replaceAllIgnoringCase(const QString &text, const QString &find, const QString &replacement);

} // namespace transform
