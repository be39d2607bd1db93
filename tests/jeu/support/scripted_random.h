// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Fixed draws for the window's generator, so a test can ask for one system,
// or the generator itself from a seed, so that a seed gives the same systems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "exercise/generator.h"

/// Hands out the given draws in order; running out is a fault of the test.
class ScriptedRandom final : public exercise::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}

  /// The draws that make the generator yield a1·x + b1·y = c1, a2·x + b2·y = c2
  /// with solution (x, y). The values must be ones the generator accepts as
  /// they stand (no coefficient ±1, no proportional or equal coefficients, a
  /// common factor on x or y), otherwise it asks for more draws than scripted.
  static ScriptedRandom System(int x, int y, int a1, int b1, int a2, int b2);

  /// Appends the draws of another system, for a second "Nouveau système".
  void Append(const ScriptedRandom& other);

  int Below(int bound) override;
  std::size_t Remaining() const { return draws_.size() - next_; }

 private:
  std::vector<int> draws_;
  std::size_t next_ = 0;
};

/// What a test window draws from: the source handed to it (not owned), or
/// the program's own generator, seeded from the clock, while there is none.
class SwitchableRandom final : public exercise::RandomSource {
 public:
  explicit SwitchableRandom(exercise::RandomSource* source = nullptr) : source_(source) {}
  void DrawFrom(exercise::RandomSource* source) { source_ = source; }
  int Below(int bound) override { return source_ ? source_->Below(bound) : clock_.Below(bound); }

 private:
  exercise::RandomSource* source_;
  exercise::ClockRandom clock_;
};

/// The program's generator, seeded so that a seed replays the same systems.
class SeededRandom final : public exercise::RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) { generator_.Seed(seed); }
  int Below(int bound) override { return generator_.Below(bound); }

 private:
  exercise::ClockRandom generator_;
};
