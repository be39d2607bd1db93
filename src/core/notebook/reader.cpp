// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/reader.h"

#include <cstdint>
#include <new>
#include <utility>

namespace notebook {
namespace {

// Every refusal the reader gives, in one place so that the sentences keep
// one voice. Each is at most two short sentences in the pupil's vocabulary.
constexpr const char* kEmpty = "Écrivez une ligne avant de la valider.";
constexpr const char* kTooLong = "Cette ligne est trop longue\u00a0: écrivez une étape par ligne.";
constexpr const char* kTooDeep =
    "Trop de parenthèses les unes dans les autres\u00a0: simplifiez la ligne.";
constexpr const char* kNumberTooLong = "Ce nombre est trop long\u00a0: vérifiez-le.";
constexpr const char* kNoEquals =
    "Il manque le signe «\u00a0=\u00a0»\u00a0: une ligne est une égalité.";
constexpr const char* kManyEquals = "Écrivez une seule égalité par ligne.";
constexpr const char* kEmptySide =
    "Il manque un membre de l'égalité, avant ou après «\u00a0=\u00a0».";
constexpr const char* kUnclosed = "Une parenthèse ouverte n'est pas fermée.";
constexpr const char* kUnopened = "Une parenthèse est fermée sans avoir été ouverte.";
constexpr const char* kEmptyBrackets = "Il n'y a rien entre ces parenthèses.";
constexpr const char* kProduct =
    "Un produit d'inconnues (x × y) n'est pas du premier degré\u00a0: les équations du chapitre "
    "n'en ont pas.";
constexpr const char* kSquare =
    "Un carré (x²) n'est pas du premier degré\u00a0: les équations du chapitre n'en ont pas.";
constexpr const char* kPower =
    "Les puissances ne sont pas lues\u00a0: écrivez le produit, par exemple 3 × 3.";
constexpr const char* kUnknownPower =
    "Une puissance d'inconnue (x^2) n'est pas du premier degré\u00a0: les équations du chapitre "
    "n'en ont pas.";
constexpr const char* kDivideByUnknown =
    "On ne divise pas par une inconnue dans ce chapitre\u00a0: écrivez la ligne sans inconnue au "
    "dénominateur.";
constexpr const char* kDivideByZero = "On ne peut pas diviser par zéro.";
constexpr const char* kTwoSigns =
    "Deux signes se suivent\u00a0: mettez le nombre négatif entre parenthèses, comme 2 − (−3).";
constexpr const char* kComma = "Une virgule s'écrit entre deux chiffres, comme dans 0,5.";
constexpr const char* kCouple = "Un couple s'écrit avec deux nombres, comme (…\u00a0; …).";
constexpr const char* kCoupleSeparator =
    "Séparez les deux nombres du couple par un point-virgule, comme (…\u00a0; …).";
constexpr const char* kSet =
    "Écrivez l'ensemble des solutions avec x et une expression de x, comme S = {(x\u00a0; 2x − "
    "3)}.";
constexpr const char* kConclusionNumbers =
    "Une conclusion donne des nombres\u00a0: écrivez le couple, comme S = {(…\u00a0; …)}.";
constexpr const char* kNotEquation =
    "Cette ligne n'est pas une équation\u00a0: écrivez une équation en x et y.";

std::string Quoted(std::string_view text) {
  return "«\u00a0" + std::string(text) + "\u00a0»";
}

// ---- Characters -------------------------------------------------------------

// Decodes one UTF-8 character at `pos`; a malformed byte reads as U+FFFD so
// that hostile input is refused as an unknown sign, never read past its end.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t* length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos);
  *length = 1;
  if (first < 0x80) return first;
  int extra = 0;
  char32_t code = 0;
  if ((first & 0xE0) == 0xC0) {
    extra = 1;
    code = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    code = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    code = first & 0x07;
  } else {
    return 0xFFFD;
  }
  if (pos + static_cast<std::size_t>(extra) >= text.size()) return 0xFFFD;
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (next & 0x3F);
  }
  *length = static_cast<std::size_t>(extra) + 1;
  return code;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x00A0 || c == 0x202F ||
         c == 0x2009 || c == 0x2007;
}

bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Lowercase, without accents or typographic apostrophes, with one space
// between words: the form in which the conclusions' words are recognised.
std::string Fold(std::string_view text) {
  std::string out;
  bool space = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    const char32_t c = Decode(text, pos, &length);
    std::string piece(text.substr(pos, length));
    pos += length;
    if (IsSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (c >= 'A' && c <= 'Z') piece = std::string(1, static_cast<char>(c - 'A' + 'a'));
    if (c == 0xE9 || c == 0xE8 || c == 0xEA || c == 0xC9 || c == 0xC8 || c == 0xCA) piece = "e";
    if (c == 0xE0 || c == 0xE2 || c == 0xC0) piece = "a";
    if (c == 0x2019 || c == 0x2018) piece = "'";
    if (space) out += ' ';
    space = false;
    out += piece;
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '.')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
  return text;
}

