#pragma once
// The frame's options: check items whose marks are kept in config.ini under
// the section and key of their design rows. Those of the editors ([EDITOR])
// hold for every document window. Read at start-up, written on a confirmed
// close, as the View flags.

#include <QList>
#include <QObject>
#include <QString>

class QAction;

namespace document {
class Editor;
} // namespace document

namespace platform {
class Settings;
} // namespace platform

namespace app {

struct FrameComponents;

// The keys of the options.
inline constexpr char kSuggestTags[] = "SuggestTags";
inline constexpr char kCloseTags[] = "CloseTags";
inline constexpr char kReopen[] = "Reopen";
inline constexpr char kLivePreview[] = "Livepreview";

class EditorOptions : public QObject {
    Q_OBJECT
public:
    // Pairs the option items of the design with the actions the builder made.
    EditorOptions(QObject *parent, const FrameComponents &parts);

    // Sets each item's check mark from config.ini, its design as default.
    void read(const platform::Settings &settings);
    // Throws FileError; what was written stays written.
    void write(const platform::Settings &settings) const;

    // What the items now say, given to an editor.
    void applyTo(document::Editor &editor) const;
    // The mark of the option of that key.
    bool isOn(const char *key) const;

private:
    struct Option {
        QString section;
        QString key;
        QAction *item = nullptr;
        bool designed = false;
    };
    QList<Option> options_;
};

} // namespace app
