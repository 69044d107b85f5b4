#pragma once
// The frame: the program's main window with the menus, the three tool bars on
// the cool bar, the MDI area of the document windows and the two status bars.
// Every command of the program is one of its handlers. A handler finds the
// active document, asks what must be asked and hands over: the text comes
// from markup/ and transform/, and the jobs beside the commands (the bars'
// visibility, the list boxes, the Window menu, the tray, the status bars)
// are classes of their own.

#include "app/formbuilder.h"
#include "markup/table.h"
#include "transform/pluginhost.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;

namespace document {
class Editor;
class TForm2;
} // namespace document

namespace recovery {
class RecoveryJournal;
struct LeftCopy;
} // namespace recovery

namespace platform {
class Settings;
struct Seams;
enum class Message;
} // namespace platform

namespace transform {
class TextStream;
} // namespace transform

namespace app {

class BarVisibility;
class CommandPalette;
class EditorOptions;
class ListBoxes;
class RecentMenu;
class ReplaceDialog;
class StatusBar;
class StatusRefresh;
class Tray;
class WindowMenu;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(platform::Seams &seams, QWidget *parent = nullptr);
    ~TForm1() override;

    // The active document window, or null.
    document::TForm2 *ActiveDocument() const;
    // The open document windows, oldest first (those closing left out).
    QList<document::TForm2 *> documents() const;

    // False when a file of that name exists but could not be read, or its
    // loading was cancelled.
    bool OpenDocument(const QString &title);
    void NewExecute();
    // Writes the recovery copy of every unsaved document at once and waits
    // for it: the program is about to end without asking. When some unsaved
    // text could not be kept, asks whether to end all the same: false for No.
    bool writeRecoveryCopies();
    // The system asks the program to end (a logout, `kill`): no question, the
    // unsaved documents go to the journal as at Exit, or, where it cannot
    // keep them, to a fallback folder, and the program ends with the status
    // of a process ended by that signal.
    void terminate(int signalNumber);
    void ChangeLang(const QString &section);

    // The library file names behind the plug-in menu's items, in menu order.
    QStringList PluginFiles;

    // --- components, by their designed names --------------------------------
    QAction *action(const QString &name) const;
    QMenu *popupMenu(const QString &name) const;
    QToolBar *toolBar(int index) const;
    QComboBox *comboBox(const QString &name) const;
    QPushButton *keycodeButton() const;
    StatusBar *statusBar1() const;
    StatusBar *statusBar2() const;
    QTimer *timer1() const;
    QMdiArea *mdiArea() const { return mdi_; }
    Tray &tray() const { return *tray_; }
    // The table of the database-table command; it stays open after a run
    // until the next run closes it.
    std::unique_ptr<markup::Table> Table1 = std::make_unique<markup::Table>();

    // A bar's own shown flag, by its key in [VIEW] (Toolbar1..3, Coolbar,
    // Statusbar1, Statusbar2).
    bool barShown(const QString &viewKey) const;

