// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The skills of the notebook, where the pupil solves any system of the
// chapter in their own method: each judged line is evidence for the one
// skill its kind of line exercises, and the first attempt at each kind of
// line in an exercise feeds that skill's knowledge, traced as the guided
// window's skills are.
#pragma once

#include "history/event.h"
#include "mastery/mastery.h"
#include "mastery/skill_traces.h"
#include "notebook/generator.h"
#include "notebook/judge.h"
#include "notebook/reading.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mastery {

enum class NotebookSkill {
  Isolate,     ///< isoler une inconnue: "y = −2x + 5"
  Substitute,  ///< remplacer et développer: "4x − 3(−2x + 5) = 7", "4x + 6x − 15 = 7"
  Combine,     ///< combiner: an equation multiplied, two equations added or subtracted
  Reduce,      ///< réduire et calculer, fractions included: "10x = 22", "x = 11/5"
  Conclude,    ///< conclure, with no solution or infinitely many too
};
inline constexpr int kNotebookSkillCount = 5;

/// The stable key ("isolate", ...), for files and exports.
const char* NotebookSkillKey(NotebookSkill skill);
/// The French name the pupil reads ("Isoler une inconnue", ...).
const char* NotebookSkillName(NotebookSkill skill);

/// The row an event of the notebook is logged with: "cahier-" and the
/// skill's key, so that the guided rows' names stay apart.
std::string NotebookRowKey(NotebookSkill skill);
std::optional<NotebookSkill> NotebookSkillFromRow(const std::string& row);
/// The row of a line that exercises no skill (one the reader refused) or
/// of a hint with no line to propose: kept in the history, no evidence.
inline constexpr const char* kNotebookPlainRow = "cahier";

/// The skill a judged line is evidence for, on the page as it stood before
/// the line was written; nothing for a line that says nothing of a skill
/// (one the reader refused, one on a finished page).
std::optional<NotebookSkill> NotebookSkillOfLine(const notebook::Page& before,
                                                 const notebook::Verdict& verdict);

/// The skill the line of a hint's third level exercises: the row the window
/// logs a hint with, so that the next line at that skill counts as helped.
std::optional<NotebookSkill> NotebookSkillOfHint(const notebook::Page& page);

/// The skill a line of "Lecture graphique" is evidence for, on the reading
/// as it stood before the line: the couple read is the conclusion the
/// picture gives (Conclude), each check by computation a calculation with
/// numbers (Reduce); nothing for a line the reader refused or after the end.
std::optional<NotebookSkill> ReadingSkillOfLine(const notebook::Reading& before,
                                                const notebook::Verdict& verdict);
/// The skill of the line a hint of "Lecture graphique" asks for now.
std::optional<NotebookSkill> ReadingSkillOfHint(const notebook::Reading& reading);

/// The first attempt at each kind of line in one exercise.
struct NotebookAttempt {
  std::string exerciseId;
  NotebookSkill skill = NotebookSkill::Isolate;
  bool right = false;
  bool hintBefore = false;
  std::string diagnosis;
};

/// From the events in the order they happened: Answer events on a notebook
/// row, accepted or refused for a mistake (a line refused by the reader is
/// no evidence, and the next line of that kind counts as the first), and
/// Hint events on a notebook row, which mark the next attempt as helped.
std::vector<NotebookAttempt> NotebookFirstAttempts(const std::vector<history::Event>& events);

class NotebookMastery : public SkillTraces<NotebookSkill, kNotebookSkillCount> {
 public:
  NotebookMastery();
  /// The skill known least, the first in the order of a solution at a tie.
  NotebookSkill Weakest() const;
  void Observe(const NotebookAttempt& attempt) {
    Record(attempt.skill, attempt.right, attempt.hintBefore, attempt.exerciseId);
  }
};

NotebookMastery TraceNotebook(const std::vector<history::Event>& eventsInOrder);

/// The skills a system drawn for the pupil works on, weakest first: those
/// observed and not yet mastered, `most` of them at most; none when nothing
/// is known or everything is mastered (the level's usual mix then serves).
std::vector<NotebookSkill> NotebookSkillsToWork(const NotebookMastery& mastery, int most = 3);

/// A system of the chapter whose solving asks for the skill: a coefficient
/// ±1 to isolate; a textbook form (brackets to expand, "y = 2x − 3" to put
/// in the other equation) to substitute; no coefficient ±1, so that
/// combining is the short way; a fractional solution to reduce; no
/// solution or infinitely many to conclude.
notebook::DrawnSystem DrawStressingNotebook(NotebookSkill skill, std::mt19937& random);

/// The adapted draw of the notebook: a system for the weakest skill still
/// to work on, or one of the level "Seconde" when there is none.
notebook::DrawnSystem DrawForNotebook(const NotebookMastery& mastery, std::mt19937& random);

}  // namespace mastery
