// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "notebook/reader.h"

#include <gtest/gtest.h>

#include <string>

namespace notebook {
namespace {

struct Reduced {
  const char* line;
  LineKind kind;
  Rational a, b, c;
};

void PrintTo(const Reduced& reduced, std::ostream* out) {
  *out << reduced.line;
}

class ReaderReduces : public testing::TestWithParam<Reduced> {};

TEST_P(ReaderReduces, EveryWrittenFormToItsExactEquation) {
  const Reduced& expected = GetParam();
  const ReadResult result = ReadLine(expected.line);
  ASSERT_EQ(result.kind, expected.kind) << result.refusal;
  EXPECT_EQ(result.linear, (Linear{expected.a, expected.b, expected.c}))
      << WriteLinear(result.linear);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderReduces,
    testing::Values(Reduced{"3x + 5y = -9", LineKind::Equation, 3, 5, -9},
                    Reduced{"2x = 3y + 1", LineKind::Equation, 2, -3, 1},
                    Reduced{"3(x − 1) + y = 4", LineKind::Equation, 3, 1, 7},
                    Reduced{"x/2 + y = 3", LineKind::Equation, Rational(1, 2), 1, 3},
                    Reduced{"0,5x − y = 1", LineKind::Equation, Rational(1, 2), -1, 1},
                    Reduced{"0.25x = 1", LineKind::Equation, Rational(1, 4), 0, 1},
                    Reduced{"y = 2x − 3", LineKind::Equation, -2, 1, -3},
                    Reduced{"−(2y+1) = x", LineKind::Equation, -1, -2, 1},
                    Reduced{"-3(13 - 5x) = -39 + 15x", LineKind::Equation, 0, 0, 0},
                    Reduced{"2 × x : 3 = 4", LineKind::Equation, Rational(2, 3), 0, 4},
                    Reduced{"1/2x + 2*y = 0", LineKind::Equation, Rational(1, 2), 2, 0},
                    Reduced{"x/(1/3) = 2", LineKind::Equation, 3, 0, 2},
                    Reduced{"  donc   X=  7 / 3 ", LineKind::Value, 1, 0, Rational(7, 3)},
                    Reduced{"−2 = y", LineKind::Value, 0, -1, 2},
                    Reduced{"⇔ 6x − 10y = 14", LineKind::Equation, 6, -10, 14},
                    Reduced{"[2(x + 1) − 3] × 2 = y", LineKind::Equation, 4, -1, 2},
                    Reduced{"2 × (−3) − 4 × 5 = −26", LineKind::Arithmetic, 0, 0, 0},
                    Reduced{"0 = −4", LineKind::Arithmetic, 0, 0, -4},
                    Reduced{"x − x = 0", LineKind::Equation, 0, 0, 0}));

TEST(Reader, ReadsConclusionsInTheirUsualSpellings) {
  for (const char* line :
       {"S = {(2 ; −1)}", "(2;-1)", "le couple (2 ; −1)", "S={(2 ; -1)}.",
        "Le système a pour solution le couple (2 ; −1)", "x = 2 et y = −1", "y = -1 et x = 2",
        "x = 2 ; y = −1", "(x ; y) = (2 ; −1)",
        "Le système admet pour unique solution le couple (2 ; −1).", "S = { ( 4/2 ; −1 ) }"}) {
    const ReadResult result = ReadLine(line);
    ASSERT_EQ(result.kind, LineKind::Couple) << line << " : " << result.refusal;
    EXPECT_EQ(result.x, 2) << line;
    EXPECT_EQ(result.y, -1) << line;
  }
  const ReadResult fraction = ReadLine("S = {(17/21 ; −16/7)}");
  ASSERT_EQ(fraction.kind, LineKind::Couple);
  EXPECT_EQ(fraction.x, Rational(17, 21));
  EXPECT_EQ(fraction.xWritten.op, Expression::Op::Quotient);

  for (const char* line : {"pas de solution", "Le système n'a pas de solution.", "S = ∅", "S = {}",
                           "aucune solution", "Il n’y a aucun couple solution"}) {
    EXPECT_EQ(ReadLine(line).kind, LineKind::NoSolution) << line;
  }
  for (const char* line : {"une infinité de solutions", "Il y a une infinite de solutions."}) {
    const ReadResult result = ReadLine(line);
    EXPECT_EQ(result.kind, LineKind::Infinite) << line;
    EXPECT_FALSE(result.hasSet);
  }
  const ReadResult set = ReadLine("une infinité de solutions : S = {(x ; 2x − 3)}");
  ASSERT_EQ(set.kind, LineKind::Infinite) << set.refusal;
  EXPECT_TRUE(set.hasSet);
  EXPECT_EQ(set.linear, (Linear{-2, 1, -3}));
  const ReadResult byY = ReadLine("Une infinité de solutions, S = {(3 − y/2 ; y)}");
  ASSERT_EQ(byY.kind, LineKind::Infinite) << byY.refusal;
  EXPECT_EQ(byY.linear, (Linear{1, Rational(1, 2), 3}));
  // The set alone says that there are infinitely many, brackets inside or not.
  for (const char* line : {"S = {(x ; (x-1)/2)}", "S={(x;0,5x-0,5)}", "S = {((2y + 1) ; y)}"}) {
    const ReadResult alone = ReadLine(line);
    ASSERT_EQ(alone.kind, LineKind::Infinite) << line << " : " << alone.refusal;
    EXPECT_TRUE(alone.hasSet) << line;
    EXPECT_TRUE(Equivalent(alone.linear, Linear{1, -2, 1})) << line;
  }
}

struct Refusal {
  const char* line;
  const char* reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.line;
}

class ReaderRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ReaderRefuses, WithTheReasonThatHelps) {
  const ReadResult result = ReadLine(GetParam().line);
  EXPECT_EQ(result.kind, LineKind::Refused);
  EXPECT_EQ(result.refusal, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderRefuses,
    testing::Values(
        Refusal{"   ", "Écrivez une ligne avant de la valider."},
        Refusal{"2xy = 4",
                "Un produit d'inconnues (x × y) n'est pas du premier degré\u00a0: les équations du "
                "chapitre n'en ont pas."},
        Refusal{"x(x + 1) = 2",
                "Un carré (x²) n'est pas du premier degré\u00a0: les équations du chapitre n'en "
                "ont pas."},
        Refusal{"x² = 4",
                "Un carré (x²) n'est pas du premier degré\u00a0: les équations du chapitre n'en "
                "ont pas."},
        Refusal{"2/x = 1",
                "On ne divise pas par une inconnue dans ce chapitre\u00a0: écrivez la ligne sans "
                "inconnue au dénominateur."},
        Refusal{"x = 3/(2 − 2)", "On ne peut pas diviser par zéro."},
        Refusal{"je ne sais pas",
                "Cette ligne contient du texte («\u00a0je\u00a0»)\u00a0: écrivez une équation, une "
                "valeur ou la conclusion."},
        Refusal{"3(x − 1 = 4", "Une parenthèse ouverte n'est pas fermée."},
        Refusal{"3x − 1) = 4", "Une parenthèse est fermée sans avoir été ouverte."},
        Refusal{"3x + 2y", "Il manque le signe «\u00a0=\u00a0»\u00a0: une ligne est une égalité."},
        Refusal{"x = 2 = y", "Écrivez une seule égalité par ligne."},
        Refusal{"= 4", "Il manque un membre de l'égalité, avant ou après «\u00a0=\u00a0»."},
        Refusal{"3x + = 4", "Il manque un nombre ou une inconnue après «\u00a0+\u00a0»."},
        Refusal{"3x + ", "Il manque le signe «\u00a0=\u00a0»\u00a0: une ligne est une égalité."},
        Refusal{"2x − −3 = 1",
                "Deux signes se suivent\u00a0: mettez le nombre négatif entre parenthèses, comme 2 "
                "− (−3)."},
        Refusal{"2 3x = 1", "Il manque un signe entre «\u00a02\u00a0» et «\u00a03\u00a0»."},
        Refusal{"3x = 4 %",
                "Le signe «\u00a0%\u00a0» n'est pas lu\u00a0: écrivez avec les nombres, x, y, les "
                "signes + − × / = et les parenthèses."},
        Refusal{"2^2 x = 1",
                "Les puissances ne sont pas lues\u00a0: écrivez le produit, par exemple 3 × 3."},
        Refusal{"x^2 + y = 3",
                "Une puissance d'inconnue (x^2) n'est pas du premier degré\u00a0: les équations "
                "du chapitre n'en ont pas."},
        Refusal{"2(x + 1)^2 = y",
                "Une puissance d'inconnue (x^2) n'est pas du premier degré\u00a0: les équations "
                "du chapitre n'en ont pas."},
        Refusal{"(2, −1)",
                "Séparez les deux nombres du couple par un point-virgule, comme (…\u00a0; …)."},
        Refusal{"S = {(2 ; x)}",
                "Une conclusion donne des nombres\u00a0: écrivez le couple, comme S = {(…\u00a0; "
                "…)}."},
        Refusal{"une infinité de solutions S = {(x ; x y)}",
                "Un produit d'inconnues (x × y) n'est pas du premier degré\u00a0: les équations du "
                "chapitre n'en ont pas."},
        Refusal{"x = 123456789012345678901234567890123456789012345",
                "Ce nombre est trop long\u00a0: vérifiez-le."}));

TEST(Reader, BoundsLengthAndDepthWithAFrenchReason) {
  const std::string longLine = std::string(5000, '1') + "x = 2";
  EXPECT_EQ(ReadLine(longLine).refusal,
            "Cette ligne est trop longue\u00a0: écrivez une étape par ligne.");
  const std::string deep = std::string(40, '(') + "x" + std::string(40, ')') + " = 1";
  EXPECT_EQ(ReadLine(deep).refusal,
            "Trop de parenthèses les unes dans les autres\u00a0: simplifiez la ligne.");
  const std::string fine = std::string(20, '(') + "x" + std::string(20, ')') + " = 1";
  EXPECT_EQ(ReadLine(fine).kind, LineKind::Value);
  // Malformed UTF-8 is refused as an unknown sign, not read past its end.
  EXPECT_EQ(ReadLine("x = \xE2\x88").kind, LineKind::Refused);
}

TEST(Reader, ReadEquationRefusesConclusionsAndKeepsTheReason) {
  std::string refusal;
  EXPECT_EQ(ReadEquation("3x − 2y = 7", &refusal), (Linear{3, -2, 7}));
  EXPECT_TRUE(refusal.empty());
  EXPECT_FALSE(ReadEquation("(2 ; 1)", &refusal).has_value());
  EXPECT_EQ(refusal, "Cette ligne n'est pas une équation\u00a0: écrivez une équation en x et y.");
  EXPECT_FALSE(ReadEquation("x² = 1", nullptr).has_value());
}

TEST(Reader, WritesLinesBackSoThatTheyReadTheSame) {
  for (const Linear& line : {Linear{3, -2, 7}, Linear{-1, 0, Rational(-7, 3)},
                             Linear{Rational(1, 2), Rational(-5, 3), 0}, Linear{0, 0, -4}}) {
    const std::string written = WriteLinear(line);
    const std::optional<Linear> back = ReadEquation(written, nullptr);
    ASSERT_TRUE(back.has_value()) << written;
    EXPECT_EQ(*back, line) << written;
  }
  EXPECT_EQ(WriteLinear(Linear{3, -1, -7}), "3x − y = −7");
  const ReadResult bracket = ReadLine("−3(13 − 5x) = −39 − 15x");
  EXPECT_EQ(WriteExpression(bracket.left), "−3(13 − 5x)");
  EXPECT_EQ(WriteExpression(bracket.right), "−39 − 15x");
}

}  // namespace
}  // namespace notebook
