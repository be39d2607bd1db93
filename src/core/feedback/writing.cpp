// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "feedback/writing.h"

#include "feedback/reading.h"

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

WritingCheck EquivalentWritings::Check(const Exercise& exercise, Row row, int equation,
                                       const std::vector<std::string>& boxes) const {
  const Diagnosis diagnosis = Diagnose(exercise, row, equation, boxes);
  WritingCheck check;
  if (diagnosis.kind == DiagnosisKind::Correct) {
    check.kind = WritingCheck::Kind::Right;
  } else if (IsRightButWrittenOtherwise(diagnosis.kind) && diagnosis.field >= 0) {
    check.kind = WritingCheck::Kind::WrittenOtherwise;
    check.box = static_cast<std::size_t>(diagnosis.field);
  }
  return check;
}

std::string EquivalentWritings::UsualNumber(const std::string& typed) const {
  return reading::Compacted(typed).text;
}

}  // namespace exercise
