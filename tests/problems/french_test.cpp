// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// French numbers written and read back, and the typography reader that the
// bank's tests rely on: it must find each fault, and pass a clean text.
#include "problems/french.h"

#include <gtest/gtest.h>

#include "problem_fixture.h"

namespace problems {
namespace {

using notebook::Rational;
using testing_support::Nb;

TEST(French, NumbersAreWrittenWithADecimalCommaAndGroupedDigits) {
  const struct {
    Rational value;
    const char* decimal;
    const char* money;
  } cases[] = {
      {Rational(12), "12", "12~€"},
      {Rational(6, 5), "1,2", "1,20~€"},
      {Rational(-1, 20), "-0,05", "-0,05~€"},
      {Rational(1240), "1240", "1240~€"},
      {Rational(12000), "12\u202f000", "12\u202f000~€"},
      {Rational(1234567, 10), "123\u202f456,7", "123\u202f456,70~€"},
      {Rational(1, 3), "1/3", "1/3~€"},
      {Rational(1, 8), "0,125", "0,125~€"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decimal(c.value), c.decimal);
    EXPECT_EQ(Money(c.value), Nb(c.money));
  }
}

TEST(French, AQuantitysNameGetsTheDeterminerASentenceNeeds) {
  const std::pair<const char*, const char*> names[] = {
      {"nombre d'élèves", "le nombre d'élèves"},
      {"Prix d'un croissant", "le prix d'un croissant"},
      {"masse du colis", "la masse du colis"},
      {"âge de Léa", "l'âge de Léa"},
      {"élèves inscrits", "les élèves inscrits"},
      {"enfants", "les enfants"},
      {"aire du champ", "l'aire du champ"},
      {"le nombre de poules", "le nombre de poules"},
      {"L'âge du père", "L'âge du père"},
      {"débit horaire", "le débit horaire"},
      {"flux", "le flux"},
      {"kilométrage", "la quantité «~kilométrage~»"},
  };
  for (const auto& [name, inSentence] : names) EXPECT_EQ(WithArticle(name), Nb(inSentence));
}

TEST(French, NumbersAreReadBackWhereverTheyStand) {
  const std::vector<FoundNumber> found =
      ReadNumbers(Nb("Il a 3\u202f200~€, 1 500 billes, 0,05 et 1.5, -7 et 09 puis 12 3456."));
  std::vector<Rational> values;
  for (const FoundNumber& number : found) values.push_back(number.value);
  const std::vector<Rational> expected = {3200, 1500, Rational(1, 20), Rational(3, 2), -7, 9,
                                          12,   3456};
  EXPECT_EQ(values, expected);
  EXPECT_EQ(found.front().begin, 5u);
}

TEST(French, TypographyFaultsAreFoundAndACleanTextPasses) {
  EXPECT_TRUE(
      TypographyFaults(Nb("Combien coûte-t-il~? Il dit~: «~Oui~». Il paie 1,20~€.")).empty());
  const char* const faulty[] = {
      "Combien coûte-t-il ?",  "Combien coûte-t-il?",  "Il dit~: « Oui~».",
      "Il dit~: «~Oui ».",     "Il paie 1,20 €.",      "Il paie 1,20€.",
      "Il paie 1.20~€.",       "Il a  deux chats.",    "La part de Anna.",
      "Il sait que il pleut.", "Il a le âge de Paul.", "Une phrase sans point",
  };
  for (const char* text : faulty) {
    EXPECT_EQ(TypographyFaults(Nb(text)).size(), 1u) << text;
  }
}

}  // namespace
}  // namespace problems
