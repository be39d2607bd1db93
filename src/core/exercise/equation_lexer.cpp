// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "exercise/equation_lexer.h"

namespace exercise {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The spaces a keyboard, a word processor or a web page puts between words
// or inside numbers.
std::size_t SpaceLength(std::string_view rest) {
  if (rest[0] == ' ' || rest[0] == '\t') return 1;
  if (StartsWith(rest, "\xC2\xA0")) return 2;      // U+00A0 no-break space
  if (StartsWith(rest, "\xE2\x80\xAF")) return 3;  // U+202F narrow no-break space
  if (StartsWith(rest, "\xE2\x80\x89")) return 3;  // U+2009 thin space
  return 0;
}

// Characters typed for another one the readers know.
struct Replacement {
  std::string_view from;
  char to;
};
constexpr Replacement kReplacements[] = {
    {"\xE2\x88\x92", '-'},  // U+2212 minus sign
    {"\xE2\x80\x93", '-'},  // U+2013 en dash
    {"\xC3\x97", '*'},      // U+00D7 multiplication sign
    {"\xC3\xB7", '/'},      // U+00F7 division sign
};

// Gathers the groups of digits of one number as the text is read.
class Groups {
 public:
  void digit(char c, bool afterSpace) {
    if (afterSpace && !groups_.empty()) groups_.emplace_back();
    if (groups_.empty()) groups_.emplace_back();
    groups_.back() += c;
  }
  // The number ended: notes it when spaces split it.
  void end(std::vector<SplitNumber>& split) {
    if (groups_.size() > 1) {
      SplitNumber number;
      number.thousands = groups_.front().size() <= 3;
      for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (i > 0) {
          number.quoted += "\xC2\xA0";
          if (groups_[i].size() != 3) number.thousands = false;
        }
        number.quoted += groups_[i];
      }
      split.push_back(number);
    }
    groups_.clear();
  }

 private:
  std::vector<std::string> groups_;
};

}  // namespace

LexedText Lex(const std::string& typed) {
  LexedText lexed;
  const std::string_view s(typed);
  Groups groups;
  bool spaceSinceLast = false;
  bool textAfterSpace = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::string_view rest = s.substr(i);
    if (const std::size_t space = SpaceLength(rest)) {
      lexed.spaces = true;
      spaceSinceLast = true;
      i += space;
      continue;
    }
    if (lexed.spaces) textAfterSpace = true;
    char plain = rest[0];
    std::size_t length = 1;
    for (const Replacement& r : kReplacements) {
      if (StartsWith(rest, r.from)) {
        plain = r.to;
        length = r.from.size();
        if (r.to == '-') lexed.typographicMinus = true;
        break;
      }
    }
    if (plain == 'X' || plain == 'Y') {
      lexed.uppercase = true;
      plain = static_cast<char>(plain - 'X' + 'x');
    }
    if (IsDigit(plain)) {
      groups.digit(plain, spaceSinceLast);
    } else {
      groups.end(lexed.splitNumbers);
    }
    spaceSinceLast = false;
    lexed.text += plain;
    lexed.source.push_back(i);
    i += length;
  }
  groups.end(lexed.splitNumbers);
  lexed.onlyTrailing = lexed.spaces && !textAfterSpace && !lexed.text.empty();
  return lexed;
}

const SplitNumber* LexedText::MisplacedSpace() const {
  for (const SplitNumber& number : splitNumbers) {
    if (!number.thousands) return &number;
  }
  return nullptr;
}

std::string LexedText::TypedCharacter(const std::string& typed, std::size_t i) const {
  if (i >= source.size()) return {};
  const std::size_t begin = source[i];
  std::size_t end = begin + 1;
  while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
  return typed.substr(begin, end - begin);
}

Digits ReadDigits(std::string_view text, std::size_t pos) {
  Digits digits;
  std::size_t end = pos;
  std::size_t significant = 0;
  while (end < text.size() && IsDigit(text[end])) {
    if (significant > 0 || text[end] != '0') ++significant;
    if (significant <= kMaxSignificantDigits) {
      digits.value = digits.value * 10 + (text[end] - '0');
    }
    ++end;
  }
  digits.end = end;
  digits.tooLong = significant > kMaxSignificantDigits;
  if (digits.tooLong) digits.value = 0;
  digits.leadingZero = end - pos > 1 && text[pos] == '0';
  return digits;
}

}  // namespace exercise
