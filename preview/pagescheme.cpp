#include "preview/pagescheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace preview {

void PageScheme::registerScheme()
{
    QWebEngineUrlScheme scheme(name());
    // A host names the view and a path the file, so relative addresses
    // resolve against the page's folder as on disk.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local like a file: the page may use files by file: addresses too, and
    // no page from the network may reach these.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme
                    | QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QByteArray PageScheme::name()
{
    return QByteArrayLiteral("quillstone");
}

PageScheme::PageScheme(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

QUrl PageScheme::address(const QString &view, const QString &file)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(name()));
    url.setHost(view);
    // Decoded: "%", "#" and "?" are characters of a file name here.
    url.setPath(file, QUrl::DecodedMode);
    return url;
}

void PageScheme::setPage(const QString &view, const QString &file, const QByteArray &page)
{
    pages_.insert(view, {file, page});
}

void PageScheme::removeView(const QString &view)
{
    pages_.remove(view);
}

void PageScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const auto page = pages_.constFind(url.host());
    if (page == pages_.constEnd()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    if (path == page->file) {
        // The buffer shares the bytes; a later page leaves these as they are
        // while the engine reads them on its own thread.
        auto *buffer = new QBuffer(job);
        buffer->setData(page->bytes);
        buffer->open(QIODevice::ReadOnly);
        job->reply(contentTypeOf(path), buffer);
        return;
    }
    // Regular files only: a pipe or a device could be read for ever.
    const QFileInfo info(path);
    if (!info.isFile()) {
        job->fail(info.exists() ? QWebEngineUrlRequestJob::RequestDenied : QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *file = new QFile(path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    job->reply(contentTypeOf(path), file);
}

QByteArray contentTypeOf(const QString &fileName)
{
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // What a server would run (PHP, server-side includes, names without a
    // known extension such as New1) is shown as the page it holds.
    if (type.isDefault() || type.inherits(QStringLiteral("text/html"))
        || type.name() == QLatin1String("application/x-php"))
        return QByteArrayLiteral("text/html");
    // Other sources the browser would only offer to save (Perl) are shown as text.
    const bool shownAsItIs = type.name().startsWith(QLatin1String("text/"))
                             || type.inherits(QStringLiteral("application/xml"))
                             || type.inherits(QStringLiteral("application/javascript"));
    if (type.inherits(QStringLiteral("text/plain")) && !shownAsItIs)
        return QByteArrayLiteral("text/plain");
    return type.name().toLatin1();
}

} // namespace preview
