// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/conversion.h"

#include <cstddef>
#include <cstdint>

namespace exercise {

namespace {

// what() is read as a C string, so a NUL in the text would cut the message
// short, losing the explanation itself; it is shown as U+FFFD instead.
std::string Printable(const std::string& text) {
  std::string printable;
  printable.reserve(text.size());
  for (const char c : text) {
    if (c == '\0') {
      printable += "\xEF\xBF\xBD";
    } else {
      printable += c;
    }
  }
  return printable;
}

}  // namespace

ConversionError::ConversionError(const std::string& text)
    : PlatformError("'" + Printable(text) + "' is not a valid integer value") {}

DivisionByZero::DivisionByZero() : PlatformError("Division by zero") {}

namespace {

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the digits from pos to the end of text in the given base. The text is
// refused as soon as the value passes limit, so a long run of digits can
// neither overflow the accumulator nor take long.
bool ReadDigits(const std::string& text, std::size_t pos, unsigned base, std::uint64_t limit,
                std::uint64_t& value) {
  if (pos >= text.size()) return false;  // a prefix or sign alone is no number
  value = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    const int digit = base == 10 ? (IsDecimalDigit(c) ? c - '0' : -1) : HexValue(c);
    if (digit < 0) return false;
    value = value * base + static_cast<unsigned>(digit);
    if (value > limit) return false;
  }
  return true;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
  constexpr std::uint64_t kMaxPositive = 2147483647u;
  constexpr std::uint64_t kMaxNegative = 2147483648u;

  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  std::uint64_t value = 0;
  bool ok = false;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    ok = ReadDigits(text, pos + 1, 16, kMaxPositive, value);
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    ok = ReadDigits(text, pos + 2, 16, kMaxPositive, value);
  } else {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negative = text[pos] == '-';
      ++pos;
    }
    ok = ReadDigits(text, pos, 10, negative ? kMaxNegative : kMaxPositive, value);
  }
  if (!ok) throw ConversionError(text);

  if (negative) {
    // -2147483648 has no positive counterpart in 32 bits: negate in 64.
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace exercise
