// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "wording.h"

#include <cstdlib>

#include "exercise/texts.h"

namespace exercise::wording {

std::string Quote(const std::string& text) {
  constexpr int kMaxCharacters = 40;
  std::string shown;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Count characters, not bytes: a cut never splits a UTF-8 sequence.
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && ++characters > kMaxCharacters) {
      shown += "…";
      break;
    }
    shown += text[i];
  }
  return "«" + std::string(kNbsp) + shown + kNbsp + "»";
}

std::string Factor(std::int64_t value) {
  return value < 0 ? "(" + DecimalText(value) + ")" : DecimalText(value);
}

namespace {

// An operator between two parts of a calculation, held to both.
std::string Between(const char* op) {
  return std::string(kNbsp) + op + kNbsp;
}

}  // namespace

std::string Product(std::int64_t left, std::int64_t right) {
  return DecimalText(left) + Between("×") + Factor(right);
}

std::string Equals(const std::string& calculation, std::int64_t result) {
  return calculation + Between("=") + DecimalText(result);
}

std::string Equals(const std::string& calculation, const std::string& same) {
  return calculation + Between("=") + same;
}

std::string Operation(std::int64_t left, bool adding, std::int64_t right) {
  return DecimalText(left) + Between(adding ? "+" : "-") + Factor(right);
}

std::string AddSigned(std::int64_t left, std::int64_t term) {
  // -term would overflow for the smallest 64-bit number: no step comes near it.
  if (term < 0) return DecimalText(left) + Between("-") + DecimalText(-term);
  return DecimalText(left) + Between("+") + DecimalText(term);
}

const char* Ordinal(int index) {
  return index == 0 ? "première" : "seconde";
}

const char* Letter(bool y) {
  return y ? "y" : "x";
}

std::string OneUnknownEquation(std::int64_t coefficient, const char* letter, std::int64_t rhs) {
  std::string text;
  if (coefficient == -1) {
    text = "-";
  } else if (coefficient != 1) {
    text = DecimalText(coefficient);
  }
  return text + letter + "=" + DecimalText(rhs);
}

std::string SignRule(std::int64_t left, std::int64_t right, const char* result) {
  const bool same = (left < 0) == (right < 0);
  return DecimalText(left) + " et " + DecimalText(right) +
         (same ? " sont de même signe, " : " sont de signes contraires, ") + result + " est " +
         (same ? "positif" : "négatif");
}

}  // namespace exercise::wording
