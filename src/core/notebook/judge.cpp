// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/judge.h"

#include <utility>

namespace notebook {
namespace {

constexpr const char* kRight = "Juste.";
constexpr const char* kOver = "L'exercice est terminé\u00a0: commencez-en un autre.";
constexpr const char* kAgain = "Juste, mais vous aviez déjà écrit cette ligne.";
constexpr const char* kAlwaysTrue =
    "Juste, mais cette égalité est toujours vraie\u00a0: elle ne vous apprend rien.";
constexpr const char* kNoContradiction =
    "Vos lignes ne montrent pas d'égalité impossible\u00a0: poursuivez la résolution avant de "
    "conclure.";
constexpr const char* kNoIdentity =
    "Vos lignes ne montrent pas d'égalité toujours vraie\u00a0: poursuivez la résolution avant de "
    "conclure.";
constexpr const char* kNotAnEquation =
    "Chaque équation du système doit contenir x ou y, comme 2x + 3y = 5.";

// The text without spaces and with one spelling of each sign, so that a line
// copied again with other spacing is still recognised.
std::string Canonical(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (text.substr(i, 2) == "\u00a0") {
      ++i;
      continue;
    }
    if (c == '-') {
      out += "−";
    } else if (c == '*') {
      out += "×";
    } else if (c == '.') {
      out += ',';
    } else {
      out += c;
    }
  }
  return out;
}

// A coordinate of the conclusion as a pupil should leave it: an integer, a
// decimal, or an irreducible fraction of two integers, perhaps negated.
const Expression* NotSimplified(const Expression& written) {
  const Expression* bare = &written;
  if (bare->op == Expression::Op::Negate) bare = &bare->children.front();
  if (bare->op == Expression::Op::Number) return nullptr;
  if (bare->op == Expression::Op::Quotient) {
    const Expression& top = bare->children[0];
    const Expression& bottom = bare->children[1];
    if (top.op == Expression::Op::Number && bottom.op == Expression::Op::Number &&
        top.value.get_den() == 1 && bottom.value.get_den() == 1 && bottom.value != 1) {
      const Rational fraction = top.value / bottom.value;
      if (fraction.get_den() == bottom.value.get_num()) return nullptr;
    }
  }
  return &written;
}

bool Mentions(const Expression& side, char unknown) {
  if (side.op == (unknown == 'x' ? Expression::Op::X : Expression::Op::Y)) return true;
  for (const Expression& child : side.children) {
    if (Mentions(child, unknown)) return true;
  }
  return false;
}

// Pupils multiply a line by a whole number or divide it by one; any other
// factor is a coincidence of the numbers, not a move.
bool PlausibleMultiplier(const Rational& k) {
  constexpr long kLargest = 100;
  if (k == 0) return false;
  if (k.get_den() == 1) return abs(k.get_num()) <= kLargest;
  return abs(k.get_num()) == 1 && k.get_den() <= kLargest;
}

// Two lines combined: both multiplied by whole numbers, or one taken as it
// is (or negated) and the other multiplied or divided.
bool PlausiblePair(const Rational& lambda, const Rational& mu) {
  if (!PlausibleMultiplier(lambda) || !PlausibleMultiplier(mu)) return false;
  const auto whole = [](const Rational& k) { return k.get_den() == 1; };
  return (whole(lambda) && whole(mu)) || abs(lambda) == 1 || abs(mu) == 1;
}

bool HasUnknown(const Linear& line) {
  return line.a != 0 || line.b != 0;
}

bool Allows(Method asked, Method shown) {
  return asked == Method::Libre || shown == Method::Libre || asked == shown;
}

}  // namespace

const char* MethodName(Method method) {
  switch (method) {
    case Method::Substitution:
      return "substitution";
    case Method::Combinaison:
      return "combinaison";
    case Method::Comparaison:
      return "comparaison";
    case Method::Libre:
      break;
  }
  return "méthode libre";
}

std::string TrimmedLine(std::string_view line) {
  const auto space = [](std::string_view text, bool front) {
    const std::string_view nbsp = "\u00a0";
    if (text.empty()) return std::size_t{0};
    const char c = front ? text.front() : text.back();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return std::size_t{1};
    if (text.size() >= 2 && (front ? text.substr(0, 2) : text.substr(text.size() - 2)) == nbsp) {
      return std::size_t{2};
    }
    return std::size_t{0};
  };
  for (std::size_t n; (n = space(line, true)) != 0;) line.remove_prefix(n);
  for (std::size_t n; (n = space(line, false)) != 0;) line.remove_suffix(n);
  return std::string(line);
}

Page::Page(Written first, Written second) : first_(std::move(first)), second_(std::move(second)) {
  solution_ = Solve(first_.read.linear, second_.read.linear);
}

