#pragma once
// The fixed frameset block, put in with ReplaceSelection as
// textlines::joinCrLf(framesetLines()).

#include <QStringList>

namespace markup {

// Twelve lines, indents included, without line breaks.
QStringList framesetLines();

} // namespace markup
