#pragma once
// The document window: one open document in two tabs, the code editor Memo1
// and the browser preview WebBrowser1, with the tag menu pmtag.

#include "document/documentstate.h"

#include <QSet>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTabWidget;

namespace platform {
class Settings;
struct Seams;
} // namespace platform

namespace document {

class Editor;
class FindBar;
class LivePreview;
class PageCheckPanel;
class PagePreview;
enum class PageEnd;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // The window's name (Form2, Form2_1, ...) is the prefix of its config.ini keys.
    TForm2(const QString &name, platform::Seams &seams, QWidget *parent = nullptr);
    ~TForm2() override;

    // The document's file. setFile() is the one way to change it: the text
    // stands for that file from then on (loaded, saved, or none yet), so it
    // also clears the modified flag and gives the window its caption as title.
    const DocumentState &state() const { return state_; }
    void setFile(const DocumentState &state);
    // The document's title: a file path, or "New" and a number.
    QString caption() const { return state_.caption; }

    // --- parts, by their designed names --------------------------------------
    Editor *memo1() const { return memo1_; }
    QTabWidget *pageControl1() const { return pageControl1_; }
    // The Code and Browser sheets of PageControl1.
    QWidget *tb1() const { return tb1_; }
    QWidget *tb2() const { return tb2_; }
    QMenu *pmtag() const { return pmtag_; }
    // Null until the browser tab is first shown; it belongs to tb2.
    PagePreview *webBrowser1() const { return webBrowser1_; }
    // At the bottom, hidden until the Find command or F3.
    FindBar *findBar() const { return findBar_; }
    // Under the editor in its tab, hidden until the first HTML check; made
    // when first asked for.
    PageCheckPanel *htmlCheck();
    // Splits the editor tab to show the page beside the editor.
    LivePreview *livePreview() const { return livePreview_; }
    // The page beside the editor; null while none is shown.
    PagePreview *livePage() const { return livePage_; }

    // Splits the editor tab, the page beside the editor following the text
    // (its browser engine loaded for the first page), or joins it again.
    void setLivePreview(bool on);

    // Applies the texts of a config.ini section to the tab captions.
    void ChangeLang(const QString &section);
    // Builds the tag menu and focuses the editor; run once, when first shown.
    void FormShow();
    // Puts a tag-menu entry in around the selection.
    void TagClick(const QString &entry);
    void PageControl1Change(int index);
    // Shows the editor's text in the browser tab as it stands, without
    // writing it anywhere; the document's state stays as it is.
    void showPreview();
    void ShowCaretPosition();

    // True once the window agreed to close (it is destroyed soon after).
    bool isClosing() const { return closing_; }
    // The frame's sub-window that holds this window; null outside one.
    QMdiSubWindow *subWindow() const;

signals:
    // The text for panel 0 of the frame's second status bar.
    void caretPositionShown(const QString &text);
    // The window agreed to close by itself (asked: its question answered Yes;
    // otherwise no question was needed); it is not sent when the window goes
    // with the frame.
    void closed(bool asked);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Memo1KeyDown();
    void FormCreate();
    // A file of the person's own folder: Lists/..., the page of a new document.
    QString userFile(const QString &name) const;
    // Loads the preview module and puts its page view in the browser tab;
    // when it cannot be loaded, says so in the tab instead.
    bool createPreview();
    // A page view of the module in `place`, or null once `message` (made
    // in place as needed) says why the module does not load.
    PagePreview *createPageView(QWidget &place, QLabel *&message);
    // Where a page view may copy a large page: a folder of the runtime
    // folder's, made private; empty when there is none.
    QString pageCopyFolder() const;
    // The address the document's page stands at.
    QString pageFile() const;
    void showLivePage();
    // How the page beside the editor ended: a page that could not be shown
    // says why in its place.
    void livePageReported(PageEnd end, const QString &reason);
    void scrollPageToCaret();

    platform::Seams &seams_;
    DocumentState state_;
    Editor *memo1_ = nullptr;
    QTabWidget *pageControl1_ = nullptr;
    QWidget *tb1_ = nullptr;
    QWidget *tb2_ = nullptr;
    QMenu *pmtag_ = nullptr;
    PagePreview *webBrowser1_ = nullptr;
    FindBar *findBar_ = nullptr;
    QSplitter *editorPane_ = nullptr;
    PageCheckPanel *htmlCheck_ = nullptr;
    QLabel *previewMessage_ = nullptr;
    LivePreview *livePreview_ = nullptr;
    PagePreview *livePage_ = nullptr;
    QLabel *liveMessage_ = nullptr;
    QAction *scrollToCaret_ = nullptr;
    bool shown_ = false;
    bool closing_ = false;
    QSet<QString> badCaretFormats_; // the Linecol texts whose error was shown
};

} // namespace document