// ---- Tokens -------------------------------------------------------------------

enum class Tok {
  Number,
  X,
  Y,
  Plus,
  Minus,
  Times,
  Divide,
  Open,
  Close,
  Equals,
  Word,
  Power,
  Square,
  BadComma,
  Other,
  End,
};

struct Token {
  Tok kind = Tok::End;
  std::string text;
  Rational value;
};

// Splits a line into tokens; returns a refusal, or an empty string.
std::string Tokenize(std::string_view text, std::vector<Token>* tokens) {
  constexpr std::size_t kMaxDigits = 40;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 1;
    const char32_t c = Decode(text, pos, &length);
    Token token;
    token.text = std::string(text.substr(pos, length));
    if (IsSpace(c)) {
      pos += length;
      continue;
    }
    if (c >= '0' && c <= '9') {
      std::string digits;
      std::string written;
      std::size_t decimals = 0;
      bool separator = false;
      while (pos < text.size()) {
        const char ch = text[pos];
        if (ch >= '0' && ch <= '9') {
          digits += ch;
          written += ch;
          if (separator) ++decimals;
          ++pos;
        } else if ((ch == ',' || ch == '.') && !separator && pos + 1 < text.size() &&
                   text[pos + 1] >= '0' && text[pos + 1] <= '9') {
          separator = true;
          written += ',';
          ++pos;
        } else {
          break;
        }
      }
      if (digits.size() > kMaxDigits) return kNumberTooLong;
      mpz_class denominator;
      mpz_ui_pow_ui(denominator.get_mpz_t(), 10, decimals);
      token.kind = Tok::Number;
      token.value = Rational(mpz_class(digits, 10), denominator);
      token.value.canonicalize();
      token.text = written;
      tokens->push_back(std::move(token));
      continue;
    }
    if (IsLetter(c)) {
      // A run of letters: "x", "y", "xy" are unknowns; anything else is text.
      std::size_t end = pos;
      bool onlyUnknowns = true;
      while (end < text.size()) {
        std::size_t l = 1;
        const char32_t d = Decode(text, end, &l);
        if (!IsLetter(d)) break;
        if (d != 'x' && d != 'y' && d != 'X' && d != 'Y') onlyUnknowns = false;
        end += l;
      }
      if (!onlyUnknowns) {
        token.kind = Tok::Word;
        token.text = std::string(text.substr(pos, end - pos));
        tokens->push_back(std::move(token));
        pos = end;
        continue;
      }
      for (; pos < end; ++pos) {
        Token unknown;
        unknown.kind = (text[pos] == 'x' || text[pos] == 'X') ? Tok::X : Tok::Y;
        unknown.text = std::string(1, static_cast<char>(text[pos] | 0x20));
        tokens->push_back(std::move(unknown));
      }
      continue;
    }
    pos += length;
    switch (c) {
      case '+':
        token.kind = Tok::Plus;
        break;
      case '-':
      case 0x2212:
      case 0x2013:
        token.kind = Tok::Minus;
        token.text = "−";
        break;
      case '*':
      case 0xD7:
      case 0xB7:
      case 0x22C5:
        token.kind = Tok::Times;
        token.text = "×";
        break;
      case '/':
      case ':':
      case 0xF7:
        token.kind = Tok::Divide;
        break;
      case '(':
      case '[':
        token.kind = Tok::Open;
        break;
      case ')':
      case ']':
        token.kind = Tok::Close;
        break;
      case '=':
        token.kind = Tok::Equals;
        break;
      case '^':
        token.kind = Tok::Power;
        break;
      case 0xB2:
      case 0xB3:
        token.kind = Tok::Square;
        break;
      case ',':
      case '.':
        token.kind = Tok::BadComma;
        break;
      default:
        token.kind = Tok::Other;
        break;
    }
    tokens->push_back(std::move(token));
  }
  return {};
}

