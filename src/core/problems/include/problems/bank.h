// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The bank of word problems: templates whose numbers are drawn from a seed,
// the solution first, so that every drawn problem has a sensible answer
// (whole numbers of people, prices in cents, positive lengths and ages) and
// the stated kind of solution.
#pragma once

#include <cstdint>
#include <vector>

#include "problems/problem.h"

namespace problems {

/// A small generator that gives the same draws on every compiler and
/// library, so that a seed names a problem for good (splitmix64).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  /// An integer drawn uniformly from low to high, both included.
  int Between(int low, int high);

 private:
  std::uint64_t Next();
  std::uint64_t state_;
};

struct Template {
  const char* key;
  Topic topic;
  notebook::SolutionKind kind;
  Problem (*make)(Random&);
};

/// Every template of the bank, in a fixed order.
const std::vector<Template>& Bank();

/// The template's problem drawn with this seed.
Problem Draw(const Template& problemTemplate, std::uint64_t seed);

}  // namespace problems
