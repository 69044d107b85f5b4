#pragma once
// The page view of the browser tab, on the browser engine: shows the page it
// is given at that page's own address (preview/pagescheme.h).

#include "document/pagepreview.h"

#include <QList>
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
    void addMenuAction(QAction *action) override;
    void setReport(std::function<void(bool shown, const QString &reason)> report) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    PageScheme &scheme_;
    QString view_;
    QList<QAction *> menuActions_;
    std::function<void(bool shown, const QString &reason)> report_;
};

} // namespace preview
