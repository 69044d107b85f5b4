#pragma once
// The places a page check found, as wavy lines under the text that move with
// it as it is edited; resting the pointer on one shows its messages. Each
// mark keeps its number, so where it stands now can be asked after edits.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace document {

class EditorView;

class ProblemMarks : public QObject {
public:
    struct Mark {
        qint64 from = 0; // byte positions
        qint64 to = 0;
        bool error = false;
        QString tip;
    };

    // A child of the control, living as long as it does.
    explicit ProblemMarks(EditorView &view);

    // Replaces the marks; ranges in order of their starts, none overlapping.
    void set(const QList<Mark> &marks);
    // Where each mark starts now, in its order; -1 for one whose text is gone.
    QList<qint64> starts() const;

private:
    void clear();
    void showTip(int position, int x, int y);

    EditorView &view_;
    QStringList tips_;
};

} // namespace document
