// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The knowledge of a group of skills traced apart from the method's (the
// notebook's, a problem's): one trace a skill, each fed by the first
// attempts its group's reducer picks out of the history.
#pragma once

#include "mastery/mastery.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace mastery {

template <typename Skill, std::size_t Count>
class SkillTraces {
 public:
  explicit SkillTraces(const std::array<Parameters, Count>& defaults) {
    for (std::size_t i = 0; i < Count; ++i) {
      traces_[i].parameters = defaults[i];
      traces_[i].known = defaults[i].initial;
    }
  }

  double Of(Skill skill) const { return traces_[Index(skill)].known; }
  bool Mastered(Skill skill) const { return Of(skill) >= kMasteredAt; }
  int Observations(Skill skill) const { return traces_[Index(skill)].observations; }
  /// The skills still to work on, weakest first: those observed and not yet
  /// mastered, `most` of them at most; none when nothing is known or all is
  /// mastered. At a tie, the skills' order.
  std::vector<Skill> ToWork(int most = 3) const {
    std::vector<Skill> weak;
    for (std::size_t i = 0; i < Count; ++i) {
      const auto skill = static_cast<Skill>(i);
      if (Observations(skill) > 0 && !Mastered(skill)) weak.push_back(skill);
    }
    std::stable_sort(weak.begin(), weak.end(), [this](Skill a, Skill b) { return Of(a) < Of(b); });
    weak.resize(std::min(weak.size(), static_cast<std::size_t>(std::max(1, most))));
    return weak;
  }
  bool Empty() const {
    for (const Trace& trace : traces_) {
      if (trace.observations > 0) return false;
    }
    return true;
  }

 protected:
  /// Right without a hint is evidence of knowing; a mistake, or a hint
  /// first, of not knowing. An exercise is one opportunity for a skill, as
  /// for the method's skills: a problem's two equations are one try at
  /// translating, right when both are (counted apart, two problems would
  /// make it mastered); an exercise without an identifier is one try alone.
  void Record(Skill skill, bool right, bool hintBefore, const std::string& exercise = {}) {
    Trace& trace = traces_[Index(skill)];
    right = right && !hintBefore;
    if (!exercise.empty() && exercise == trace.exercise) {
      if (right || !trace.exerciseRight) return;
      trace.known = trace.knownBefore;
      --trace.observations;
    } else {
      trace.exercise = exercise;
      trace.knownBefore = trace.known;
    }
    trace.exerciseRight = right;
    trace.known = KnowledgeAfter(trace.known, trace.parameters, right);
    ++trace.observations;
  }

 private:
  static std::size_t Index(Skill skill) { return static_cast<std::size_t>(skill); }

  struct Trace {
    Parameters parameters{};
    double known = 0;
    int observations = 0;
    // The exercise of the last try, whether it is right so far, and the
    // knowledge before it: a later mistake in it replaces its right answer.
    std::string exercise;
    bool exerciseRight = false;
    double knownBefore = 0;
  };
  std::array<Trace, Count> traces_{};
};

}  // namespace mastery
