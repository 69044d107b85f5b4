#pragma once
// The HTML check of a document window: under the editor, a list of every
// message the checker gives about the page, with its level, line, column and
// text, and each message's place marked in the text. The check runs on a
// copy of the text in a worker thread, through the check module loaded the
// first time; the text itself never changes. Enter or a double click on a
// row, and the next and previous problem, put the caret at its place. Once
// the text is edited the marks move with it, and the list says the check is
// out of date.

#include "document/check/checkmessagemodel.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;

namespace platform {
struct Seams;
} // namespace platform

namespace document {

class Editor;

class PageCheckPanel : public QWidget {
    Q_OBJECT
public:
    PageCheckPanel(Editor &editor, platform::Seams &seams, QWidget *parent = nullptr);
    ~PageCheckPanel() override;

    // Checks the editor's text, for a document of that name (a path or a
    // caption); shows the panel.
    void check(const QString &documentName);
    // The caret to the next (previous) place with a message after (before)
    // the caret, round to the first (last); its row is selected.
    void showNext();
    void showPrevious();

    // Until the list shows the check's messages.
    bool checking() const { return running_; }
    // What the panel says above the list; empty while it shows messages of
    // an unchanged text.
    QString status() const;
    QTableView *list() const { return list_; }

signals:
    // A check has ended and the list shows its messages.
    void checked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTexts();
    void start();
    void finished();
    void textEdited();
    void refreshPositions();
    // The caret to a row's place, the row selected.
    void go(int row);
    // Where each place starts now, in bytes.
    QList<qint64> placeStarts() const;
    void showNeighbour(bool next);
    void say(const QString &text);

    Editor &editor_;
    platform::Seams &seams_;
    QLabel *title_ = nullptr;
    QLabel *status_ = nullptr;
    QToolButton *close_ = nullptr;
    QTableView *list_ = nullptr;
    CheckMessageModel *model_ = nullptr;
    QFutureWatcher<CheckedPage> watcher_;
    QTimer refresh_;
    QString documentName_;
    bool running_ = false;
    bool again_ = false;           // F7 again while a check runs
    bool editedMeanwhile_ = false; // since the copy was taken
    bool marked_ = false;          // the places are marked in the text
    bool outOfDate_ = false;       // the text changed since the check
};

} // namespace document