// The reason a token cannot be part of any line, or an empty string. A
// power of an unknown (or of a bracket) is not the chapter's; writing it as
// a product would only lead to a product of unknowns.
std::string ForeignReason(const std::vector<Token>& tokens, std::size_t at) {
  const Token& token = tokens[at];
  const Tok before = at > 0 ? tokens[at - 1].kind : Tok::End;
  switch (token.kind) {
    case Tok::Word:
      return "Cette ligne contient du texte (" + Quoted(token.text) +
             ")\u00a0: écrivez une équation, une valeur ou la conclusion.";
    case Tok::Other:
      return "Le signe " + Quoted(token.text) +
             " n'est pas lu\u00a0: écrivez avec les nombres, x, y, les signes + − × / = et les "
             "parenthèses.";
    case Tok::Power:
      return before == Tok::X || before == Tok::Y || before == Tok::Close ? kUnknownPower : kPower;
    case Tok::Square:
      return kSquare;
    case Tok::BadComma:
      return kComma;
    default:
      return {};
  }
}

// ---- Trees -------------------------------------------------------------------

Expression Leaf(Expression::Op op) {
  Expression e;
  e.op = op;
  return e;
}

Expression Node(Expression::Op op, std::vector<Expression> children) {
  Expression e;
  e.op = op;
  e.children = std::move(children);
  return e;
}

// Reduces a tree, naming the refusal when it is not of the first degree.
bool ReduceInto(const Expression& e, Affine* out, std::string* refusal) {
  switch (e.op) {
    case Expression::Op::Number:
      *out = Affine{0, 0, e.value};
      return true;
    case Expression::Op::X:
      *out = Affine{1, 0, 0};
      return true;
    case Expression::Op::Y:
      *out = Affine{0, 1, 0};
      return true;
    case Expression::Op::Negate: {
      if (e.children.size() != 1 || !ReduceInto(e.children[0], out, refusal)) return false;
      out->x = -out->x;
      out->y = -out->y;
      out->constant = -out->constant;
      return true;
    }
    case Expression::Op::Sum: {
      Affine total{0, 0, 0};
      for (const Expression& child : e.children) {
        Affine term;
        if (!ReduceInto(child, &term, refusal)) return false;
        total.x += term.x;
        total.y += term.y;
        total.constant += term.constant;
      }
      *out = total;
      return true;
    }
    case Expression::Op::Product: {
      Affine total{0, 0, 1};
      for (const Expression& child : e.children) {
        Affine factor;
        if (!ReduceInto(child, &factor, refusal)) return false;
        const bool totalConstant = total.x == 0 && total.y == 0;
        const bool factorConstant = factor.x == 0 && factor.y == 0;
        if (!totalConstant && !factorConstant) {
          const bool sameUnknown =
              (total.y == 0 && factor.y == 0) || (total.x == 0 && factor.x == 0);
          *refusal = sameUnknown ? kSquare : kProduct;
          return false;
        }
        const Affine& scalar = totalConstant ? total : factor;
        const Affine& form = totalConstant ? factor : total;
        const Rational k = scalar.constant;
        total = Affine{form.x * k, form.y * k, form.constant * k};
      }
      *out = total;
      return true;
    }
    case Expression::Op::Quotient: {
      if (e.children.size() != 2) return false;
      Affine numerator;
      Affine denominator;
      if (!ReduceInto(e.children[0], &numerator, refusal) ||
          !ReduceInto(e.children[1], &denominator, refusal)) {
        return false;
      }
      if (denominator.x != 0 || denominator.y != 0) {
        *refusal = kDivideByUnknown;
        return false;
      }
      if (denominator.constant == 0) {
        *refusal = kDivideByZero;
        return false;
      }
      const Rational& k = denominator.constant;
      *out = Affine{numerator.x / k, numerator.y / k, numerator.constant / k};
      return true;
    }
  }
  return false;
}