std::optional<Page> Page::FromText(std::string_view first, std::string_view second,
                                   std::string* refusal) {
  Written given[2] = {{TrimmedLine(first), {}}, {TrimmedLine(second), {}}};
  const char* names[] = {"Première équation\u00a0: ", "Seconde équation\u00a0: "};
  for (int i = 0; i < 2; ++i) {
    given[i].read = ReadLine(given[i].text);
    const ReadResult& read = given[i].read;
    std::string reason;
    if (!read.ok()) {
      reason = read.refusal;
    } else if ((read.kind != LineKind::Equation && read.kind != LineKind::Value) ||
               (read.linear.a == 0 && read.linear.b == 0)) {
      reason = kNotAnEquation;
    }
    if (!reason.empty()) {
      if (refusal) *refusal = names[i] + AfterColon(reason);
      return std::nullopt;
    }
  }
  if (refusal) refusal->clear();
  return Page(std::move(given[0]), std::move(given[1]));
}

std::vector<const Written*> Page::WrittenLines() const {
  std::vector<const Written*> all = {&first_, &second_};
  for (const Written& line : lines_) all.push_back(&line);
  return all;
}

// With no solution, every line parallel to the system is some combination of
// its two contradictory equations, so following from the system proves
// nothing: a line must come from one line of the page by the usual moves
// (which keep it a nonzero multiple of that line), and an impossible 0 = k
// from two lines combined with multipliers a pupil would use.
bool Page::ComesFromPage(const Linear& line) const {
  const std::vector<const Written*> page = WrittenLines();
  if (HasUnknown(line)) {
    for (const Written* earlier : page) {
      if (Equivalent(line, earlier->read.linear)) return true;
    }
    return false;
  }
  if (line.c == 0) return true;
  for (const Written* earlier : page) {
    const Linear& e = earlier->read.linear;
    // The impossible equality rewritten: its sides exchanged or moved.
    if (!HasUnknown(e) && e.c != 0 && (line.c == e.c || line.c == -e.c)) return true;
  }
  for (const Written* p : page) {
    for (const Written* q : page) {
      const Linear& pl = p->read.linear;
      const Linear& ql = q->read.linear;
      if (!HasUnknown(pl) || !HasUnknown(ql)) continue;
      // λP + μQ loses both unknowns for (λ, μ) = t (qa, −pa) on the x
      // coefficients (or on y when x is absent); t is fixed by the number k.
      const bool onX = pl.a != 0;
      const Rational lambda0 = onX ? ql.a : ql.b;
      const Rational mu0 = onX ? -pl.a : -pl.b;
      if (lambda0 * pl.b + mu0 * ql.b != 0 || lambda0 * pl.a + mu0 * ql.a != 0) continue;
      const Rational k0 = lambda0 * pl.c + mu0 * ql.c;
      if (k0 == 0) continue;
      const Rational t = line.c / k0;
      if (PlausiblePair(Rational(t * lambda0), Rational(t * mu0))) return true;
    }
  }
  return false;
}

// What to say of a line that has no place on a page with no solution when no
// known slip explains it: in the pupil's numbers, never the answer.
std::string Page::NotFromPage(const ReadResult& read, const std::string& text) const {
  const Linear& l = read.linear;
  if (!HasUnknown(l)) {
    return "Les inconnues s'éliminent bien, mais le nombre " + WriteNumber(Rational(abs(l.c))) +
           " ne vient pas des seconds membres de vos lignes : vérifiez le calcul du second "
           "membre.";
  }
  for (const Written* earlier : WrittenLines()) {
    const Linear& e = earlier->read.linear;
    if (!HasUnknown(e) || l.a * e.b != l.b * e.a) continue;
    const Rational k = e.a != 0 ? l.a / e.a : l.b / e.b;
    const std::string times = k == 1 ? "" : " multipliés par " + WriteNumber(k);
    return "Dans " + Quote(text) + ", les termes en x et en y sont ceux de " +
           Quote(earlier->text) + times +
           ", mais pas le second membre : vérifiez le calcul du second membre.";
  }
  return "";
}

Context Page::context() const {
  Context context;
  context.first = &first_;
  context.second = &second_;
  for (const Written& line : lines_) context.lines.push_back(&line);
  context.solution = solution_;
  return context;
}