    // --- handlers ------------------------------------------------------------
    // File
    void newbClick();
    void openbClick();
    void savebClick();
    void N2Click();
    void printbClick();
    // Recent files and the last session
    void reopenmClick();
    void clearrecentmClick();
    // An entry of the recent-files submenu: opens its file as Open does.
    void RecentClick(const QString &file);
    // Editing
    void undobClick();
    void redobClick();
    void copybClick();
    void cutbClick();
    void pastebClick();
    void selectallbClick();
    void deletebClick();
    void replacebClick();
    void ReplaceDialog1Replace();
    void gotobClick();
    void findmClick();
    void matchtagmClick();
    void pagecolorbClick();
    void fontcolorbClick();
    void NomClick(int tag);
    // View: each item turns over its bar, by the bar's key in [VIEW]
    void panel1mClick(const QString &viewKey);
    void panel2mClick(const QString &viewKey);
    void panel3mClick(const QString &viewKey);
    void mainpanelmClick(const QString &viewKey);
    void status1mClick(const QString &viewKey);
    void status2mClick(const QString &viewKey);
    // The page beside the editor in every document window.
    void livepreviewmClick();
    // Quick inserts
    void datetimebClick();
    void filenamebClick();
    void fullfilenamebClick();
    void usernamebClick();
    void colorbSelect();
    void hexbClick();
    void esccbSelect();
    void esccbDblClick();
    void metacbSelect();
    void metacbDblClick();
    void autocbSelect();
    void autocbDblClick();
    void addautobClick();
    void fcbSelect();
    void breakbClick();
    void addbClick();
    void insfilebClick();
    // Templates
    void XHTML1Click();
    void HTML1Click();
    void WML1Click();
    void XSLStylesheet1Click();
    void JavaScript1Click();
    void VBScript1Click();
    void PerlScript1Click();
    void PHP1Click();
    void N3Click();
    // Wrappers and form controls
    void HClick(int tag);
    void tClick(int tag);
    void framebClick();
    void ext1Click();
    void Password1Click();
    void Checkbox1Click();
    void Radio1Click();
    void Submit1Click();
    void Reset1Click();
    void File1Click();
    void Hidden1Click();
    void Image1Click();
    void Button1Click();
    void Button2Click();
    void Select1Click();
    void Optgroup1Click();
    void Option1Click();
    void extarea1Click();
    void Label1Click();
    // Transformations
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void RusLat1Click();
    void LatRus1Click();
    void N20Click();
    void N22Click();
    void N23Click();
    void numbClick();
    void revbClick();
    void delspacebClick();
    void htmltextbClick();
    void changestrbClick();
    // Generators
    void listbClick();
    void tablebClick();
    void databClick();
    // Plug-ins: one menu item for a library of a plug-in folder (the
    // program's, then the person's) that loads and names itself; a click runs
    // the item's library (by its position in the menu) on the active document.
    void AddPlugin(int folder, const QString &fileName);
    void PluginClick(int index);

    // Status bars
    void Timer1Timer();

    // Window menu, tray menu and shell commands
    void cascmClick();
    void horzmClick();
    void vertmClick();
    void closeallwmClick();
    void N11Click();
    void N12Click();
    void N13Click();
    void helpbClick();
    void aboutbClick();
    void execbClick();
    // Writing HTML: the check of the page, and the options of the editors
    void checkmClick();
    void nextproblemmClick();
    void prevproblemmClick();
    void suggesttagsmClick();
    void closetagsmClick();
    void keycodebKeyDown(const QKeyEvent &event);
    // Every command from the keyboard: the command palette.
    void allcmdmClick();
    void exitmClick();

    // Gives the focus back after an insertion.
    void FocusFrame();

    // The first showing makes the first document once the frame's mapping
    // has gone to the window manager, which maps it meanwhile; a file named
    // at start is read before the mapping (see showEvent).
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    // FormShow, and the jobs of the first paint, once.
    void showFirstDocument();
    void FormClose(QCloseEvent *event);
    void FormResize();
    void FormDestroy();
    // A minimise the person asked for.
    void HandleSysCommand();

