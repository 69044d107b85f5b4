#pragma once
// The text functions of the commands that rewrite a selection, as streams
// (textstream.h): each gives for a text fed in pieces exactly what its
// function gives for the whole text.

#include "transform/textstream.h"

#include <memory>

namespace transform {

namespace textstreams {

// A function of each character on its own: the case changes, the layouts,
// transliteration, space removal; RandomCase too, its draws going on from
// piece to piece.
std::unique_ptr<TextStream> eachCharacter(QString (*function)(const QString &));
// StrUnit::Capitalize: the first character up, all the rest down.
std::unique_ptr<TextStream> capitalize();
std::unique_ptr<TextStream> detransliterate();
// selectiontransforms::reverseCharacters; the pieces come from the end.
std::unique_ptr<TextStream> reverse();
// selectiontransforms::StripTags.
std::unique_ptr<TextStream> stripTags();
// selectiontransforms::changeLines.
std::unique_ptr<TextStream> changeLines(const QString &answer);
// replaceAllIgnoringCase (replacetext.h).
std::unique_ptr<TextStream> replaceIgnoringCase(const QString &find, const QString &replacement);

// selectiontransforms::numberLines over the editor's own bytes.
std::unique_ptr<Utf8Stream> numberLines(bool oneEmptyLine);

} // namespace textstreams

} // namespace transform
