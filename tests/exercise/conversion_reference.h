// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A second reading of the integer conversion rules, written for clarity
// rather than speed, to check StrToInt against on random texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace exercise::reference {

inline std::optional<std::int32_t> ReferenceStrToInt(const std::string& text) {
  // Leading spaces go (find_first_not_of gives npos for a text of spaces,
  // which empties it).
  std::string rest = text;
  rest.erase(0, rest.find_first_not_of(' '));

  const auto startsWith = [&rest](const char* prefix) { return rest.rfind(prefix, 0) == 0; };
  int base = 10;
  bool negative = false;
  std::string digits;
  if (startsWith("0x") || startsWith("0X")) {
    base = 16;
    digits = rest.substr(2);
  } else if (startsWith("$") || startsWith("x") || startsWith("X")) {
    base = 16;
    digits = rest.substr(1);
  } else if (startsWith("+") || startsWith("-")) {
    negative = startsWith("-");
    digits = rest.substr(1);
  } else {
    digits = rest;
  }

  const char* allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos) {
    return std::nullopt;
  }
  // Without its leading zeros, a number in range has at most 10 digits, and
  // 10 digits in either base fit easily in a long long.
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.size() > 10) return std::nullopt;
  long long value = digits.empty() ? 0 : std::stoll(digits, nullptr, base);
  if (negative) value = -value;
  if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The message of a refused text; a NUL, which would end what() early, is
// written as U+FFFD.
inline std::string ReferenceMessage(const std::string& text) {
  std::string shown;
  for (const char c : text) shown += c == '\0' ? std::string("\uFFFD") : std::string(1, c);
  return "'" + shown + "' is not a valid integer value";
}

}  // namespace exercise::reference