    // The document a sub-window holds, or null when it holds none or its
    // document is closing.
    static document::TForm2 *documentIn(const QMdiSubWindow *window);
    QString uniqueWindowName() const;
    // A new, empty document window with the caption, made the active one.
    document::TForm2 *addDocumentWindow(const QString &caption);
    // Reads the file the title names into the window, which takes it as its
    // file. False when the load was cancelled, or refused with the error box
    // naming the file: the editor is left empty, the window's file as it was.
    bool loadInto(document::TForm2 &document, const QString &title);
    // After the frame's first paint: the recovery question, then the last
    // session's documents (or New1 when none is left).
    void openStartDocuments();
    // Offers back what programs that ended with unsaved documents left; the
    // copies to restore, the others discarded.
    QList<recovery::LeftCopy> offerRecovery();
    // The new window, or null when the copy could not be read.
    document::TForm2 *restoreLeftCopy(const recovery::LeftCopy &left);
    // Opens the last session's files in their order, taking for a file the
    // restored copy of it where there is one; the window to make active.
    document::TForm2 *reopenLastSession(QList<recovery::LeftCopy> &restore);
    // [SESSION] at a confirmed close: the documents with a file, or none
    // while the option is off.
    void writeLastSession(const platform::Settings &settings) const;
    // Splits the document windows or joins them again, as the option says;
    // not before the frame's first paint.
    void applyLivePreview();
    // Open's work once the file is known; false when it could not be read.
    bool openChosenFile(const QString &file);
    // Puts a file opened or saved at the head of the recent files.
    void noteRecentFile(const QString &file);
    QString nextFreeNewCaption() const;
    // The options' check marks, given to every document window's editor.
    void applyEditorOptions();
    // Runs a command body, showing a file error in the error box.
    void guarded(const std::function<void()> &command);
    // Runs an operation of the active document's editor; nothing without one.
    void onActiveEditor(void (document::Editor::*operation)());
    // The selection of the active document through a text function.
    void transformSelection(std::unique_ptr<transform::TextStream> stream);
    void insertText(const QString &text);
    // Puts the selected item of a list box in.
    void insertBoxText(const QString &box);
    // OpenDialog1, which remembers its last file; an accepted dialog moves
    // the current folder to the file's.
    std::optional<QString> openDialog1();
    // An inserted file's lines, under the limits of a document's file, or
    // nullopt after the error box.
    std::optional<QStringList> readInsertedFile(const QString &path);
    void appendTemplate(const QStringList &lines);
    void wrapSelection(const std::optional<std::pair<QString, QString>> &names);
    void insertFormControl(const char *item);
    void scanPlugins();
    void makePalette();
    // The input box of a generator; nullopt for Cancel.
    std::optional<QString> askGenerator(platform::Message prompt, platform::Message caption);
    // Inserts a generator's text when there is one and a document to take
    // it; a text too large is refused in the error box, naming `source`.
    void insertGenerated(const QString &source, const std::function<std::optional<QString>()> &generate);

    platform::Seams &seams_;
    QMdiArea *mdi_ = nullptr;
    FrameComponents parts_;
    BarVisibility *bars_ = nullptr;
    EditorOptions *options_ = nullptr;
    std::unique_ptr<ListBoxes> lists_;
    WindowMenu *windowMenu_ = nullptr;
    RecentMenu *recentMenu_ = nullptr;
    Tray *tray_ = nullptr;
    recovery::RecoveryJournal *journal_ = nullptr;
    std::unique_ptr<StatusRefresh> statusRefresh_;
    bool formShown_ = false;
    // Set at the first showing: the last session opens instead of New1.
    bool reopenPending_ = false;
    // The file named at start-up, for the recent files once the frame is painted.
    QString startFile_;
    bool framePainted_ = false;
    // The editor's part of a split window's width, in thousandths, as the
    // person last left it; written at a confirmed close once moved.
    int liveShare_ = 0;
    bool liveShareMoved_ = false;
    // Last choices of the frame's dialogs.
    QString openDialogFile_, openDialog1File_, openDialog2File_;
    QColor colorDialog1Color_ = Qt::black;
    ReplaceDialog *ReplaceDialog1 = nullptr;
    // Made once the frame stands and kept, so that opening it only lists the
    // commands anew.
    QPointer<CommandPalette> palette_;
    // Made by the scan: the plug-in folders in the order they are read, and
    // for each of PluginFiles the folder it is resolved in.
    std::vector<transform::pluginhost::PluginHost> pluginFolders_;
    QList<int> pluginFolderOf_;
    // The plug-ins' own captions, beside PluginFiles.
    QStringList pluginCaptions_;
};

} // namespace app
