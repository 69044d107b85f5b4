#pragma once
// The options of the editors: check items of the frame whose marks hold for
// every document window, each kept in section [EDITOR] of config.ini under
// its key. Read at start-up, written on a confirmed close, as the View flags.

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

class EditorOptions : public QObject {
    Q_OBJECT
public:
    // Pairs the option items of the design with the actions the builder made.
    EditorOptions(QObject *parent, const FrameComponents &parts);

    // Sets each item's check mark from [EDITOR], its design as default.
    void read(const platform::Settings &settings);
    // Throws FileError; what was written stays written.
    void write(const platform::Settings &settings) const;

    // What the items now say, given to an editor.
    void applyTo(document::Editor &editor) const;

private:
    bool isOn(const char *key) const;

    struct Option {
        QString key;
        QAction *item = nullptr;
        bool designed = false;
    };
    QList<Option> options_;
};

} // namespace app
