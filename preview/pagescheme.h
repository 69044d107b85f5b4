#pragma once
// The addresses of the preview's pages: quillstone://<view>/<full path>. A
// view's own page is answered from memory, so showing a document writes no
// file; every other address of that view is the file at its path, read from
// disk and never written. Each view has an address space of its own, so two
// windows showing the same file each show their own text.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace preview {

class PageScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // Makes the scheme known to the browser engine. It must run before the
    // engine's first object is made: the engine reads its schemes once.
    static void registerScheme();
    static QByteArray name();

    explicit PageScheme(QObject *parent = nullptr);

    // The address at which `view` shows `file`, a full path.
    static QUrl address(const QString &view, const QString &file);
    // From now on the view's own page is `file`, holding `page`.
    void setPage(const QString &view, const QString &file, const QByteArray &page);
    void removeView(const QString &view);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    struct Page {
        QString file;
        QByteArray bytes;
    };
    QHash<QString, Page> pages_;
};

// The type an address is answered with, by its file name.
QByteArray contentTypeOf(const QString &fileName);

} // namespace preview
