#pragma once
// The browser tab's page as the document window sees it. The browser engine
// lives in a module of its own (preview/), loaded the first time a page is
// shown, so the program starts without it; this header is all the module and
// the program share.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace document {

enum class PageEnd { Shown, Failed, CutShort };

class PagePreview {
public:
    virtual ~PagePreview() = default;
    // The widget that shows the page; it belongs to the parent it was made for.
    virtual QWidget *widget() = 0;
    // Shows `page`, a page's bytes, as the page at the address of `file` (a
    // full path; that file need not exist and is neither read nor written
    // for it). Every other address the page names, relative ones resolved
    // against the folder of `file`, is read from disk, read-only. A page that
    // names no character set of its own is read in `encoding` ("utf-8",
    // "windows-1251"). Called again, it shows the new bytes and keeps the
    // place the page was scrolled to; a page of any size is shown whole.
    virtual void showPage(const QByteArray &page, const QString &file, const QString &encoding) = 0;
    // Runs a script in the page shown and hands its result as text (empty
    // for none) to `done` once it has run.
    virtual void runScript(const QString &script, std::function<void(const QString &result)> done) = 0;
    // Adds an item at the end of the page's context menu; the item stays
    // the caller's.
    virtual void addMenuAction(QAction *action) = 0;
    // `report` hears how each page shown ends: shown, not shown (with the
    // reason), or cut short by another page.
    virtual void setReport(std::function<void(PageEnd end, const QString &reason)> report) = 0;
};

// What the module gives: a page view for a parent widget.
class PreviewModule {
public:
    virtual ~PreviewModule() = default;
    // `copyFolder`: a folder open to the person alone, not the document's,
    // where the view may keep a copy of a large page while it shows it;
    // empty for none.
    virtual PagePreview *createPreview(QWidget *parent, const QString &copyFolder) = 0;
};

} // namespace document

#define QS_PREVIEW_MODULE_IID "org.quillstone.PreviewModule/4"
Q_DECLARE_INTERFACE(document::PreviewModule, QS_PREVIEW_MODULE_IID)
