// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/session.h"

#include <algorithm>
#include <utility>

#include "notebook/reader.h"

namespace problems {

namespace {

ModellingVerdict OutOfStep() {
  return ModellingVerdict{false, ModellingMistake::None, -1,
                          "Cette étape est déjà faite, ou pas encore ouverte."};
}

}  // namespace

ProblemSession::ProblemSession(Problem problem) : problem_(std::move(problem)) {}

void ProblemSession::Record(Skill skill, bool right, const char* mistake) {
  if (!attempted_) attempts_.push_back({skill, right, mistake, hintLevel_ > 0});
  attempted_ = true;
}

ModellingVerdict ProblemSession::ChooseUnknowns(Choice choice) {
  if (phase_ != Phase::ChooseUnknowns) return OutOfStep();
  ModellingVerdict verdict = JudgeChoice(problem_, choice);
  Record(Skill::ChooseUnknowns, verdict.right, ModellingMistakeKey(verdict.mistake));
  if (verdict.right) {
    choice_ = choice;
    phase_ = Phase::WriteSystem;
    hintLevel_ = 0;
    attempted_ = false;
  }
  return verdict;
}

ModellingVerdict ProblemSession::WriteEquation(const notebook::Linear& line) {
  if (phase_ != Phase::WriteSystem) return OutOfStep();
  ModellingVerdict verdict = JudgeEquation(problem_, choice_, line, written_);
  Record(Skill::TranslateSentence, verdict.right, ModellingMistakeKey(verdict.mistake));
  if (verdict.right) {
    written_[verdict.relation] = true;
    system_.push_back(line);
    systemText_.push_back(pendingText_);
    hintLevel_ = 0;
    attempted_ = false;  // each line of the system is its own attempt
    if (system_.size() == 2) phase_ = Phase::Solve;
  }
  return verdict;
}

ModellingVerdict ProblemSession::WriteEquation(std::string_view typed) {
  if (phase_ != Phase::WriteSystem) return OutOfStep();
  const notebook::ReadResult read = notebook::ReadLine(typed);
  const bool equation =
      read.kind == notebook::LineKind::Equation || read.kind == notebook::LineKind::Value;
  if (!equation) {
    return ModellingVerdict{false, ModellingMistake::None, -1,
                            read.kind == notebook::LineKind::Refused
                                ? read.refusal
                                : "Écrivez d'abord les deux équations du système, en x et en y."};
  }
  pendingText_ = std::string(typed);
  ModellingVerdict verdict = WriteEquation(read.linear);
  pendingText_.clear();
  return verdict;
}

void ProblemSession::Solved() {
  if (phase_ != Phase::Solve) return;
  phase_ = Phase::Answer;
  hintLevel_ = 0;
  attempted_ = false;
}

AnswerVerdict ProblemSession::Answer(std::string_view sentence) {
  if (phase_ != Phase::Answer) {
    return AnswerVerdict{false, AnswerMistake::None, -1,
                         "Cette étape est déjà faite, ou pas encore ouverte."};
  }
  AnswerVerdict verdict = JudgeAnswer(problem_, sentence);
  // An empty box says nothing about the skill: the next answer counts.
  if (verdict.mistake != AnswerMistake::Empty) {
    Record(Skill::AnswerQuestion, verdict.right, AnswerMistakeKey(verdict.mistake));
  }
  if (verdict.right) phase_ = Phase::Done;
  return verdict;
}

Hint ProblemSession::NextHint() {
  Step step = Step::ChooseUnknowns;
  switch (phase_) {
    case Phase::ChooseUnknowns:
      step = Step::ChooseUnknowns;
      break;
    case Phase::WriteSystem:
      step = Step::WriteEquation;
      break;
    case Phase::Solve:
      // The notebook gives its own hints while the pupil solves.
      return {};
    case Phase::Answer:
    case Phase::Done:
      step = Step::Answer;
      break;
  }
  hintLevel_ = std::min(hintLevel_ + 1, 3);
  return ProblemHint(problem_, choice_, step, hintLevel_, written_);
}

}  // namespace problems