// Recursive descent over one side of a line:
//   side    := [sign] term { (+|−) term }
//   term    := factor { (×|:) [sign] factor | factor-starting-with-x,y,( }
//   factor  := number | x | y | ( side )
// A sign may open a side or follow × and :, never another sign, as in the
// pupil's textbook; this also bounds the recursion by the brackets alone.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
      : tokens_(tokens), pos_(begin), end_(end) {}

  bool Side(Expression* out, std::string* refusal) {
    if (!Sum(out, refusal, 0)) return false;
    if (pos_ < end_) {
      *refusal = tokens_[pos_].kind == Tok::Close ? kUnopened : Unexpected(pos_);
      return false;
    }
    return true;
  }

 private:
  Tok Peek() const { return pos_ < end_ ? tokens_[pos_].kind : Tok::End; }

  std::string Unexpected(std::size_t at) const {
    const Token& token = tokens_[at];
    const std::string foreign = ForeignReason(tokens_, at);
    if (!foreign.empty()) return foreign;
    switch (token.kind) {
      case Tok::Close:
        return kUnopened;
      case Tok::Number:
      case Tok::X:
      case Tok::Y:
        if (at > 0) {
          return "Il manque un signe entre " + Quoted(tokens_[at - 1].text) + " et " +
                 Quoted(token.text) + ".";
        }
        return "Il manque un signe avant " + Quoted(token.text) + ".";
      default:
        break;
    }
    return "Il manque un nombre ou une inconnue avant " + Quoted(token.text) + ".";
  }

  std::string MissingAfter(std::size_t at) const {
    if (at < end_ && (tokens_[at].kind == Tok::Plus || tokens_[at].kind == Tok::Minus) && at > 0 &&
        (tokens_[at - 1].kind == Tok::Plus || tokens_[at - 1].kind == Tok::Minus ||
         tokens_[at - 1].kind == Tok::Times || tokens_[at - 1].kind == Tok::Divide)) {
      return kTwoSigns;
    }
    if (at < end_) return Unexpected(at);
    if (at == 0) return kEmptySide;
    return "Il manque un nombre ou une inconnue après " + Quoted(tokens_[at - 1].text) + ".";
  }

  bool Sum(Expression* out, std::string* refusal, int depth) {
    std::vector<Expression> terms;
    bool negative = false;
    if (Peek() == Tok::Plus || Peek() == Tok::Minus) {
      negative = Peek() == Tok::Minus;
      ++pos_;
    }
    for (;;) {
      Expression term;
      if (!Term(&term, refusal, depth)) return false;
      terms.push_back(negative ? Node(Expression::Op::Negate, {std::move(term)}) : std::move(term));
      if (Peek() != Tok::Plus && Peek() != Tok::Minus) break;
      negative = Peek() == Tok::Minus;
      ++pos_;
    }
    *out =
        terms.size() == 1 ? std::move(terms.front()) : Node(Expression::Op::Sum, std::move(terms));
    return true;
  }

  bool Term(Expression* out, std::string* refusal, int depth) {
    Expression current;
    if (!Factor(&current, refusal, depth)) return false;
    for (;;) {
      const Tok next = Peek();
      if (next == Tok::Times || next == Tok::Divide) {
        ++pos_;
        bool negative = false;
        if (Peek() == Tok::Minus || Peek() == Tok::Plus) {
          negative = Peek() == Tok::Minus;
          ++pos_;
        }
        Expression factor;
        if (!Factor(&factor, refusal, depth)) return false;
        if (negative) factor = Node(Expression::Op::Negate, {std::move(factor)});
        current = Combine(next == Tok::Times ? Expression::Op::Product : Expression::Op::Quotient,
                          std::move(current), std::move(factor));
      } else if (next == Tok::X || next == Tok::Y || next == Tok::Open) {
        Expression factor;
        if (!Factor(&factor, refusal, depth)) return false;
        current = Combine(Expression::Op::Product, std::move(current), std::move(factor));
      } else if (next == Tok::Power || next == Tok::Square) {
        *refusal = Unexpected(pos_);
        return false;
      } else {
        break;
      }
    }
    *out = std::move(current);
    return true;
  }

  static Expression Combine(Expression::Op op, Expression left, Expression right) {
    if (op == Expression::Op::Product && left.op == Expression::Op::Product) {
      left.children.push_back(std::move(right));
      return left;
    }
    return Node(op, {std::move(left), std::move(right)});
  }

  bool Factor(Expression* out, std::string* refusal, int depth) {
    if (pos_ >= end_) {
      *refusal = MissingAfter(pos_);
      return false;
    }
    const Token& token = tokens_[pos_];
    switch (token.kind) {
      case Tok::Number:
        *out = Leaf(Expression::Op::Number);
        out->value = token.value;
        out->written = token.text;
        ++pos_;
        return true;
      case Tok::X:
      case Tok::Y:
        *out = Leaf(token.kind == Tok::X ? Expression::Op::X : Expression::Op::Y);
        ++pos_;
        return true;
      case Tok::Open: {
        if (depth + 1 > kMaxDepth) {
          *refusal = kTooDeep;
          return false;
        }
        ++pos_;
        if (Peek() == Tok::Close) {
          *refusal = kEmptyBrackets;
          return false;
        }
        if (!Sum(out, refusal, depth + 1)) return false;
        if (Peek() != Tok::Close) {
          *refusal = pos_ >= end_ ? kUnclosed : Unexpected(pos_);
          return false;
        }
        ++pos_;
        return true;
      }
      default:
        *refusal = MissingAfter(pos_);
        return false;
    }
  }

  const std::vector<Token>& tokens_;
  std::size_t pos_;
  std::size_t end_;
};

// Parses tokens [begin, end) as one side, then reduces it.
bool ParseSide(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
               Expression* tree, Affine* form, std::string* refusal) {
  if (begin == end) {
    *refusal = kEmptySide;
    return false;
  }
  Parser parser(tokens, begin, end);
  if (!parser.Side(tree, refusal)) return false;
  return ReduceInto(*tree, form, refusal);
}

