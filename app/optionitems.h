#pragma once
// The frame's options: check items whose design row names the section and
// key of config.ini that remembers them. Their check marks are read once at
// creation and written each time the person turns one.

#include <QHash>
#include <QString>

class QAction;

namespace platform {
class Settings;
} // namespace platform

namespace app {

struct FrameComponents;

class OptionItems {
public:
    explicit OptionItems(const FrameComponents &parts);

    // Sets each option's check mark from config.ini, off where it says nothing.
    void read(const platform::Settings &settings);
    bool isOn(const QString &item) const;
    // Writes the option's check mark as it stands now; throws FileError.
    void write(const platform::Settings &settings, const QString &item) const;

private:
    struct Option {
        QAction *action = nullptr;
        QString section;
        QString key;
    };
    QHash<QString, Option> options_;
};

} // namespace app
