// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Every calculation a sentence of the panel states, recomputed with this
// test's own arithmetic over a sweep of systems and typical mistakes: each
// "a × b = c" and "a - (-b) = a + b" must hold, and each calculation given
// without its result ("reprenez 26 - (-7)", "calculez 5 × 10") must be one
// the row is about, worked out here from the system itself. The same texts
// are read for French typography.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/strategy.h"
#include "feedback/diagnosis.h"
#include "feedback/hints.h"
#include "french.h"
#include "systems.h"

namespace exercise {
namespace {

using french::kNbsp;

// --- Reading the calculations of a sentence ---------------------------------------

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A character that would make a number part of a word or a writing ("6x",
// "y=3", "33:11", "é3"): letters, digits, "=", ":", and any character
// beyond ASCII but the no-break space.
bool JoinsAt(const std::string& s, std::size_t at) {
  const char c = s[at];
  if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '=' || c == ':' ||
      c == '_') {
    return true;
  }
  if (static_cast<unsigned char>(c) < 0x80) return false;
  return s.compare(at, kNbsp.size(), kNbsp) != 0 &&
         !(at >= 1 && s.compare(at - 1, kNbsp.size(), kNbsp) == 0);
}

// A number at `i`: "12", "-12" or "(-12)", standing alone (not "6x", "y=3",
// "33:11"). Moves `i` past it.
std::optional<std::int64_t> NumberAt(const std::string& s, std::size_t& i) {
  std::size_t j = i;
  const bool bracketed = j < s.size() && s[j] == '(';
  if (bracketed) ++j;
  const bool negative = j < s.size() && s[j] == '-';
  if (negative) ++j;
  const std::size_t digits = j;
  while (j < s.size() && IsDigit(s[j])) ++j;
  if (j == digits || j - digits > 12) return std::nullopt;
  if (bracketed) {
    if (j >= s.size() || s[j] != ')' || !negative) return std::nullopt;
    ++j;
  }
  if (j < s.size() && (JoinsAt(s, j) || s[j] == '(')) return std::nullopt;
  if (i > 0 && (JoinsAt(s, i - 1) || s[i - 1] == '-' || s[i - 1] == '+' || s[i - 1] == ')')) {
    return std::nullopt;
  }
  const std::int64_t value = std::stoll(s.substr(digits, j - digits - (bracketed ? 1 : 0)));
  i = j;
  return negative ? -value : value;
}

// An operator at `i` between two spaces (plain or no-break): "+", "-", "×",
// "=", or ":" between no-break spaces. Moves `i` past it.
std::optional<std::string> OperatorAt(const std::string& s, std::size_t& i) {
  const auto space = [&s](std::size_t at) -> std::size_t {
    if (s.compare(at, 1, " ") == 0) return 1;
    if (s.compare(at, kNbsp.size(), kNbsp) == 0) return kNbsp.size();
    return 0;
  };
  const std::size_t before = space(i);
  if (before == 0) return std::nullopt;
  for (const std::string op : {"+", "-", "×", "=", ":"}) {
    if (s.compare(i + before, op.size(), op) != 0) continue;
    const std::size_t after = space(i + before + op.size());
    if (after == 0) return std::nullopt;
    // A colon followed by a plain space is punctuation, not a division.
    if (op == ":" && (before == 1 || after == 1)) return std::nullopt;
    i += before + op.size() + after;
    return op;
  }
  return std::nullopt;
}

struct Chain {
  std::vector<std::int64_t> numbers;
  std::vector<std::string> operators;
  std::string text;
};

// Every chain "a op b op c ..." of the text, outside the pupil's quotes.
std::vector<Chain> Chains(const std::string& sentence) {
  const std::string s = french::WithoutQuotes(sentence);
  std::vector<Chain> chains;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t at = i;
    const std::optional<std::int64_t> first = NumberAt(s, at);
    if (!first) {
      ++i;
      continue;
    }
    Chain chain;
    chain.numbers.push_back(*first);
    for (;;) {
      std::size_t next = at;
      const std::optional<std::string> op = OperatorAt(s, next);
      if (!op) break;
      const std::optional<std::int64_t> number = NumberAt(s, next);
      if (!number) break;
      chain.operators.push_back(*op);
      chain.numbers.push_back(*number);
      at = next;
    }
    chain.text = s.substr(i, at - i);
    if (!chain.operators.empty()) chains.push_back(chain);
    i = at;
  }
  return chains;
}

// The value of numbers[from..to) joined by operators, × before + and -.
std::int64_t Evaluate(const Chain& c, std::size_t from, std::size_t to) {
  std::int64_t total = 0;
  std::int64_t term = c.numbers[from];
  int sign = 1;
  for (std::size_t k = from; k + 1 < to; ++k) {
    const std::string& op = c.operators[k];
    if (op == "×") {
      term *= c.numbers[k + 1];
    } else {
      total += sign * term;
      sign = op == "+" ? 1 : -1;
      term = c.numbers[k + 1];
    }
  }
  return total + sign * term;
}

// What is wrong with the calculations of `text`: an equality that does not
// hold, or a calculation whose value is not among `allowed`.
std::vector<std::string> WrongCalculations(const std::string& text,
                                           const std::set<std::int64_t>& allowed) {
  std::vector<std::string> wrong;
  for (const Chain& c : Chains(text)) {
    bool division = false;
    for (const std::string& op : c.operators) division = division || op == ":";
    if (division) continue;  // the calculator's remainders are checked on their own
    std::vector<std::size_t> sides = {0};
    for (std::size_t k = 0; k < c.operators.size(); ++k) {
      if (c.operators[k] == "=") sides.push_back(k + 1);
    }
    sides.push_back(c.numbers.size());
    const std::int64_t value = Evaluate(c, 0, sides[1]);
    for (std::size_t side = 1; side + 1 < sides.size(); ++side) {
      if (Evaluate(c, sides[side], sides[side + 1]) != value) {
        wrong.push_back("« " + c.text + " » est faux");
      }
    }
    if (sides.size() == 2 && allowed.count(value) == 0) {
      wrong.push_back("« " + c.text + " » (" + std::to_string(value) +
                      ") n'est pas un calcul de cette ligne");
    }
  }
  return wrong;
}

TEST(Calculations, TheReaderFindsAndRecomputesEveryForm) {
  const std::string nb = kNbsp;
  const std::set<std::int64_t> allowed = {33, 6};
  // Right ones.
  EXPECT_TRUE(
      WrongCalculations("Reprenez 26" + nb + "-" + nb + "(-7)" + nb + ":", allowed).empty());
  EXPECT_TRUE(WrongCalculations("3 × 4 = 12 et 26 - (-7) = 26 + 7, -9 + 15.", allowed).empty());
  EXPECT_TRUE(WrongCalculations("« 1 - 9 » puis 6x-9y=12 et y=3 ; 33:11, 2 × 3", allowed).empty());
  // Wrong ones, each found.
  EXPECT_EQ(WrongCalculations("3 × 4 = 13", allowed).size(), 1u);
  EXPECT_EQ(WrongCalculations("26 - (-7) = 26 - 7", allowed).size(), 1u);
  EXPECT_EQ(WrongCalculations("reprenez 152 + (-36)", allowed).size(), 1u);
  EXPECT_EQ(WrongCalculations("calculez 5 - (-1) et 40 - 8", allowed).size(), 1u);
  EXPECT_EQ(Chains("a " + nb + "(-2)" + nb + "×" + nb + "3 b").size(), 1u);
}

// --- The numbers each row is about, from the system -------------------------------

struct Own {
  std::int64_t a[2], b[2], c[2], k[2];
};

Own OwnOf(const Exercise& ex) {
  return {{ex.a1, ex.a2}, {ex.b1, ex.b2}, {ex.c1, ex.c2}, {ex.k1, ex.k2}};
}

// The integer a pupil's text stands for, read loosely, for the numbers a
// sentence may quote back.
std::optional<std::int64_t> Loose(const std::string& typed) {
  std::string digits;
  for (const char c : typed) {
    if (IsDigit(c) || c == '-') digits += c;
  }
  if (digits.empty() || digits == "-" || digits.size() > 12 || digits.find('-', 1) != digits.npos) {
    return std::nullopt;
  }
  return std::stoll(digits);
}

std::set<std::int64_t> AllowedFor(const Exercise& ex, Row row, int index,
                                  const std::vector<std::string>& typed) {
  const Own o = OwnOf(ex);
  std::set<std::int64_t> allowed;
  for (const std::string& t : typed) {
    if (const std::optional<std::int64_t> v = Loose(t)) allowed.insert(*v);
  }
  const int sign = ex.adding ? 1 : -1;
  const int e = index == 0 ? 0 : 1;
  // In the chosen equation: the known unknown's term, and the sum.
  const std::int64_t knownCoefficient = ex.yRemains ? o.b[e] : o.a[e];
  const std::int64_t knownValue = ex.yRemains ? ex.ysol : ex.xsol;
  const std::int64_t term = knownCoefficient * knownValue;
  switch (row) {
    case Row::FirstEquation:
    case Row::SecondEquation: {
      const int i = row == Row::FirstEquation ? 0 : 1;
      allowed.insert({o.k[i] * o.a[i], o.k[i] * o.b[i], o.k[i] * o.c[i]});
      break;
    }
    case Row::Column:
      allowed.insert({o.k[0] * o.a[0] + sign * o.k[1] * o.a[1],
                      o.k[0] * o.b[0] + sign * o.k[1] * o.b[1],
                      o.k[0] * o.c[0] + sign * o.k[1] * o.c[1]});
      break;
    case Row::Transpose:
      allowed.insert({term, o.c[e] - term});
      break;
    case Row::Sum:
      allowed.insert(o.c[e] - term);
      break;
    default:
      break;
  }
  return allowed;
}

// --- Typical mistakes, row by row ----------------------------------------------------

std::string N(std::int64_t v) {
  return std::to_string(v);
}

std::string Signed(std::int64_t v) {
  return v >= 0 ? "+" + N(v) : N(v);
}

std::string Eq(std::int64_t a, std::int64_t b, std::int64_t c) {
  return N(a) + "x" + Signed(b) + "y=" + N(c);
}

struct Attempt {
  Row row;
  int index;
  std::vector<std::string> typed;
};

std::vector<Attempt> Mistakes(const Exercise& ex) {
  const Own o = OwnOf(ex);
  std::vector<Attempt> attempts;
  // The multipliers: none, each its own coefficient, the same twice, one only.
  for (const auto& [f, s] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {o.a[0], o.a[1]}, {o.b[0], o.b[1]}, {o.a[1], o.a[1]}, {2, 3}, {o.b[1], -o.b[0]}}) {
    attempts.push_back({Row::Multipliers, 0, MultiplierAnswer(true, N(f), true, N(s))});
    attempts.push_back({Row::Multipliers, 0, MultiplierAnswer(true, N(f), false, "")});
  }
  attempts.push_back({Row::Multipliers, 0, MultiplierAnswer(false, "", false, "")});
  // The rewritten equations: a term, the right-hand side or a sign left.
  for (int i = 0; i < 2; ++i) {
    const Row row = i == 0 ? Row::FirstEquation : Row::SecondEquation;
    const std::int64_t k = o.k[i];
    const std::int64_t a = k * o.a[i], b = k * o.b[i], c = k * o.c[i];
    for (const std::string& t :
         {Eq(a, b, o.c[i]), Eq(o.a[i], b, c), Eq(a, o.b[i], c), Eq(a, -b, c), Eq(a, b, c + 1),
          Eq(-a, -b, -c), Eq(o.a[1 - i], o.b[1 - i], o.c[1 - i]), Eq(a, b, c + 10)}) {
      attempts.push_back({row, 0, {t}});
    }
  }
  attempts.push_back({Row::Operation, 0, {"0"}});
  attempts.push_back({Row::Operation, 0, {"1"}});
  // The column: at each box, the other operation, the lines exchanged, the
  // opposite, one off, a sign lost.
  const int sign = ex.adding ? 1 : -1;
  const std::int64_t p[3] = {o.k[0] * o.a[0], o.k[0] * o.b[0], o.k[0] * o.c[0]};
  const std::int64_t q[3] = {o.k[1] * o.a[1], o.k[1] * o.b[1], o.k[1] * o.c[1]};
  std::vector<std::string> right;
  for (int j = 0; j < 3; ++j) {
    const std::int64_t e = p[j] + sign * q[j];
    right.push_back(j == 1 ? Signed(e) : N(e));
  }
  for (int j = 0; j < 3; ++j) {
    const std::int64_t e = p[j] + sign * q[j];
    for (const std::int64_t v : {p[j] - sign * q[j], q[j] - p[j], -e, e + 1, p[j] - q[j] * 2}) {
      std::vector<std::string> typed = right;
      typed[static_cast<std::size_t>(j)] = j == 1 ? Signed(v) : N(v);
      attempts.push_back({Row::Column, 0, typed});
    }
  }
  // The values and divisions of the solve step, and the substitution in
  // both equations.
  const std::int64_t remaining = ex.yRemains ? p[1] + sign * q[1] : p[0] + sign * q[0];
  const std::int64_t rhs = p[2] + sign * q[2];
  const std::int64_t first = ex.yRemains ? ex.ysol : ex.xsol;
  const std::int64_t other = ex.yRemains ? ex.xsol : ex.ysol;
  for (const std::int64_t v : {-first, first + 1, other, first * 2}) {
    attempts.push_back({Row::Value, 0, {N(v)}});
  }
  for (const std::string& t : {N(remaining) + ":" + N(rhs), N(rhs) + ":" + N(remaining + 1),
                               N(-rhs) + ":" + N(remaining), N(first)}) {
    attempts.push_back({Row::Division, 0, {t}});
  }
  for (int index = 0; index < 2; ++index) {
    const std::int64_t K = ex.yRemains ? o.b[index] : o.a[index];
    const std::int64_t U = ex.yRemains ? o.a[index] : o.b[index];
    const std::int64_t c = o.c[index];
    const std::int64_t term = K * first;
    const std::int64_t sum = c - term;
    for (const std::int64_t v : {term, first, -first, K, c, sum, -term + 1}) {
      attempts.push_back({Row::Transpose, index, {Signed(v)}});
    }
    for (const std::int64_t v : {c + term, -sum, -term, c, other, sum + 1, sum - 10}) {
      attempts.push_back({Row::Sum, index, {N(v)}});
    }
    for (const std::int64_t v : {-other, other + 1, first}) {
      attempts.push_back({Row::SecondValue, index, {N(v)}});
    }
    attempts.push_back({Row::SecondDivision, index, {N(U) + ":" + N(sum)}});
  }
  for (const std::string& t : {"(" + N(other) + ";" + N(first) + ")",
                               "(" + N(ex.xsol) + ";" + N(-ex.ysol) + ")", std::string("(1;1)")}) {
    attempts.push_back({Row::Couple, 0, {t}});
  }
  return attempts;
}

