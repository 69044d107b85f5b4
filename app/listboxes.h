#pragma once
// The tool-bar boxes whose items are list files of the person's folder:
// metacb, esccb, execcb and autocb. Each file is read at creation; the lists
// that grow while the program runs (execcb, autocb) are written back on a
// confirmed close, each in the code page its file was read in (UTF-8 for a
// file that was not there).

#include "platform/codepage.h"

#include <QList>
#include <QString>

class QComboBox;

namespace app {

struct FrameComponents;

class ListBoxes {
public:
    explicit ListBoxes(const FrameComponents &parts);

    // Fills each box whose file exists with the file's entries and shows the
    // first; a missing file (or a folder of its name) leaves its box as it
    // is. `folder` ends with "/".
    // A file that cannot be read leaves its box as it is and the others are
    // filled all the same; then throws FileError for the first such file.
    void load(const QString &folder);
    // Writes the growing lists back, leaving alone a file that could not be
    // read: what the box shows is not what the file holds. Throws FileError
    // at the first file that cannot be written; the files before it are
    // written.
    void save(const QString &folder);

    // Adds a text to a box's list unless the list holds it already, in any
    // letter case.
    static void addOnce(QComboBox &box, const QString &text);

private:
    struct List {
        QString file;
        QComboBox *box = nullptr;
        bool written = false;
        bool read = true; // the file was read, or was not there
        platform::codepage::CodePage codePage = platform::codepage::CodePage::Utf8;
    };
    QList<List> lists_;
};

} // namespace app
