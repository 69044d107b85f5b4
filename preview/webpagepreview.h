#pragma once
// The page view of the browser tab, on the browser engine: shows the page it
// is given at that page's own address (preview/pagescheme.h).

#include "document/pagepreview.h"
#include "preview/pagecopy.h"

#include <QList>
#include <QString>
#include <QWebEngineView>

namespace preview {

class PageScheme;

class WebPagePreview : public QWebEngineView, public document::PagePreview {
public:
    // Pages from this size on are shown from a copy in `copyFolder`, if any:
    // from memory the engine takes them far slower than a file.
    static constexpr qsizetype kCopiedFrom = 1024 * 1024;

    // `view`: the name of this view's address space in the scheme.
    WebPagePreview(PageScheme &scheme, const QString &view, const QString &copyFolder, QWidget *parent);
    ~WebPagePreview() override;

    QWidget *widget() override { return this; }
    void showPage(const QByteArray &page, const QString &file, const QString &encoding) override;
    void runScript(const QString &script, std::function<void(const QString &result)> done) override;
    void addMenuAction(QAction *action) override;
    void setReport(std::function<void(document::PageEnd end, const QString &reason)> report) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    PageScheme &scheme_;
    QString view_;
    PageCopy copy_;
    QList<QAction *> menuActions_;
    std::function<void(document::PageEnd end, const QString &reason)> report_;
};

} // namespace preview
