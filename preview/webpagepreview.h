#pragma once
// The page view of the browser tab, on the browser engine: shows the page it
// is given at that page's own address (preview/pagescheme.h).

#include "document/pagepreview.h"

#include <QString>
#include <QWebEngineView>

namespace preview {

class PageScheme;

class WebPagePreview : public QWebEngineView, public document::PagePreview {
public:
    // `view`: the name of this view's address space in the scheme.
    WebPagePreview(PageScheme &scheme, const QString &view, QWidget *parent);
    ~WebPagePreview() override;

    QWidget *widget() override { return this; }
    void showPage(const QByteArray &page, const QString &file, const QString &encoding) override;
    void runScript(const QString &script, std::function<void(const QString &result)> done) override;

private:
    PageScheme &scheme_;
    QString view_;
};

} // namespace preview