bool HasUnknown(const Affine& form) {
  return form.x != 0 || form.y != 0;
}

bool MentionsUnknown(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    if (tokens[i].kind == Tok::X || tokens[i].kind == Tok::Y) return true;
  }
  return false;
}

// Counts the brackets first, so that an unbalanced line gets the reason
// that helps most rather than a missing sign found on the way.
std::string CheckBrackets(const std::vector<Token>& tokens) {
  int depth = 0;
  for (const Token& token : tokens) {
    if (token.kind == Tok::Open) ++depth;
    if (token.kind == Tok::Close && --depth < 0) return kUnopened;
  }
  return depth > 0 ? kUnclosed : "";
}

ReadResult Refused(std::string reason) {
  ReadResult result;
  result.kind = LineKind::Refused;
  result.refusal = std::move(reason);
  return result;
}

// The signs no line of the chapter holds are named before anything else: a
// word or a square says more to the pupil than the missing sign near it.
std::string FirstForeign(const std::vector<Token>& tokens) {
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    std::string reason = ForeignReason(tokens, at);
    if (!reason.empty()) return reason;
  }
  return {};
}

// An equation, a value or numbers only.
ReadResult ReadEquality(std::string_view text) {
  std::vector<Token> tokens;
  std::string refusal = Tokenize(text, &tokens);
  if (refusal.empty()) refusal = FirstForeign(tokens);
  if (refusal.empty()) refusal = CheckBrackets(tokens);
  if (!refusal.empty()) return Refused(refusal);
  std::size_t equals = tokens.size();
  int count = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == Tok::Equals) {
      if (count++ == 0) equals = i;
    }
  }
  if (count == 0) return Refused(kNoEquals);
  if (count > 1) return Refused(kManyEquals);
  ReadResult result;
  if (!ParseSide(tokens, 0, equals, &result.left, &result.leftForm, &refusal) ||
      !ParseSide(tokens, equals + 1, tokens.size(), &result.right, &result.rightForm, &refusal)) {
    return Refused(refusal);
  }
  const Affine& l = result.leftForm;
  const Affine& r = result.rightForm;
  result.linear = Linear{l.x - r.x, l.y - r.y, r.constant - l.constant};
  const auto alone = [](const Expression& side) {
    return side.op == Expression::Op::X || side.op == Expression::Op::Y;
  };
  if (!MentionsUnknown(tokens, 0, tokens.size())) {
    result.kind = LineKind::Arithmetic;
  } else if (alone(result.left) && !HasUnknown(r)) {
    result.kind = LineKind::Value;
    result.unknown = result.left.op == Expression::Op::X ? 'x' : 'y';
    result.number = r.constant;
  } else if (alone(result.right) && !HasUnknown(l)) {
    result.kind = LineKind::Value;
    result.unknown = result.right.op == Expression::Op::X ? 'x' : 'y';
    result.number = l.constant;
  } else {
    result.kind = LineKind::Equation;
  }
  return result;
}

// One side of a couple or of a set, read as a side of an equation.
bool ReadCoordinate(std::string_view text, Expression* tree, Affine* form, std::string* refusal) {
  std::vector<Token> tokens;
  *refusal = Tokenize(text, &tokens);
  if (refusal->empty()) *refusal = FirstForeign(tokens);
  if (refusal->empty()) *refusal = CheckBrackets(tokens);
  if (!refusal->empty()) return false;
  for (const Token& token : tokens) {
    if (token.kind == Tok::Equals) {
      *refusal = kCouple;
      return false;
    }
  }
  return ParseSide(tokens, 0, tokens.size(), tree, form, refusal);
}

// Splits "(a ; b)" at its semicolon at bracket depth one; false when the
// text is not one pair of brackets around two parts.
bool SplitPair(std::string_view text, std::string_view* first, std::string_view* second,
               bool* commaInstead) {
  *commaInstead = false;
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  const std::string_view inner = text.substr(1, text.size() - 2);
  int depth = 0;
  std::size_t semicolon = std::string_view::npos;
  std::size_t comma = std::string_view::npos;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
    if (depth != 0) continue;
    if (c == ';') {
      if (semicolon != std::string_view::npos) return false;
      semicolon = i;
    }
    // "(2, −1)" or "(2 , 1)": a comma that cannot be a decimal comma.
    if (c == ',' && (i + 1 >= inner.size() || !(inner[i + 1] >= '0' && inner[i + 1] <= '9') ||
                     i == 0 || !(inner[i - 1] >= '0' && inner[i - 1] <= '9'))) {
      comma = i;
    }
  }
  if (semicolon == std::string_view::npos) {
    *commaInstead = comma != std::string_view::npos;
    return false;
  }
  *first = inner.substr(0, semicolon);
  *second = inner.substr(semicolon + 1);
  return true;
}

