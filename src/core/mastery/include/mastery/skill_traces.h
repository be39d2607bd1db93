// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The knowledge of a group of skills traced apart from the method's (the
// notebook's, a problem's): one trace a skill, each fed by the first
// attempts its group's reducer picks out of the history.
#pragma once

#include "mastery/mastery.h"

#include <array>
#include <cstddef>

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
  bool Empty() const {
    for (const Trace& trace : traces_) {
      if (trace.observations > 0) return false;
    }
    return true;
  }

 protected:
  /// Right without a hint is evidence of knowing; a mistake, or a hint
  /// first, of not knowing.
  void Record(Skill skill, bool right, bool hintBefore) {
    Trace& trace = traces_[Index(skill)];
    trace.known = KnowledgeAfter(trace.known, trace.parameters, right && !hintBefore);
    ++trace.observations;
  }

 private:
  static std::size_t Index(Skill skill) { return static_cast<std::size_t>(skill); }

  struct Trace {
    Parameters parameters{};
    double known = 0;
    int observations = 0;
  };
  std::array<Trace, Count> traces_{};
};

}  // namespace mastery