std::string Page::RemarkOnRight(const ReadResult& read, const std::string& text) const {
  const std::string canonical = Canonical(text);
  for (const Written* earlier : {&first_, &second_}) {
    if (Canonical(earlier->text) == canonical) return kAgain;
  }
  for (const Written& earlier : lines_) {
    if (Canonical(earlier.text) == canonical) return kAgain;
  }
  const Linear& l = read.linear;
  if (read.kind == LineKind::Equation && l.a == 0 && l.b == 0 && l.c == 0 &&
      solution_.kind != SolutionKind::Infinite) {
    char unknown = 0;
    // Only a line holding a replaced expression in brackets, and no longer
    // the unknown replaced, is said to be that substitution.
    const bool bracket = HasBracket(read);
    for (auto it = lines_.rbegin(); it != lines_.rend() && bracket; ++it) {
      if (IsIsolatedForm(it->read, &unknown) && !Mentions(read.left, unknown) &&
          !Mentions(read.right, unknown)) {
        return std::string("Juste, mais vous avez remplacé ") + unknown +
               " dans l'équation d'où vous l'aviez tiré\u00a0: remplacez-le dans l'autre.";
      }
    }
    return kAlwaysTrue;
  }
  // Which method the line shows, when it shows one.
  Method shown = Method::Libre;
  char unknown = 0;
  const bool multiple = Equivalent(l, first_.read.linear) || Equivalent(l, second_.read.linear);
  bool pageIsolates =
      IsIsolatedForm(first_.read, &unknown) || IsIsolatedForm(second_.read, &unknown);
  for (const Written& earlier : lines_)
    pageIsolates = pageIsolates || IsIsolatedForm(earlier.read, &unknown);
  if (IsIsolatedForm(read, &unknown)) {
    shown = method_ == Method::Comparaison ? Method::Comparaison : Method::Substitution;
  } else if (multiple && l != first_.read.linear && l != second_.read.linear &&
             read.kind == LineKind::Equation && l.a != 0 && l.b != 0) {
    shown = Method::Combinaison;
  } else if (!multiple && read.kind == LineKind::Equation && (l.a == 0) != (l.b == 0) &&
             !pageIsolates) {
    // An unknown gone with no isolated form to replace: a combination. With
    // one, the reduced line cannot tell which method made it: no remark.
    shown = Method::Combinaison;
  }
  if (!Allows(method_, shown)) {
    return std::string("Juste, mais la méthode demandée est la ") + MethodName(method_) + ".";
  }
  return kRight;
}

Verdict Page::Judge(std::string_view line) const {
  Verdict verdict;
  const std::string text = TrimmedLine(line);
  if (finished_) {
    verdict.message = kOver;
    verdict.kind_id = "termine";
    return verdict;
  }
  verdict.read = ReadLine(text);
  const ReadResult& read = verdict.read;
  const auto wrong = [&verdict](std::string kind, std::string message) {
    verdict.kind = VerdictKind::Wrong;
    verdict.kind_id = std::move(kind);
    verdict.message = std::move(message);
    return verdict;
  };
  const auto finished = [&verdict]() {
    verdict.kind = VerdictKind::Finished;
    verdict.kind_id = "conclusion";
    verdict.message = kRight;
    return verdict;
  };
  switch (read.kind) {
    case LineKind::Refused:
      verdict.kind_id = "lecture";
      verdict.message = read.refusal;
      return verdict;
    case LineKind::Couple: {
      if (solution_.kind != SolutionKind::One || read.x != solution_.x || read.y != solution_.y) {
        const Diagnosis diagnosis = Diagnose(read, context());
        return wrong(diagnosis.kind, diagnosis.message);
      }
      for (const Expression* written : {&read.xWritten, &read.yWritten}) {
        if (const Expression* plain = NotSimplified(*written)) {
          return wrong("fraction-irreductible", "Juste, mais écrivez " +
                                                    Quote(WriteExpression(*plain)) +
                                                    " sous forme irréductible.");
        }
      }
      return finished();
    }
    case LineKind::NoSolution:
      if (solution_.kind != SolutionKind::None) return wrong("conclusion-fausse", kNoContradiction);
      return finished();
    case LineKind::Infinite:
      if (solution_.kind != SolutionKind::Infinite) return wrong("conclusion-fausse", kNoIdentity);
      if (read.hasSet && !Equivalent(read.linear, first_.read.linear)) {
        return wrong("ensemble-faux",
                     "Cet ensemble ne décrit pas les solutions\u00a0: ses couples "
                     "doivent vérifier " +
                         Quote(first_.text) + ".");
      }
      return finished();
    case LineKind::Equation:
    case LineKind::Value:
    case LineKind::Arithmetic:
      break;
  }
  const Linear& l = read.linear;
  const bool trueComputation = read.kind == LineKind::Arithmetic && l.c == 0;
  const bool follows = solution_.kind == SolutionKind::None
                           ? ComesFromPage(l)
                           : FollowsFrom(l, first_.read.linear, second_.read.linear);
  if (!trueComputation && !follows) {
    Diagnosis diagnosis = Diagnose(read, context());
    // "0 = 3" is meant as an impossible equality, not as a computation.
    const auto zero = [](const Expression& side) {
      return side.op == Expression::Op::Number && side.value == 0;
    };
    const bool contradiction = zero(read.left) || zero(read.right);
    if (solution_.kind == SolutionKind::None &&
        (diagnosis.kind == "inconnue" || (diagnosis.kind == "calcul" && contradiction))) {
      const std::string unfounded = NotFromPage(read, text);
      if (!unfounded.empty()) diagnosis = Diagnosis{"second-membre", unfounded};
    }
    return wrong(diagnosis.kind, diagnosis.message);
  }
  verdict.kind = VerdictKind::Right;
  verdict.message = RemarkOnRight(read, text);
  verdict.kind_id = verdict.message == kRight                              ? "juste"
                    : verdict.message.find("méthode") != std::string::npos ? "autre-methode"
                                                                           : "rien-de-neuf";
  return verdict;
}

Verdict Page::Submit(std::string_view line) {
  Verdict verdict = Judge(line);
  if (verdict.accepted()) {
    lines_.push_back(Written{TrimmedLine(line), verdict.read});
    finished_ = verdict.kind == VerdictKind::Finished;
  }
  return verdict;
}

}  // namespace notebook
