// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/reading.h"

#include "notebook/generator.h"

#include <string>
#include <utility>
#include <vector>

namespace notebook {
namespace {

constexpr const char* kReadFirst =
    "Lisez d'abord le point où les deux droites se coupent, et écrivez-le comme (…\u00a0; …).";
constexpr const char* kMissed =
    "Ce point n'est pas sur les deux droites\u00a0: lisez l'abscisse, puis l'ordonnée du point où "
    "elles se coupent.";
constexpr const char* kNumbersOnly =
    "Vérifiez par un calcul avec des nombres seuls, en remplaçant x et y par les coordonnées lues.";

std::string Couple(const Solution& s) {
  return "(" + WriteNumber(s.x) + "\u00a0; " + WriteNumber(s.y) + ")";
}

using Point = std::pair<Rational, Rational>;

// Two points of the line other than `avoid`: grid crossings (−6 to 6) when
// it has two, the first found from the left so that the same plot is always
// told alike; else its points at the abscissas −5 and 5 (the ordinates for
// an upright line), which may be fractions.
std::vector<Point> TwoPoints(const Linear& line, const Solution& avoid) {
  std::vector<Point> points;
  const auto Keep = [&](const Rational& x, const Rational& y) {
    if (points.size() < 2 && !(avoid.x == x && avoid.y == y)) points.emplace_back(x, y);
  };
  for (int x = -6; x <= 6; ++x) {
    for (int y = -6; y <= 6; ++y) {
      if (line.a * x + line.b * y == line.c) Keep(x, y);
    }
  }
  if (points.size() == 2) return points;
  points.clear();
  for (const int at : {-5, 5, -4, 4}) {
    if (line.b != 0) {
      Keep(at, (line.c - line.a * at) / line.b);
    } else {
      Keep(line.c / line.a, at);
    }
  }
  return points;
}

std::string PointText(const Point& point) {
  return "(" + WriteNumber(point.first) + "\u00a0; " + WriteNumber(point.second) + ")";
}

}  // namespace

std::string Reading::LinesByPoints() const {
  const Solution& s = page_.solution();
  std::string said;
  const char* names[] = {"La première droite", "la seconde"};
  const Written* lines[] = {&page_.first(), &page_.second()};
  for (int i = 0; i < 2; ++i) {
    const std::vector<Point> points = TwoPoints(lines[i]->read.linear, s);
    if (i == 1) said += "\u00a0; ";
    said += names[i];
    said += " passe par les points " + PointText(points[0]) + " et " + PointText(points[1]);
  }
  return said + ".";
}

Reading::Reading(Page page) : page_(std::move(page)) {}

Reading Reading::Draw(std::mt19937& random) {
  for (;;) {
    const DrawnSystem drawn = DrawSystemOfKind(DrawnKind::IntegerSolution, random);
    const Solution s = Solve(drawn.firstLine, drawn.secondLine);
    if (abs(s.x) > 5 || abs(s.y) > 5) continue;
    std::optional<Page> page = Page::FromText(drawn.first, drawn.second, nullptr);
    if (page) return Reading(std::move(*page));
  }
}

std::string Reading::Prompt() const {
  if (finished()) return "Le couple lu vérifie les deux équations.";
  if (!coupleRead_) return "Lisez sur le graphique le point où les deux droites se coupent.";
  return "Vérifiez le couple " + Couple(page_.solution()) + " par le calcul dans chaque équation.";
}

std::string Reading::Hint(int level) const {
  if (finished()) return Prompt();
  const Solution& s = page_.solution();
  if (coupleRead_) {
    if (level <= 1) return Prompt();
    const Written& left = checked_[0] ? page_.second() : page_.first();
    return "Dans " + Quote(left.text) + ", remplacez x par " + WriteNumber(s.x) + " et y par " +
           WriteNumber(s.y) +
           " : écrivez le calcul du premier membre, puis « = » "
           "et son résultat.";
  }
  if (level <= 1) {
    return "Un point se lit par ses deux coordonnées : d'abord l'abscisse, sur l'axe "
           "horizontal, puis l'ordonnée, sur l'axe vertical ; écrivez-les comme (… ; "
           "…).";
  }
  if (level == 2) {
    // Where the crossing lies on this plot, in words: the side of each axis
    // tells the signs, not the numbers.
    const std::string across = s.x == 0  ? "sur l'axe vertical"
                               : s.x > 0 ? "à droite de l'axe vertical"
                                         : "à gauche de l'axe vertical";
    const std::string up = s.y == 0  ? "sur l'axe horizontal"
                           : s.y > 0 ? "au-dessus de l'axe horizontal"
                                     : "au-dessous de l'axe horizontal";
    return "Ici, les droites se coupent " + across + " et " + up +
           ". Depuis ce point, suivez la ligne verticale de la grille jusqu'à l'axe horizontal, "
           "puis la ligne horizontale jusqu'à l'axe vertical.";
  }
  return "Pour vous assurer du couple lu, remplacez x et y par ses coordonnées dans chaque "
         "équation : s'il est juste, les deux calculs tombent juste.";
}

Verdict Reading::Submit(std::string_view line) {
  Verdict verdict;
  const std::string text = TrimmedLine(line);
  verdict.read = ReadLine(text);
  const ReadResult& read = verdict.read;
  const auto wrong = [&verdict](const char* kind, std::string message) {
    verdict.kind = VerdictKind::Wrong;
    verdict.kind_id = kind;
    verdict.message = std::move(message);
    return verdict;
  };
  if (finished()) {
    verdict.kind_id = "termine";
    verdict.message = "L'exercice est terminé\u00a0: commencez-en un autre.";
    return verdict;
  }
  if (!read.ok()) {
    verdict.kind_id = "lecture";
    verdict.message = read.refusal;
    return verdict;
  }
  const Solution& s = page_.solution();
  if (!coupleRead_) {
    if (read.kind != LineKind::Couple) return wrong("lecture-graphique", kReadFirst);
    if (read.x != s.x || read.y != s.y) return wrong("lecture-graphique", kMissed);
    coupleRead_ = true;
    lines_.push_back(text);
    verdict.kind = VerdictKind::Right;
    verdict.kind_id = "juste";
    verdict.message = "Juste. Vérifiez-le par le calcul\u00a0: remplacez x par " +
                      WriteNumber(s.x) + " et y par " + WriteNumber(s.y) + " dans chaque équation.";
    return verdict;
  }
  if (read.kind != LineKind::Arithmetic) return wrong("verification", kNumbersOnly);
  if (read.linear.c != 0) {
    // A false computation: the page says what is false in it.
    const Verdict judged = page_.Judge(text);
    return wrong("calcul", judged.message);
  }
  // A true computation checks the equation whose second member it reaches,
  // from a side that is a computation rather than a number alone.
  const Written* given[] = {&page_.first(), &page_.second()};
  for (int i = 0; i < 2; ++i) {
    if (checked_[i]) continue;
    const Rational& c = given[i]->read.linear.c;
    const bool leftComputed = read.left.op != Expression::Op::Number;
    const bool rightComputed = read.right.op != Expression::Op::Number;
    if ((leftComputed && read.rightForm.constant == c) ||
        (rightComputed && read.leftForm.constant == c)) {
      checked_[i] = true;
      lines_.push_back(text);
      verdict.kind = finished() ? VerdictKind::Finished : VerdictKind::Right;
      verdict.kind_id = finished() ? "conclusion" : "juste";
      verdict.message = "Juste\u00a0: le point vérifie " + Quote(given[i]->text) + ".";
      return verdict;
    }
  }
  return wrong(
      "verification",
      "Ce calcul est juste, mais il ne vérifie aucune équation qui reste\u00a0: remplacez x "
      "et y dans l'une d'elles.");
}

}  // namespace notebook
