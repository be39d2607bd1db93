// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Turning a typed text into an integer, with the platform's strict rules.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace exercise {

/// An error the program reports in its error box; what() is the message.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// "'<text>' is not a valid integer value".
class ConversionError : public PlatformError {
 public:
  explicit ConversionError(const std::string& text);
};

/// "Division by zero".
class DivisionByZero : public PlatformError {
 public:
  DivisionByZero();
};

/// Leading spaces, then an optional sign and decimal digits, or (unsigned) hex
/// after "$", "x", "X", "0x" or "0X"; nothing may follow; the value must fit in
/// 32 signed bits. Throws ConversionError naming the whole text otherwise.
std::int32_t StrToInt(const std::string& text);

}  // namespace exercise
