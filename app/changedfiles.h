#pragma once
// Offers to load a document's file again when another program changed it:
// each time the frame or a document window becomes active, for the active
// document when it holds no unsaved change, once for each change of the
// file. A document with unsaved changes is left alone; Save asks before it
// writes over such a file.

#include "platform/filestamp.h"

#include <QHash>
#include <QObject>

namespace document {
class TForm2;
} // namespace document

namespace platform {
struct Seams;
} // namespace platform

namespace app {

class TForm1;

class ChangedFiles : public QObject {
    Q_OBJECT
public:
    ChangedFiles(TForm1 &frame, platform::Seams &seams);

    // Looks at the active document's file now.
    void check();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Loads the file into the window again; where that fails or is cancelled,
    // the window keeps the text it had.
    void reload(document::TForm2 &document);

    TForm1 &frame_;
    platform::Seams &seams_;
    // The change each window was last asked about.
    QHash<const document::TForm2 *, platform::FileStamp> asked_;
    bool asking_ = false;
};

} // namespace app
