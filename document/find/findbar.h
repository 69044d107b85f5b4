#pragma once
// The find bar at the bottom of a document window. It searches as the person
// types, marks every match on screen, shows the count, and goes to the next
// or previous match with wrap-around. A large document is searched in slices
// between the interface's events, so keys are answered while it runs; a
// change of the text starts the search again from the caret's line.

#include "transform/searchscan.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace platform {
struct Seams;
} // namespace platform

namespace document {

class Editor;

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(Editor &editor, platform::Seams &seams, QWidget *parent = nullptr);
    ~FindBar() override;

    // Shows the bar in the texts of config.ini with the focus in its field,
    // which takes the selected text when it lies within one line.
    void open();
    // Hides the bar and its marks; the focus goes back to the editor.
    void dismiss();
    // Select the match after or before the selection, round the text's end,
    // as soon as the text up to it has been searched. With the bar hidden
    // they show it, keeping what it looked for last.
    void findNext();
    void findPrevious();

    QLineEdit *field() const { return field_; }
    QCheckBox *matchCaseBox() const { return matchCase_; }
    QCheckBox *wholeWordsBox() const { return wholeWords_; }
    QCheckBox *regexBox() const { return regex_; }
    // The count as shown, for instance "3 из 12".
    QString status() const;
    // A search of the text is under way.
    bool isSearching() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Go { Nowhere, First, Next, Previous };
    class EditorText;

    void applyTexts();
    void go(Go where);
    // A new search from the top of the screen (or the anchor above it).
    void restart(Go go);
    void textChanged();
    void runSlices();
    void settleGoing();
    void showMarks();
    void showStatus();

    Editor &editor_;
    platform::Seams &seams_;
    std::unique_ptr<EditorText> text_;
    std::unique_ptr<transform::textsearch::Pattern> pattern_;
    std::unique_ptr<transform::textsearch::Scan> scan_;
    QList<transform::textsearch::Match> marked_;
    // The count's texts from config.ini, read when the bar opens: the count
    // changes many times a second.
    struct {
        QString position, count, none, invalid;
    } texts_;
    // Where the search as you type starts: the match shown, or the caret
    // when the bar opened.
    qint64 anchor_ = 0;
    Go going_ = Go::Nowhere;
    qint64 goingFrom_ = 0;

    QLineEdit *field_ = nullptr;
    QToolButton *previous_ = nullptr;
    QToolButton *next_ = nullptr;
    QCheckBox *matchCase_ = nullptr;
    QCheckBox *wholeWords_ = nullptr;
    QCheckBox *regex_ = nullptr;
    QLabel *status_ = nullptr;
    QToolButton *close_ = nullptr;
    QTimer *slices_ = nullptr;
    QTimer *changed_ = nullptr;
};

} // namespace document
