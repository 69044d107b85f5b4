#pragma once
// The documents the frame held at its last confirmed close, for the next
// start to open again: config.ini's section [SESSION], with File and Line for
// each document in window order (File1, Line1, File2, ...; the first empty
// File ends the list) and Active, the number of the active one (0 for none).

#include <QList>
#include <QString>

namespace platform {
class Settings;
} // namespace platform

namespace app {

struct SessionDocument {
    QString file;      // a full path
    int caretLine = 1; // counted from 1
};

struct LastSession {
    QList<SessionDocument> documents;
    int active = -1; // an index into documents, or -1
};

namespace lastsession {

LastSession read(const platform::Settings &settings);
// Throws FileError when config.ini cannot be written.
void write(const platform::Settings &settings, const LastSession &session);

} // namespace lastsession

} // namespace app