// Removes the words that may introduce a conclusion; what is left is the
// couple or the set, in brackets and braces.
std::string_view StripConclusionWords(std::string_view text, bool* introduced) {
  static constexpr std::string_view kIntroductions[] = {
      "le systeme a pour solution le couple",
      "le systeme a pour solution",
      "la solution du systeme est le couple",
      "la solution du systeme est",
      "la solution est le couple",
      "la solution est",
      "l'unique solution est",
      "une solution",
      "solution",
      ":",
      "le couple",
      "s =",
      "s=",
  };
  bool changed = true;
  *introduced = false;
  // Any sentence of words ending on the couple or the set ("le système admet
  // pour unique solution le couple (2 ; 1)") introduces it, as does
  // "(x ; y) =".
  const std::size_t opening = text.find_first_of("({");
  if (opening != std::string_view::npos && opening > 0) {
    const std::string_view words = text.substr(0, opening);
    const bool onlyWords = words.find_first_of("0123456789=+-*/") == std::string_view::npos;
    if (onlyWords && (words.find("solution") != std::string_view::npos ||
                      words.find("couple") != std::string_view::npos)) {
      text.remove_prefix(opening);
      *introduced = true;
    }
  }
  const std::string_view trimmed = Trim(text);
  const std::size_t close = trimmed.find(')');
  if (StartsWith(trimmed, "(") && close != std::string_view::npos) {
    std::string inner;
    for (char c : trimmed.substr(1, close - 1)) {
      if (c != ' ') inner += c;
    }
    const std::string_view after = Trim(trimmed.substr(close + 1));
    if (inner == "x;y" && StartsWith(after, "=")) {
      text = after.substr(1);
      *introduced = true;
    }
  }
  while (changed) {
    changed = false;
    text = Trim(text);
    for (std::string_view prefix : kIntroductions) {
      if (StartsWith(text, prefix)) {
        text.remove_prefix(prefix.size());
        *introduced = true;
        changed = true;
      }
    }
  }
  if (!text.empty() && text.front() == '{' && text.back() == '}') {
    text = Trim(text.substr(1, text.size() - 2));
    *introduced = true;
  }
  return text;
}

bool IsEmptySet(std::string_view text) {
  const std::string_view rest = Trim(text);
  return rest == "\u2205" || rest == "{}" || rest == "{ }" || rest == "\u00f8" || rest == "\u00d8";
}

// "x = 2 et y = −1": both values, in either order, read as the couple.
bool ReadValuesAsCouple(std::string_view folded, ReadResult* result) {
  // "x = 2 et y = −1", or the two values separated by a semicolon.
  std::size_t at = folded.find(" et ");
  std::size_t length = 4;
  if (at == std::string_view::npos) {
    at = folded.find(';');
    length = 1;
  }
  if (at == std::string_view::npos) return false;
  const ReadResult first = ReadEquality(folded.substr(0, at));
  const ReadResult second = ReadEquality(folded.substr(at + length));
  if (first.kind != LineKind::Value || second.kind != LineKind::Value ||
      first.unknown == second.unknown) {
    return false;
  }
  const ReadResult& forX = first.unknown == 'x' ? first : second;
  const ReadResult& forY = first.unknown == 'x' ? second : first;
  result->kind = LineKind::Couple;
  result->x = forX.number;
  result->y = forY.number;
  result->xWritten =
      forX.unknown == 'x' && forX.left.op == Expression::Op::X ? forX.right : forX.left;
  result->yWritten = forY.left.op == Expression::Op::Y ? forY.right : forY.left;
  return true;
}

// (x ; p x + q) is the line y = p x + q; (p y + q ; y) is x = p y + q: the
// set of infinitely many solutions, whether or not the words say so.
bool ReadSet(const Expression& xTree, const Affine& xForm, const Expression& yTree,
             const Affine& yForm, ReadResult* result) {
  if (xTree.op == Expression::Op::X && yForm.y == 0) {
    result->linear = Linear{-yForm.x, 1, yForm.constant};
  } else if (yTree.op == Expression::Op::Y && xForm.x == 0) {
    result->linear = Linear{1, -xForm.y, xForm.constant};
  } else {
    return false;
  }
  result->kind = LineKind::Infinite;
  result->hasSet = true;
  return true;
}

