// The preview module: the page view of the browser tab, on the browser
// engine. The program loads it by its full path the first time a page is
// shown (document/previewloader.h).

#include "document/pagepreview.h"

#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace document;

namespace {

class WebPagePreview : public QWebEngineView, public PagePreview {
public:
    explicit WebPagePreview(QWidget *parent) : QWebEngineView(parent) {}

    QWidget *widget() override { return this; }

    void showFile(const QString &path, const QString &encoding) override
    {
        settings()->setDefaultTextEncoding(encoding);
        load(QUrl::fromLocalFile(path));
    }

    void readPage(std::function<void(const QString &title, const QString &text)> done) override
    {
        page()->runJavaScript(QStringLiteral("[document.title, document.body ? document.body.innerText : '']"),
                              [done](const QVariant &result) {
                                  const QStringList parts = result.toStringList();
                                  done(parts.value(0), parts.value(1));
                              });
    }
};

} // namespace

class WebPreviewModule : public QObject, public PreviewModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QS_PREVIEW_MODULE_IID)
    Q_INTERFACES(document::PreviewModule)
public:
    PagePreview *createPreview(QWidget *parent) override { return new WebPagePreview(parent); }
};

#include "webpagepreview.moc"

namespace preview {


} // namespace preview