void CheckText(const std::string& text, const std::set<std::int64_t>& allowed,
               const std::string& what) {
  for (const std::string& fault : WrongCalculations(text, allowed)) {
    ADD_FAILURE() << what << " : " << fault << "\n" << text;
  }
  for (const std::string& fault : french::TypographyFaults(text)) {
    ADD_FAILURE() << what << " : " << fault << "\n" << text;
  }
}

// The exercises of a sweep: drawn at each level, along the careful pupil's
// way and with the other operation (the second multiplier's opposite).
std::vector<Exercise> Sweep() {
  std::vector<Exercise> exercises;
  ClockRandom random;
  random.Seed(2026);
  for (const Level level : {Level::One, Level::Two, Level::Three}) {
    for (int draw = 0; draw < 120; ++draw) {
      Exercise drawn;
      GenerateSystem(drawn, random, level);
      const Exercise careful = Apply(drawn, ChooseStrategy(drawn));
      Exercise other = careful;
      other.k2 = -other.k2;
      other.adding = !other.adding;
      exercises.push_back(careful);
      exercises.push_back(other);
    }
  }
  // Coefficients 1 and -1.
  exercises.push_back(Apply(fixtures::MakeSystem(1, 1, 5, 1, -1, 1, 3, 2),
                            ChooseStrategy(fixtures::MakeSystem(1, 1, 5, 1, -1, 1, 3, 2))));
  exercises.push_back(Apply(fixtures::MakeSystem(5, 1, 13, 1, -3, 9, 3, -2),
                            ChooseStrategy(fixtures::MakeSystem(5, 1, 13, 1, -3, 9, 3, -2))));
  return exercises;
}

