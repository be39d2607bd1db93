// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What the tests of the feedback need to read its French: sentences written
// by hand with "~" for the no-break space, and the places where a line could
// break inside a quote, before a colon or in the middle of a calculation.
#pragma once

#include <string>
#include <vector>

namespace exercise::french {

inline const std::string kNbsp = "\xC2\xA0";

/// The sentence as written by hand, each "~" made a no-break space.
inline std::string Fr(const std::string& handWritten) {
  std::string text;
  for (const char c : handWritten) {
    if (c == '~') {
      text += kNbsp;
    } else {
      text += c;
    }
  }
  return text;
}

/// « text », as the panel quotes it.
inline std::string Q(const std::string& text) {
  return "«" + kNbsp + text + kNbsp + "»";
}

/// The text with what stands between « and » blanked out: the pupil's own
/// words may hold anything.
inline std::string WithoutQuotes(const std::string& text) {
  std::string kept;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "«") == 0) {
      ++depth;
      kept += "«";
      ++i;
      continue;
    }
    if (text.compare(i, 2, "»") == 0 && depth > 0) {
      --depth;
      kept += "»";
      ++i;
      continue;
    }
    kept += depth > 0 ? '_' : text[i];
  }
  return kept;
}

/// Every place where a line may break that French typography forbids: a
/// plain space inside « », before : ; ! ?, or on either side of an operator
/// between two numbers; and a double space or a text that does not end
/// with its full stop. Empty when the text is right.
inline std::vector<std::string> TypographyFaults(const std::string& text) {
  std::vector<std::string> faults;
  const auto context = [&text](std::size_t at) {
    const std::size_t from = at < 20 ? 0 : at - 20;
    return "…" + text.substr(from, 40) + "…";
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "« ") == 0 || text.compare(i, 3, " »") == 0) {
      faults.push_back("espace sécable contre un guillemet : " + context(i));
    }
    if (text[i] == ' ' && i + 1 < text.size() &&
        (text[i + 1] == ':' || text[i + 1] == ';' || text[i + 1] == '!' || text[i + 1] == '?')) {
      faults.push_back("espace sécable avant une ponctuation double : " + context(i));
    }
  }
  // A calculation: a number (or a closing parenthesis), a space, an
  // operator, a space, a number (or an opening parenthesis or a sign).
  const std::string bare = WithoutQuotes(text);
  // Outside the pupil's own words: no double space, and a full stop (or a
  // question mark) at the end of the text.
  if (const std::size_t twice = bare.find("  "); twice != std::string::npos) {
    faults.push_back("double espace : " + context(twice));
  }
  if (!text.empty() && text.back() != '.' && text.back() != '?' && text.back() != '!') {
    faults.push_back("phrase sans point final : " + context(text.size() - 1));
  }
  // (A colon between numbers is punctuation as often as a division: "2 et
  // 4 : 4 est déjà un multiple de 2". The calculator's divisions are read
  // by the rule of the colon above.)
  static const char* const kOperators[] = {"+", "-", "×", "="};
  for (std::size_t i = 0; i < bare.size(); ++i) {
    const char before = bare[i];
    if (!((before >= '0' && before <= '9') || before == ')')) continue;
    for (const char* op : kOperators) {
      for (const std::string& left : {std::string(" "), kNbsp}) {
        for (const std::string& right : {std::string(" "), kNbsp}) {
          if (left == kNbsp && right == kNbsp) continue;
          const std::string joint = left + op + right;
          if (bare.compare(i + 1, joint.size(), joint) != 0) continue;
          const std::size_t next = i + 1 + joint.size();
          if (next >= bare.size()) continue;
          const char after = bare[next];
          if ((after >= '0' && after <= '9') || after == '(' || after == '-') {
            faults.push_back("calcul coupable : " + context(i));
          }
        }
      }
    }
  }
  return faults;
}

}  // namespace exercise::french
