#include "preview/webpagepreview.h"

#include "preview/pagescheme.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>

using document::PageEnd;

namespace preview {

WebPagePreview::WebPagePreview(PageScheme &scheme, const QString &view, const QString &copyFolder, QWidget *parent)
    : QWebEngineView(parent), scheme_(scheme), view_(view), copy_(copyFolder)
{
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        // A load that a newer one replaced.
        constexpr int kAborted = -3;
        if (!report_)
            return;
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            report_(PageEnd::Shown, QString());
        else if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
            report_(PageEnd::CutShort, QString());
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            report_(info.errorCode() == kAborted ? PageEnd::CutShort : PageEnd::Failed, info.errorString());
    });
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                if (status == QWebEnginePage::NormalTerminationStatus || !report_)
                    return;
                report_(PageEnd::Failed, status == QWebEnginePage::KilledTerminationStatus
                                             ? QStringLiteral("the page's process was ended")
                                             : QStringLiteral("the page's process stopped (%1)").arg(exitCode));
            });
}

WebPagePreview::~WebPagePreview()
{
    scheme_.removeView(view_);
}

void WebPagePreview::showPage(const QByteArray &page, const QString &file, const QString &encoding)
{
    settings()->setDefaultTextEncoding(encoding);
    // The same address again loads it again, with the new bytes.
    if (page.size() >= kCopiedFrom && contentTypeOf(file) == "text/html") {
        const QUrl copy = copy_.write(page, file);
        if (!copy.isEmpty()) {
            scheme_.removeView(view_);
            load(copy);
            return;
        }
    }
    copy_.remove();
    scheme_.setPage(view_, file, page);
    load(PageScheme::address(view_, file));
}

void WebPagePreview::addMenuAction(QAction *action)
{
    menuActions_.append(action);
}

void WebPagePreview::setReport(std::function<void(PageEnd end, const QString &reason)> report)
{
    report_ = std::move(report);
}

void WebPagePreview::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The engine's items that need a window, a download or a tool the
    // preview has none of would do nothing; the page's source is the editor.
    for (const QWebEnginePage::WebAction idle :
         {QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::OpenLinkInNewTab,
          QWebEnginePage::OpenLinkInNewBackgroundTab, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::DownloadImageToDisk, QWebEnginePage::DownloadMediaToDisk, QWebEnginePage::SavePage,
          QWebEnginePage::ViewSource, QWebEnginePage::InspectElement})
        menu->removeAction(pageAction(idle));
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void WebPagePreview::runScript(const QString &script, std::function<void(const QString &result)> done)
{
    page()->runJavaScript(script, [done](const QVariant &result) { done(result.toString()); });
}

} // namespace preview
