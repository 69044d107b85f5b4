#pragma once
// A change of a text told to the accessibility clients on the AT-SPI bus by
// its place and length alone. Qt's bridge takes a change's length from the
// text it carries, so a whole file opened would travel to every client in
// its events; a client learns the length here and reads what it shows.

class QObject;

namespace document {

namespace atspitextchange {

enum class Kind { Inserted, Removed };

// Sends the text-changed signal of the control's accessible object, as the
// bridge would, with an empty text. Nothing without a connection to the bus.
void announce(QObject *control, Kind kind, long offset, long length);

} // namespace atspitextchange

} // namespace document
