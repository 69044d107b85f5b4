#pragma once
// The indicators the editor draws over its text, apart from the
// highlighting: each job has its own, so one never clears another's.

#include <Qsci/qsciscintillabase.h>

namespace document::indicators {

// The first indicator the lexers leave to us, and on.
constexpr unsigned long kFoundText = QsciScintillaBase::INDIC_CONTAINER;
constexpr unsigned long kProblemError = kFoundText + 1;
constexpr unsigned long kProblemNote = kFoundText + 2;
constexpr unsigned long kTagPair = kFoundText + 3;
constexpr unsigned long kTagUnmatched = kFoundText + 4;

} // namespace document::indicators
