// Whether a refusal was only about the way a right answer is written: such a
// refusal says nothing about what the pupil knows of the method.
#pragma once

#include "feedback/diagnosis.h"

namespace exercise {

/// True for the kinds of a right answer in a refused form ("15" for "+15",
/// "(2,-3)" for "(2;-3)", spaces...), false for a mistake.
bool IsWritingRefusal(DiagnosisKind kind);

}  // namespace exercise
