// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The four-operation calculator beside the exercise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace exercise {

/// a op b for op "+", "-", "x" or ":" (":" truncates toward zero), computed
/// exactly; no value for any other op. Throws DivisionByZero for ":" by 0.
std::optional<std::int64_t> Calculate(const std::string& op, std::int64_t a, std::int64_t b);

}  // namespace exercise
