// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/reading.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace notebook {
namespace {

Reading On(const char* first, const char* second) {
  return Reading(*Page::FromText(first, second, nullptr));
}

TEST(Reading, TheCoupleReadThenCheckedInEachEquation) {
  Reading reading = On("2x + y = 5", "3x − 2y = 4");
  const struct {
    const char* line;
    VerdictKind kind;
    const char* message;
  } steps[] = {
      {"3x − 2y = 4", VerdictKind::Wrong,
       "Lisez d'abord le point où les deux droites se coupent, et écrivez-le comme (…\u00a0; …)."},
      {"(1 ; 2)", VerdictKind::Wrong,
       "Ce point n'est pas sur les deux droites\u00a0: lisez l'abscisse, puis l'ordonnée du point "
       "où elles se coupent."},
      {"(2 ; 1)", VerdictKind::Right,
       "Juste. Vérifiez-le par le calcul\u00a0: remplacez x par 2 et y par 1 dans chaque "
       "équation."},
      {"x = 2", VerdictKind::Wrong,
       "Vérifiez par un calcul avec des nombres seuls, en remplaçant x et y par les coordonnées "
       "lues."},
      {"2 × 2 + 1 = 6", VerdictKind::Wrong,
       "Ce calcul est faux\u00a0: «\u00a02 × 2 + 1\u00a0» ne fait pas 6. Refaites-le pas à pas."},
      {"2 × 2 + 1 = 5", VerdictKind::Right,
       "Juste\u00a0: le point vérifie «\u00a02x + y = 5\u00a0»."},
      {"2 + 3 = 5", VerdictKind::Wrong,
       "Ce calcul est juste, mais il ne vérifie aucune équation qui reste\u00a0: remplacez x et y "
       "dans l'une d'elles."},
      {"3 × 2 − 2 × 1 = 4", VerdictKind::Finished,
       "Juste\u00a0: le point vérifie «\u00a03x − 2y = 4\u00a0»."},
  };
  for (const auto& step : steps) {
    const Verdict verdict = reading.Submit(step.line);
    EXPECT_EQ(verdict.kind, step.kind) << step.line;
    EXPECT_EQ(verdict.message, step.message) << step.line;
  }
  EXPECT_TRUE(reading.finished());
  EXPECT_EQ(reading.lines().size(), 3u);
}

// Three different helps before the couple is read, none giving it; then
// the computation that checks it.
TEST(Reading, HintsAreGradedAndNeverGiveTheCouple) {
  Reading reading = On("2x + y = 5", "3x − 2y = 4");
  const std::vector<std::string> hints = {reading.Hint(1), reading.Hint(2), reading.Hint(3)};
  EXPECT_EQ(hints[0],
            "Un point se lit par ses deux coordonnées\u00a0: d'abord l'abscisse, sur l'axe "
            "horizontal, puis l'ordonnée, sur l'axe vertical\u00a0; écrivez-les comme (…\u00a0; "
            "…).");
  EXPECT_EQ(hints[1],
            "Ici, les droites se coupent à droite de l'axe vertical et au-dessus de l'axe "
            "horizontal. Depuis ce point, suivez la ligne verticale de la grille jusqu'à l'axe "
            "horizontal, puis la ligne horizontale jusqu'à l'axe vertical.");
  EXPECT_EQ(hints[2],
            "Pour vous assurer du couple lu, remplacez x et y par ses coordonnées dans chaque "
            "équation\u00a0: s'il est juste, les deux calculs tombent juste.");
  for (const std::string& hint : hints) EXPECT_EQ(hint.find('2'), std::string::npos) << hint;
  EXPECT_EQ(
      On("x + y = −3", "x − y = −3")
          .Hint(2)
          .rfind("Ici, les droites se coupent à gauche de l'axe vertical et sur l'axe horizontal.",
                 0),
      0u);

  ASSERT_TRUE(reading.Submit("(2 ; 1)").accepted());
  EXPECT_EQ(reading.Hint(1), "Vérifiez le couple (2\u00a0; 1) par le calcul dans chaque équation.");
  ASSERT_TRUE(reading.Submit("2 × 2 + 1 = 5").accepted());
  EXPECT_EQ(reading.Hint(2),
            "Dans «\u00a03x − 2y = 4\u00a0», remplacez x par 2 et y par 1\u00a0: écrivez le "
            "calcul du premier membre, puis «\u00a0=\u00a0» et son résultat.");
}

// Heard, the plot tells each line by two of its grid points, and never the
// point where they meet: that is still the pupil's to find.
TEST(Reading, LinesAreToldByPointsOtherThanTheirMeeting) {
  EXPECT_EQ(On("2x + y = 5", "3x − 2y = 4").LinesByPoints(),
            "La première droite passe par les points (0\u00a0; 5) et (1\u00a0; 3)\u00a0; la "
            "seconde passe par les points (−2\u00a0; −5) et (0\u00a0; −2).");
  // A line with fewer than two crossings of the grid is told at x = −5 and 5.
  EXPECT_EQ(On("7x + 5y = 2", "x = 1").LinesByPoints(),
            "La première droite passe par les points (−5\u00a0; 37/5) et (5\u00a0; −33/5)\u00a0; "
            "la seconde passe par les points (1\u00a0; −6) et (1\u00a0; −5).");
  std::mt19937 random(11);
  for (int n = 0; n < 300; ++n) {
    const Reading reading = Reading::Draw(random);
    const Solution& s = reading.page().solution();
    const std::string said = reading.LinesByPoints();
    const std::string couple = "(" + WriteNumber(s.x) + "\u00a0; " + WriteNumber(s.y) + ")";
    EXPECT_EQ(said.find(couple), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '('), 4) << said;
  }
}

TEST(Reading, DrawnSystemsCrossOnTheGrid) {
  std::mt19937 random(5);
  for (int n = 0; n < 200; ++n) {
    const Reading reading = Reading::Draw(random);
    const Solution& s = reading.page().solution();
    ASSERT_EQ(s.kind, SolutionKind::One);
    EXPECT_EQ(s.x.get_den(), 1);
    EXPECT_EQ(s.y.get_den(), 1);
    EXPECT_LE(abs(s.x), 5);
    EXPECT_LE(abs(s.y), 5);
  }
}

}  // namespace
}  // namespace notebook
