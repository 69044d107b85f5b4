#pragma once
// config.ini, in the folder of the program's settings. Each call opens the
// file afresh, so edits made while the program runs take effect at the next
// read.

#include <QList>
#include <QString>
#include <utility>

namespace platform {

struct ProgramFolders;

class Settings {
public:
    explicit Settings(const ProgramFolders &folders);

    QString path() const { return path_; }
    QString text(const QString &section, const QString &key, const QString &def) const;
    bool boolean(const QString &section, const QString &key, bool def) const;
    // A whole number as a person types one; any other value gives the default.
    int integer(const QString &section, const QString &key, int def) const;
    // Throw FileError("Unable to write to <path>").
    void writeBool(const QString &section, const QString &key, bool value) const;
    void writeInteger(const QString &section, const QString &key, int value) const;
    // Several values of one section in one write, each read back as given.
    void writeTexts(const QString &section, const QList<std::pair<QString, QString>> &values) const;

private:
    QString path_;
};

} // namespace platform
