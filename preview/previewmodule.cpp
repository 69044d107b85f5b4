// The preview module's entry: the program loads it by its full path the
// first time a page is shown (document/previewloader.h), after the
// application object is made.

#include "document/pagepreview.h"
#include "preview/pagescheme.h"
#include "preview/webpagepreview.h"

#include <QQuickWindow>
#include <QWebEngineProfile>

namespace preview {

class WebPreviewModule : public QObject, public document::PreviewModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QS_PREVIEW_MODULE_IID)
    Q_INTERFACES(document::PreviewModule)
public:
    WebPreviewModule()
    {
        // The pages are drawn into the window's own picture. A page view drawn
        // through OpenGL would send every repaint of the window it stands in,
        // each key typed beside it, through OpenGL composition of the whole
        // window; with software OpenGL that costs more than the key itself.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The engine takes its schemes when its first object is made, which
        // the profile below is: the scheme is known before.
        PageScheme::registerScheme();
        scheme_ = new PageScheme(this);
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(PageScheme::name(), scheme_);
    }

    document::PagePreview *createPreview(QWidget *parent, const QString &copyFolder) override
    {
        return new WebPagePreview(*scheme_, QStringLiteral("view%1").arg(++views_), copyFolder, parent);
    }

private:
    PageScheme *scheme_ = nullptr;
    int views_ = 0;
};

} // namespace preview

#include "previewmodule.moc"
