#pragma once
// The browser tab's page as the document window sees it. The browser engine
// lives in a module of its own (preview/), loaded the first time a page is
// shown, so the program starts without it; this header is all the module and
// the program share.

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace document {

class PagePreview {
public:
    virtual ~PagePreview() = default;
    // The widget that shows the page; it belongs to the parent it was made for.
    virtual QWidget *widget() = 0;
    // Shows a local file. A page that names no character set of its own is
    // read in `encoding` ("utf-8", "windows-1251").
    virtual void showFile(const QString &path, const QString &encoding) = 0;
    // Hands the title and the text of the page as shown to `done` once they
    // are read.
    virtual void readPage(std::function<void(const QString &title, const QString &text)> done) = 0;
};

// What the module gives: a page view for a parent widget.
class PreviewModule {
public:
    virtual ~PreviewModule() = default;
    virtual PagePreview *createPreview(QWidget *parent) = 0;
};

} // namespace document

#define QS_PREVIEW_MODULE_IID "org.quillstone.PreviewModule/1"
Q_DECLARE_INTERFACE(document::PreviewModule, QS_PREVIEW_MODULE_IID)