TEST(Calculations, EveryDiagnosisStatesRightCalculationsInFrench) {
  int sentences = 0;
  for (const Exercise& ex : Sweep()) {
    for (const Attempt& attempt : Mistakes(ex)) {
      const Diagnosis d = Diagnose(ex, attempt.row, attempt.index, attempt.typed);
      std::string typed;
      for (const std::string& t : attempt.typed) typed += "[" + t + "]";
      CheckText(d.text, AllowedFor(ex, attempt.row, attempt.index, attempt.typed),
                std::string(RowName(attempt.row)) + " " + typed);
      ++sentences;
    }
  }
  EXPECT_GT(sentences, 30000);
}

TEST(Calculations, EveryHintStatesRightCalculationsInFrench) {
  for (const Exercise& ex : Sweep()) {
    for (int r = 0; r < kRowCount; ++r) {
      const Row row = static_cast<Row>(r);
      for (int index = 0; index < 2; ++index) {
        for (int level = 1; level <= kHintLevels; ++level) {
          CheckText(Hint(ex, row, index, level), AllowedFor(ex, row, index, {}),
                    std::string(RowName(row)) + " indice " + std::to_string(level));
        }
      }
    }
  }
}

// The calculator's remainders, recomputed: a = q × b + r with r of a's sign
// and smaller than b, as the integer division the calculator shows.
TEST(Calculations, TheCalculatorsRemaindersAndTheConversionsInFrench) {
  for (const std::int64_t a : {7, -7, 100, -100, 33, 1, -1, 12345}) {
    for (const std::int64_t b : {2, -2, 3, -3, 7, -8, 11, 40}) {
      std::int64_t q = 0;
      while ((q + 1) * std::llabs(b) <= std::llabs(a)) ++q;
      if ((a < 0) != (b < 0)) q = -q;
      const std::int64_t r = a - q * b;
      const std::optional<Diagnosis> d = CalculatorRemark(":", a, b);
      if (r == 0) {
        EXPECT_FALSE(d.has_value()) << a << " : " << b;
        continue;
      }
      ASSERT_TRUE(d.has_value()) << a << " : " << b;
      const std::string factor = b < 0 ? "(" + std::to_string(b) + ")" : std::to_string(b);
      EXPECT_EQ(d->text.rfind(french::Fr(std::to_string(a) + "~:~" + factor + "~=~" +
                                         std::to_string(q) + ", reste " + std::to_string(r) + "~:"),
                              0),
                0u)
          << d->text;
      EXPECT_TRUE(french::TypographyFaults(d->text).empty()) << d->text;
    }
  }
  for (const char* typed : {"", " ", "2,5", "3,0", "2.5", "1 2", "3 ", " 3 ", "1/2", "−3",
                            "2147483648", "-", "deux", "moins trois", "abc", "x2"}) {
    const Diagnosis d = DiagnoseConversion(typed);
    CheckText(d.text, {}, std::string("conversion [") + typed + "]");
  }
  for (const char* op : {"", "*", "+"}) {
    if (const std::optional<Diagnosis> d = CalculatorRemark(op, 7, 2)) CheckText(d->text, {}, op);
  }
}

}  // namespace
}  // namespace exercise
