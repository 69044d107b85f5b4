#include "markup/templates.h"

namespace markup {

namespace {

const QString kW3c = QStringLiteral("http://www.w3.org");
const QString kWapForum = QStringLiteral("http://www.wapforum.org");

// The commented block every script block but PerlScript shares.
QStringList commentedScript(const QString &language)
{
    return {
        QStringLiteral("<script language=\"") + language + QStringLiteral("\">"),
        QStringLiteral("<!--"),
        QString(),
        QStringLiteral("//-->"),
        QStringLiteral("</script>"),
    };
}

} // namespace

QStringList xhtmlTemplate()
{
    return {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<!doctype html"),
        QStringLiteral("        public \"-//w3c//dtd xhtml 1.0 strict//en\""),
        QStringLiteral("        \"") + kW3c + QStringLiteral("/tr/xhtml1/dtd/xhtml1-strict.dtd\">"),
        QStringLiteral("<html xmlns=\"") + kW3c + QStringLiteral("/1999/xhtml\" xml:lang=\"en\" lang=\"en\">"),
        QStringLiteral("  <head>"),
        QStringLiteral("    <title> Test.html </title>"),
        QStringLiteral("  </head>"),
        QStringLiteral("  <body>"),
        QString(),
        QStringLiteral("  </body>"),
        QStringLiteral("</html>"),
    };
}

QStringList htmlTemplate()
{
    return {
        QStringLiteral("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title></title>"),
        QStringLiteral("<meta name=\"keywords\" content=\"\">"),
        QStringLiteral("<meta name=\"generator\" content=\"quillstone 5.0\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"ffffff\" text=\"000000\" link=\"0000ff\" scrolling=\"auto\">"),
        QString(),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

QStringList wmlTemplate()
{
    return {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<!doctype wml public \"-//wapforum//dtd wml 1.2//en\""),
        QStringLiteral(" \"") + kWapForum + QStringLiteral("/dtd/wml12.dtd\">"),
        QStringLiteral("<wml>"),
        QStringLiteral("  <card>"),
        QString(),
        QStringLiteral("  </card>"),
        QStringLiteral("</wml>"),
    };
}

QStringList xslStylesheetTemplate()
{
    return {
        QStringLiteral("<?xml version = \"1.0\"?>"),
        QStringLiteral("<!-- reference XSL stylesheet URI -->"),
        QStringLiteral("<xsl:stylesheet version = \"1.0\""),
        QStringLiteral("  xmlns:xsl = \"") + kW3c + QStringLiteral("/1999/xsl/transform\""),
        QStringLiteral("  xmlns=\"") + kW3c + QStringLiteral("/tr/xhtml1/strict\">"),
        QStringLiteral("<xsl:output method = \"html\" omit-xml-declaration = \"no\""),
        QStringLiteral("  doctype-system = \"") + kW3c + QStringLiteral("/tr/xhtml1/dtd/xhtml1-strict.dtd\""),
        QStringLiteral("  doctype-public = \"-//w3c//dtd xhtml 1.0 strict//en\"/>"),
        QStringLiteral("  <xsl:template match = \"/\">"),
        QStringLiteral("    <html>"),
        QStringLiteral("      <head>"),
        QStringLiteral("        <title>  </title>"),
        QStringLiteral("      </head>"),
        QStringLiteral("      <body>"),
        QString(),
        QStringLiteral("      </body>"),
        QStringLiteral("    </html>"),
        QStringLiteral("  </xsl:template>"),
        QStringLiteral("</xsl:stylesheet>"),
    };
}

QStringList javaScriptBlock()
{
    return commentedScript(QStringLiteral("javascript"));
}

QStringList vbScriptBlock()
{
    return commentedScript(QStringLiteral("vbscript"));
}

QStringList perlScriptBlock()
{
    return {
        QStringLiteral("<script language=\"perlscript\">"),
        QString(),
        QStringLiteral("</script>"),
    };
}

QStringList phpBlock()
{
    return commentedScript(QStringLiteral("php"));
}

} // namespace markup
