#include "document/pagetext.h"

using namespace platform;

namespace document {

PageText pageText(QByteArrayView utf8, const DocumentFormat &format)
{
    // The browser reads any line break alike: a UTF-8 text goes as it is.
    if (format.codePage == codepage::CodePage::Windows1251) {
        bool lossless = true;
        QByteArray bytes = encodeDocument(utf8, format, &lossless);
        if (lossless)
            return {bytes, QStringLiteral("windows-1251")};
    }
    return {utf8.toByteArray(), QStringLiteral("utf-8")};
}

} // namespace document
