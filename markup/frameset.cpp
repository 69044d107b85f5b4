#include "markup/frameset.h"

namespace markup {

QStringList framesetLines()
{
    return {
        QStringLiteral("<frameset cols=\"20%, 80%\">"),
        QStringLiteral("      <frame src=\"1.html\">"),
        QStringLiteral("      <frame src=\"2.html\">"),
        QStringLiteral("  <noframes>"),
        QStringLiteral("      <p>В этом документе содержится:"),
        QStringLiteral("      <ul>"),
        QStringLiteral("         <li><a href=\"first.html\">Документ 1</a></li>"),
        QStringLiteral("         <li><a href=\"second.html\">Документ 2</a></li>"),
        QStringLiteral("      </ul>"),
        QStringLiteral("      </p>"),
        QStringLiteral("  </noframes>"),
        QStringLiteral("</frameset>"),
    };
}

} // namespace markup
