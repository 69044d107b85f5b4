#include "markup/wrappers.h"

namespace markup {

std::optional<ElementNames> formattingElement(int tag)
{
    // clang-format off
    switch (tag) {
    case 1: return ElementNames{QStringLiteral("strong"), QStringLiteral("strong")};
    case 2: return ElementNames{QStringLiteral("em"), QStringLiteral("em")};
    case 3: return ElementNames{QStringLiteral("u"), QStringLiteral("u")};
    case 4: return ElementNames{QStringLiteral("s"), QStringLiteral("s")};
    case 5: return ElementNames{QStringLiteral("p align=\"left\""), QStringLiteral("p")};
    case 6: return ElementNames{QStringLiteral("p align=\"center\""), QStringLiteral("P")};
    case 7: return ElementNames{QStringLiteral("p align=\"right\""), QStringLiteral("P")};
    case 8: return ElementNames{QStringLiteral("p align=\"justify\""), QStringLiteral("P")};
    default: return std::nullopt;
    }
    // clang-format on
}

std::optional<ElementNames> headingElement(int tag)
{
    if (tag < 1 || tag > 6)
        return std::nullopt;
    const QString name = QStringLiteral("h") + QString::number(tag);
    return ElementNames{name, name};
}

QString wrapInElement(const QString &open, const QString &close, const QString &selected)
{
    return u'<' + open + u'>' + selected + QStringLiteral("</") + close + u'>';
}

} // namespace markup