ReadResult ReadInfinite(std::string_view folded) {
  ReadResult result;
  result.kind = LineKind::Infinite;
  const std::size_t brace = folded.find('{');
  const std::size_t named = folded.find("s =");
  const std::size_t start = brace != std::string_view::npos ? brace : named;
  if (start == std::string_view::npos) return result;
  bool introduced = false;
  const std::string_view set = StripConclusionWords(folded.substr(start), &introduced);
  std::string_view first;
  std::string_view second;
  bool comma = false;
  if (!SplitPair(set, &first, &second, &comma)) return Refused(comma ? kCoupleSeparator : kSet);
  std::string refusal;
  Expression xTree;
  Expression yTree;
  Affine xForm;
  Affine yForm;
  if (!ReadCoordinate(first, &xTree, &xForm, &refusal) ||
      !ReadCoordinate(second, &yTree, &yForm, &refusal)) {
    return Refused(refusal);
  }
  if (!ReadSet(xTree, xForm, yTree, yForm, &result)) return Refused(kSet);
  return result;
}

ReadResult ReadConclusion(std::string_view folded, bool* isConclusion) {
  *isConclusion = true;
  if (folded.find("infinite") != std::string_view::npos) return ReadInfinite(folded);
  static constexpr std::string_view kNone[] = {
      "pas de solution", "aucune solution", "pas de couple", "aucun couple", "n'a pas de solution",
  };
  for (std::string_view words : kNone) {
    if (folded.find(words) != std::string_view::npos) {
      ReadResult result;
      result.kind = LineKind::NoSolution;
      return result;
    }
  }
  bool introduced = false;
  const std::string_view rest = StripConclusionWords(folded, &introduced);
  const bool emptyBraces = rest.empty() && folded.find('{') != std::string_view::npos;
  if (introduced && (IsEmptySet(rest) || emptyBraces)) {
    ReadResult result;
    result.kind = LineKind::NoSolution;
    return result;
  }
  ReadResult values;
  if (ReadValuesAsCouple(rest, &values)) return values;
  std::string_view first;
  std::string_view second;
  bool comma = false;
  if (!SplitPair(rest, &first, &second, &comma)) {
    if (comma && (introduced || rest.front() == '(')) return Refused(kCoupleSeparator);
    if (introduced && rest.find('=') == std::string_view::npos) return Refused(kConclusionNumbers);
    *isConclusion = false;
    return {};
  }
  ReadResult result;
  result.kind = LineKind::Couple;
  std::string refusal;
  Affine xForm;
  Affine yForm;
  if (!ReadCoordinate(first, &result.xWritten, &xForm, &refusal) ||
      !ReadCoordinate(second, &result.yWritten, &yForm, &refusal)) {
    return Refused(refusal);
  }
  if (HasUnknown(xForm) || HasUnknown(yForm)) {
    ReadResult set;
    if (ReadSet(result.xWritten, xForm, result.yWritten, yForm, &set)) return set;
    return Refused(kConclusionNumbers);
  }
  result.x = xForm.constant;
  result.y = yForm.constant;
  return result;
}

// The words a pupil writes between two lines of working, which say nothing
// the judge needs: "donc x = 2", "⇔ 3x = 6".
std::string_view StripConnectors(std::string_view text) {
  static constexpr std::string_view kConnectors[] = {
      "donc ", "d'ou ", "alors ", "soit ", "<=>", "\u21d4", "=>", "\u21d2", "\u27fa",
  };
  bool changed = true;
  while (changed) {
    changed = false;
    text = Trim(text);
    for (std::string_view connector : kConnectors) {
      if (StartsWith(text, connector)) {
        text.remove_prefix(connector.size());
        changed = true;
      }
    }
  }
  return text;
}

ReadResult ReadTrimmed(std::string_view line) {
  if (line.size() > kMaxLineBytes) return Refused(kTooLong);
  const std::string folded = Fold(line);
  const std::string_view text = StripConnectors(folded);
  if (text.empty()) return Refused(kEmpty);
  bool isConclusion = false;
  ReadResult conclusion = ReadConclusion(text, &isConclusion);
  if (isConclusion) return conclusion;
  ReadResult result = ReadEquality(text);
  return result;
}

}  // namespace

ReadResult ReadLine(std::string_view line) {
  try {
    return ReadTrimmed(line);
  } catch (const std::bad_alloc&) {
    return Refused(kTooLong);
  } catch (...) {
    return Refused(kNotEquation);
  }
}

std::optional<Linear> ReadEquation(std::string_view line, std::string* refusal) {
  const ReadResult result = ReadLine(line);
  switch (result.kind) {
    case LineKind::Equation:
    case LineKind::Value:
    case LineKind::Arithmetic:
      if (refusal) refusal->clear();
      return result.linear;
    case LineKind::Refused:
      if (refusal) *refusal = result.refusal;
      return std::nullopt;
    default:
      if (refusal) *refusal = kNotEquation;
      return std::nullopt;
  }
}

