// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Which refusals are about the writing of an answer rather than its
// mathematics: the record of a session counts them apart, and the teacher
// may let the window accept a right answer written in another form.
#pragma once

#include <string>
#include <vector>

#include "exercise/progress.h"
#include "feedback/diagnosis.h"

namespace exercise {

/// The answer is right, only written in another form than the box's:
/// spaces, "8" for "+8", "340:-68", "(2 ; -5)", "2;-5", "5y+3x=-9"...
bool IsRightButWrittenOtherwise(DiagnosisKind kind);

/// The refusal says nothing of the pupil's mathematics: a right answer
/// written otherwise, an empty box, or a number with a space in it.
bool IsWritingRefusal(DiagnosisKind kind);

/// The judge of equivalent writings the session hands the progress: an
/// answer is right but written otherwise when the diagnosis says so of the
/// first box that differs.
class EquivalentWritings final : public WritingJudge {
 public:
  WritingCheck Check(const Exercise& exercise, Row row, int equation,
                     const std::vector<std::string>& boxes) const override;
  std::string UsualNumber(const std::string& typed) const override;
};

}  // namespace exercise
