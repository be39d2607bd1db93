// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/calculator.h"

#include "exercise/conversion.h"

namespace exercise {

std::optional<std::int64_t> Calculate(const std::string& op, std::int64_t a, std::int64_t b) {
  // The operands come from 32-bit conversions, so every result fits in 64
  // bits; the overflow checks only keep other callers clear of undefined
  // behaviour, and a result that does not fit has no value.
  std::int64_t result = 0;
  if (op == "+") {
    if (__builtin_add_overflow(a, b, &result)) return std::nullopt;
    return result;
  }
  if (op == "-") {
    if (__builtin_sub_overflow(a, b, &result)) return std::nullopt;
    return result;
  }
  if (op == "x") {
    if (__builtin_mul_overflow(a, b, &result)) return std::nullopt;
    return result;
  }
  if (op == ":") {
    if (b == 0) throw DivisionByZero();
    if (b == -1) {
      if (__builtin_sub_overflow(std::int64_t{0}, a, &result)) return std::nullopt;
      return result;
    }
    return a / b;  // C++ division truncates toward zero, as the pupil expects
  }
  return std::nullopt;
}

}  // namespace exercise