std::optional<Affine> Reduce(const Expression& expression) {
  Affine form;
  std::string refusal;
  if (!ReduceInto(expression, &form, &refusal)) return std::nullopt;
  return form;
}

std::string AfterColon(std::string reason) {
  if (reason.empty()) return reason;
  const unsigned char c = static_cast<unsigned char>(reason[0]);
  if (c >= 'A' && c <= 'Z') {
    reason[0] = static_cast<char>(c - 'A' + 'a');
  } else if (c == 0xC3 && reason.size() > 1) {
    const unsigned char next = static_cast<unsigned char>(reason[1]);
    if (next >= 0x80 && next <= 0x9E && next != 0x97) reason[1] = static_cast<char>(next + 0x20);
  }
  return reason;
}

std::string WriteNumber(const Rational& value) {
  std::string text = value.get_str();
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
  return text;
}

namespace {

// "3x", "−x", "(1/2)y": a coefficient and its unknown, sign included.
std::string WriteTerm(const Rational& coefficient, const char* unknown) {
  const Rational magnitude = abs(coefficient);
  std::string text = coefficient < 0 ? "−" : "";
  if (magnitude == 1) return text + unknown;
  const std::string number = magnitude.get_str();
  if (magnitude.get_den() != 1) return text + "(" + number + ")" + unknown;
  return text + number + unknown;
}

}  // namespace

std::string WriteLinear(const Linear& line) {
  std::string left;
  const auto add = [&left](const Rational& coefficient, const char* unknown) {
    if (coefficient == 0) return;
    if (left.empty()) {
      left = WriteTerm(coefficient, unknown);
      return;
    }
    left += coefficient < 0 ? " − " : " + ";
    left += WriteTerm(abs(coefficient), unknown);
  };
  add(line.a, "x");
  add(line.b, "y");
  if (left.empty()) left = "0";
  return left + " = " + WriteNumber(line.c);
}

namespace {

bool HasBracket(const Expression& side, bool top) {
  if (side.op == Expression::Op::Sum && !top) return true;
  for (const Expression& child : side.children) {
    if (HasBracket(child, false)) return true;
  }
  return false;
}

}  // namespace

bool HasBracket(const ReadResult& read) {
  return HasBracket(read.left, true) || HasBracket(read.right, true);
}

std::string WriteExpression(const Expression& expression) {
  using Op = Expression::Op;
  const auto needsBrackets = [](const Expression& e) {
    return e.op == Op::Sum || e.op == Op::Negate;
  };
  switch (expression.op) {
    case Op::Number:
      return expression.written.empty() ? WriteNumber(expression.value) : expression.written;
    case Op::X:
      return "x";
    case Op::Y:
      return "y";
    case Op::Negate: {
      const Expression& child = expression.children.front();
      return child.op == Op::Sum ? "−(" + WriteExpression(child) + ")"
                                 : "−" + WriteExpression(child);
    }
    case Op::Sum: {
      std::string text;
      for (const Expression& term : expression.children) {
        if (text.empty()) {
          text = WriteExpression(term);
        } else if (term.op == Op::Negate) {
          const Expression& inner = term.children.front();
          const std::string written = WriteExpression(inner);
          text += " − " + (inner.op == Op::Sum ? "(" + written + ")" : written);
        } else {
          text += " + " + WriteExpression(term);
        }
      }
      return text;
    }
    case Op::Product: {
      std::string text;
      for (std::size_t i = 0; i < expression.children.size(); ++i) {
        const Expression& factor = expression.children[i];
        std::string written = WriteExpression(factor);
        // "(5/3)y", not "5/3y", which reads the same but not at a glance.
        const bool fractionFirst = factor.op == Op::Quotient && i + 1 < expression.children.size();
        if (needsBrackets(factor) || fractionFirst) written = "(" + written + ")";
        // "3(x − 1)" and "2x" as pupils write them, "2 × (−3)" for a number.
        const bool implicit = factor.op == Op::X || factor.op == Op::Y || factor.op == Op::Sum;
        if (i > 0 && !implicit) text += " × ";
        text += written;
      }
      return text;
    }
    case Op::Quotient: {
      std::string top = WriteExpression(expression.children[0]);
      std::string bottom = WriteExpression(expression.children[1]);
      if (needsBrackets(expression.children[0])) top = "(" + top + ")";
      if (needsBrackets(expression.children[1]) || expression.children[1].op == Op::Product) {
        bottom = "(" + bottom + ")";
      }
      return top + "/" + bottom;
    }
  }
  return {};
}

}  // namespace notebook
