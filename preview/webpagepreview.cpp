#include "preview/webpagepreview.h"

#include "preview/pagescheme.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace preview {

WebPagePreview::WebPagePreview(PageScheme &scheme, const QString &view, QWidget *parent)
    : QWebEngineView(parent), scheme_(scheme), view_(view)
{
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        // A load that a newer one replaced says nothing of the page.
        constexpr int kAborted = -3;
        if (!report_)
            return;
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            report_(true, QString());
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kAborted)
            report_(false, info.errorString());
    });
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                if (status == QWebEnginePage::NormalTerminationStatus || !report_)
                    return;
                report_(false, status == QWebEnginePage::KilledTerminationStatus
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
    scheme_.setPage(view_, file, page);
    // The same address again loads it again, with the new bytes.
    load(PageScheme::address(view_, file));
}

void WebPagePreview::addMenuAction(QAction *action)
{
    menuActions_.append(action);
}

void WebPagePreview::setReport(std::function<void(bool shown, const QString &reason)> report)
{
    report_ = std::move(report);
}

void WebPagePreview::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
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
