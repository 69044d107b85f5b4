#include "preview/webpagepreview.h"

#include "preview/pagescheme.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace preview {

WebPagePreview::WebPagePreview(PageScheme &scheme, const QString &view, QWidget *parent)
    : QWebEngineView(parent), scheme_(scheme), view_(view)
{
}

WebPagePreview::~WebPagePreview()
{
    scheme_.removeView(view_);
}

void WebPagePreview::showPage(const QByteArray &page, const QString &file, const QString &encoding)
{
    settings()->setDefaultTextEncoding(encoding);
    scheme_.setPage(view_, file, page);
    // The same address again loads it again, with the new bytes.
    load(PageScheme::address(view_, file));
}

void WebPagePreview::runScript(const QString &script, std::function<void(const QString &result)> done)
{
    page()->runJavaScript(script, [done](const QVariant &result) { done(result.toString()); });
}

} // namespace preview
