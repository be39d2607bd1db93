// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/writing.h"

namespace exercise {

bool IsRightButWrittenOtherwise(DiagnosisKind kind) {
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

bool IsWritingRefusal(DiagnosisKind kind) {
  switch (kind) {
    case DiagnosisKind::Empty:
    case DiagnosisKind::ConversionEmpty:
    case DiagnosisKind::ConversionSpace:
      return true;
    default:
      return IsRightButWrittenOtherwise(kind);
  }
}

}  // namespace exercise
