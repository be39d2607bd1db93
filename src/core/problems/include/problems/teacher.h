// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The teacher's own problem: a statement, the two quantities (name and unit,
// "prix d'un croissant (€)"), the two equations in x and y that model it and
// the question. It is checked as the system typed by a teacher is, and
// refused with a French reason when the pupils could not solve it: a field
// left empty, an equation that cannot be read, equations that say the same
// thing or contradict each other, an answer that is not sensible (12,5
// pupils, a negative length, a price below the cent).
#pragma once

#include <optional>
#include <string>

#include "problems/problem.h"

namespace problems {

/// What the teacher typed, field by field, as it is kept with the settings.
struct TeacherInput {
  std::string statement;
  std::string quantityX;  ///< "prix d'un croissant (€)"; no unit for a count
  std::string quantityY;
  std::string equation1;  ///< in x and y, x standing for quantityX
  std::string equation2;
  std::string question;
};

/// The field a refusal is about, so that the dialog can give it the focus.
enum class TeacherField { None, Statement, QuantityX, QuantityY, Equation1, Equation2, Question };

struct TeacherProblem {
  std::optional<Problem> problem;
  std::string refusal;  ///< French, one or two sentences; empty when accepted
  TeacherField field = TeacherField::None;
};

/// The longest statement accepted, so that no paste can hold the judges.
inline constexpr std::size_t kMaxStatementBytes = 2000;

TeacherProblem MakeTeacherProblem(const TeacherInput& input);

/// The text with French spacing mended: a no-break space before : ; ! ? and
/// inside « », in place of a plain space or where none was typed.
std::string WithFrenchSpacing(std::string_view text);

}  // namespace problems
