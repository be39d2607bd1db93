#include "feedback/writing.h"

namespace exercise {

bool IsWritingRefusal(DiagnosisKind kind) {
  switch (kind) {
    case DiagnosisKind::FormSpaces:
    case DiagnosisKind::FormTrailingSpace:
    case DiagnosisKind::FormMissingPlus:
    case DiagnosisKind::FormZeroWithoutPlus:
    case DiagnosisKind::FormExtraPlus:
    case DiagnosisKind::FormDivisorParentheses:
    case DiagnosisKind::FormDivisionSign:
    case DiagnosisKind::FormCoupleSeparator:
    case DiagnosisKind::FormCoupleParentheses:
    case DiagnosisKind::FormTermsOrder:
    case DiagnosisKind::FormNotation:
      return true;
    default:
      return false;
  }
}

}  // namespace exercise
