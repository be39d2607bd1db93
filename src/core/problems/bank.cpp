// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Each template draws its answer first and computes the numbers the
// statement prints from it; a draw that would make the system degenerate
// (two purchases in the same proportions) is drawn again.
#include "problems/bank.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "problems/french.h"

namespace problems {

using notebook::SolutionKind;

int Random::Between(int low, int high) {
  const auto span = static_cast<std::uint64_t>(high - low + 1);
  return low + static_cast<int>(Next() % span);
}

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

namespace {

Rational R(long numerator, long denominator = 1) {
  Rational value(numerator, denominator);
  value.canonicalize();
  return value;
}

/// An amount drawn in steps of `step` cents.
Rational Cents(Random& random, int low, int high, int step) {
  return R(random.Between(low / step, high / step) * step, 100);
}

// The statement's numbers, as the statement prints them.
std::string N(const Rational& value) {
  return Decimal(value);
}
std::string E(const Rational& value) {
  return Money(value);
}
std::string W(const Rational& value, const char* unit) {
  return Decimal(value) + kNbsp + unit;
}
std::string Years(int years) {
  return W(years, years > 1 ? "ans" : "an");
}
std::string Pc(int percent) {
  return std::to_string(percent) + kNbsp + "%";
}

/// The pattern with each "{}" replaced by the next part.
std::string Say(const char* pattern, std::initializer_list<std::string> parts) {
  std::string text = pattern;
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t at = text.find("{}", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, part);
    from = at + part.size();
  }
  return text;
}

/// coefficient × quantity, its number printed when it is not 1.
Term X(int quantity, const Rational& coefficient = 1) {
  return Term{coefficient, quantity, Mark::Plain, coefficient, coefficient != 1};
}
/// A coefficient the sentence leaves unsaid (a hen's two legs, the ten of a tens digit).
Term Unsaid(int quantity, const Rational& coefficient) {
  return Term{coefficient, quantity, Mark::Plain, coefficient, false};
}
Term C(const Rational& value, bool stated = true) {
  return Term{value, kConstant, Mark::Plain, value, stated};
}
Term Pct(int quantity, int percent) {
  return Term{R(percent, 100), quantity, Mark::Percent, R(percent), true};
}
/// A number printed in another unit than the quantity's: 30 centimes for 0,30 €.
Term InUnit(int quantity, const Rational& coefficient, const Rational& printed) {
  return Term{coefficient, quantity, Mark::OtherUnit, printed, true};
}

Relation Sum(int sentence, std::vector<Term> left, std::vector<Term> right) {
  return Relation{std::move(left), std::move(right), RelationKind::Total, sentence, 0};
}
Relation Compare(int sentence, int larger, std::vector<Term> left, std::vector<Term> right) {
  return Relation{std::move(left), std::move(right), RelationKind::Comparison, sentence, larger};
}
Relation Rel(int sentence, std::vector<Term> left, std::vector<Term> right) {
  return Relation{std::move(left), std::move(right), RelationKind::Other, sentence, 0};
}

Quantity Count(std::string name, std::string singular, std::string plural,
               std::vector<std::string> keywords) {
  return Quantity{std::move(name),     Unit::None,        Dimension::Count,
                  std::move(singular), std::move(plural), std::move(keywords)};
}
Quantity Measure(std::string name, Unit unit, std::vector<std::string> keywords) {
  return Quantity{std::move(name), unit, DimensionOf(unit), "", "", std::move(keywords)};
}
Quantity Digit(std::string name, std::vector<std::string> keywords) {
  return Quantity{std::move(name), Unit::None, Dimension::Digit, "", "", std::move(keywords)};
}

bool Degenerate(const Problem& problem) {
  return notebook::Determinant(ToLinear(problem.relations[0], {}),
                               ToLinear(problem.relations[1], {})) == 0;
}

Problem Finish(Problem problem, const Rational& x, const Rational& y) {
  problem.values = {x, y};
  problem.kind = SolutionKind::One;
  return problem;
}

Problem Finish(Problem problem, SolutionKind kind) {
  problem.kind = kind;
  return problem;
}

// ---- Tickets and prices --------------------------------------------------

Problem Cinema(Random& r) {
  for (;;) {
    const Rational adult = Cents(r, 600, 1200, 50);
    const Rational child = adult - Cents(r, 150, 400, 50);
    const int a1 = r.Between(2, 4), e1 = r.Between(2, 5), a2 = r.Between(2, 5),
              e2 = r.Between(2, 5);
    Problem p;
    p.quantities = {Measure("le prix d'une place adulte", Unit::Euro, {"adulte"}),
                    Measure("le prix d'une place enfant", Unit::Euro, {"enfant"})};
    p.sentences = {Say("Au cinéma, une famille de {} adultes et {} enfants paie {} en tout.",
                       {N(a1), N(e1), E(a1 * adult + e1 * child)}),
                   Say("Une autre famille, de {} adultes et {} enfants, paie {}.",
                       {N(a2), N(e2), E(a2 * adult + e2 * child)})};
    p.question = "Quel est le prix d'une place pour un adulte, et pour un enfant\u00a0?";
    p.relations = {Sum(0, {X(0, a1), X(1, e1)}, {C(a1 * adult + e1 * child)}),
                   Sum(1, {X(0, a2), X(1, e2)}, {C(a2 * adult + e2 * child)})};
    p.answer = "Une place adulte coûte {0} et une place enfant coûte {1}.";
    if (!Degenerate(p)) return Finish(p, adult, child);
  }
}

Problem Pastries(Random& r) {
  for (;;) {
    const Rational croissant = Cents(r, 90, 140, 10);
    const Rational pain = croissant + Cents(r, 10, 40, 10);
    const int n1 = r.Between(2, 6), m1 = r.Between(2, 6), n2 = r.Between(2, 6),
              m2 = r.Between(2, 6);
    Problem p;
    p.quantities = {Measure("le prix d'un croissant", Unit::Euro, {"croissant"}),
                    Measure("le prix d'un pain au chocolat", Unit::Euro, {"pain", "chocolat"})};
    p.sentences = {
        Say("À la boulangerie, Léa achète {} croissants et {} pains au chocolat pour {}.",
            {N(n1), N(m1), E(n1 * croissant + m1 * pain)}),
        Say("Hugo paie {} pour {} croissants et {} pains au chocolat.",
            {E(n2 * croissant + m2 * pain), N(n2), N(m2)})};
    p.question = "Combien coûte un croissant, et combien coûte un pain au chocolat\u00a0?";
    p.relations = {Sum(0, {X(0, n1), X(1, m1)}, {C(n1 * croissant + m1 * pain)}),
                   Sum(1, {X(0, n2), X(1, m2)}, {C(n2 * croissant + m2 * pain)})};
    p.answer = "Un croissant coûte {0} et un pain au chocolat coûte {1}.";
    if (!Degenerate(p)) return Finish(p, croissant, pain);
  }
}

Problem Museum(Random& r) {
  const Rational child = R(r.Between(3, 8));
  const Rational more = R(r.Between(2, 6));
  const int adults = r.Between(2, 6), children = r.Between(5, 25);
  const Rational total = adults * (child + more) + children * child;
  Problem p;
  p.quantities = {Measure("le prix d'un billet adulte", Unit::Euro, {"adulte"}),
                  Measure("le prix d'un billet enfant", Unit::Euro, {"enfant"})};
  p.sentences = {Say("Au musée, un billet adulte coûte {} de plus qu'un billet enfant.", {E(more)}),
                 Say("Un groupe de {} adultes et {} enfants paie {} pour la visite.",
                     {N(adults), N(children), E(total)})};
  p.question = "Quel est le prix d'un billet adulte, et celui d'un billet enfant\u00a0?";
  p.relations = {Compare(0, 0, {X(0)}, {X(1), C(more)}),
                 Sum(1, {X(0, adults), X(1, children)}, {C(total)})};
  p.answer = "Un billet adulte coûte {0} et un billet enfant coûte {1}.";
  return Finish(p, child + more, child);
}

Problem Concert(Random& r) {
  const int dear = r.Between(10, 20), cheap = dear - r.Between(2, 6);
  const int nDear = r.Between(50, 300), nCheap = r.Between(50, 300);
  const std::string dearName = "billets à " + E(dear), cheapName = "billets à " + E(cheap);
  Problem p;
  p.quantities = {Count("le nombre de " + dearName, "billet à " + E(dear), dearName,
                        {"à " + std::to_string(dear) + " €", "à " + std::to_string(dear) + "€",
                         "à " + std::to_string(dear) + " euros"}),
                  Count("le nombre de " + cheapName, "billet à " + E(cheap), cheapName,
                        {"à " + std::to_string(cheap) + " €", "à " + std::to_string(cheap) + "€",
                         "à " + std::to_string(cheap) + " euros"})};
  p.sentences = {Say("Pour un concert, on a vendu {} billets en tout.", {N(nDear + nCheap)}),
                 Say("Les billets à {} et les billets à {} ont rapporté {}.",
                     {E(dear), E(cheap), E(dear * nDear + cheap * nCheap)})};
  p.question = "Combien de billets de chaque sorte a-t-on vendus\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(nDear + nCheap)}),
                 Sum(1, {X(0, dear), X(1, cheap)}, {C(dear * nDear + cheap * nCheap)})};
  p.answer = "On a vendu {0} et {1}.";
  return Finish(p, nDear, nCheap);
}

Problem Notebooks(Random& r) {
  const Rational notebook = Cents(r, 120, 300, 10), pen = Cents(r, 50, 150, 10);
  const int a = r.Between(2, 5), b = r.Between(2, 5), k = r.Between(2, 3);
  Problem p;
  p.quantities = {Measure("le prix d'un cahier", Unit::Euro, {"cahier"}),
                  Measure("le prix d'un stylo", Unit::Euro, {"stylo"})};
  p.sentences = {Say("À la papeterie, {} cahiers et {} stylos coûtent {}.",
                     {N(a), N(b), E(a * notebook + b * pen)}),
                 Say("Pour la classe voisine, {} cahiers et {} stylos coûtent {}.",
                     {N(k * a), N(k * b), E(k * (a * notebook + b * pen))})};
  p.question = "Peut-on trouver le prix d'un cahier et celui d'un stylo\u00a0?";
  p.relations = {Sum(0, {X(0, a), X(1, b)}, {C(a * notebook + b * pen)}),
                 Sum(1, {X(0, k * a), X(1, k * b)}, {C(k * (a * notebook + b * pen))})};
  p.conclusion =
      "On ne peut pas trouver les deux prix\u00a0: la deuxième phrase dit la même chose que la "
      "première, et le système a une infinité de solutions.";
  return Finish(p, SolutionKind::Infinite);
}

Problem IceCreams(Random& r) {
  const Rational ice = Cents(r, 150, 300, 10), crepe = Cents(r, 200, 400, 10);
  const int a = r.Between(2, 4), b = r.Between(1, 3), k = 2;
  const Rational first = a * ice + b * crepe;
  const Rational second = k * first + Cents(r, 50, 300, 50);
  Problem p;
  p.quantities = {Measure("le prix d'une glace", Unit::Euro, {"glace"}),
                  Measure("le prix d'une crêpe", Unit::Euro, {"crêpe"})};
  p.sentences = {Say(b == 1 ? "Au marché, {} glaces et {} crêpe coûtent {}."
                            : "Au marché, {} glaces et {} crêpes coûtent {}.",
                     {N(a), N(b), E(first)}),
                 Say("Le lendemain, au même stand, {} glaces et {} crêpes coûtent {}.",
                     {N(k * a), N(k * b), E(second)})};
  p.question = "Quel est le prix d'une glace, et celui d'une crêpe\u00a0?";
  p.relations = {Sum(0, {X(0, a), X(1, b)}, {C(first)}),
                 Sum(1, {X(0, k * a), X(1, k * b)}, {C(second)})};
  p.conclusion = Say(
      "C'est impossible\u00a0: le système n'a pas de solution, car deux fois plus de glaces et de "
      "crêpes devraient coûter {}, et non {}.",
      {E(k * first), E(second)});
  return Finish(p, SolutionKind::None);
}

// ---- Coins and notes -----------------------------------------------------

Problem PiggyBank(Random& r) {
  const int twos = r.Between(3, 20), halves = r.Between(3, 30);
  Problem p;
  p.quantities = {Count("le nombre de pièces de 2\u00a0€", "pièce de 2\u00a0€",
                        "pièces de 2\u00a0€", {"de 2 €", "de 2€", "de 2 euros", "de deux euros"}),
                  Count("le nombre de pièces de 50 centimes", "pièce de 50 centimes",
                        "pièces de 50 centimes", {"de 50 centimes", "de 50 c", "de 0,50"})};
  p.sentences = {Say("Tom a {} pièces dans sa tirelire, des pièces de 2\u00a0€ et des pièces de 50 "
                     "centimes.",
                     {N(twos + halves)}),
                 Say("Elles valent {} en tout.", {E(2 * twos + R(halves, 2))})};
  p.question = "Combien Tom a-t-il de pièces de chaque sorte\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(twos + halves)}),
                 Sum(1, {X(0, 2), InUnit(1, R(1, 2), 50)}, {C(2 * twos + R(halves, 2))})};
  p.answer = "Tom a {0} et {1}.";
  return Finish(p, twos, halves);
}

Problem Notes(Random& r) {
  const int tens = r.Between(4, 30), twenties = r.Between(4, 30);
  Problem p;
  p.quantities = {
      Count("le nombre de billets de 10\u00a0€", "billet de 10\u00a0€", "billets de 10\u00a0€",
            {"de 10 €", "de 10€", "de 10 euros", "de dix euros"}),
      Count("le nombre de billets de 20\u00a0€", "billet de 20\u00a0€", "billets de 20\u00a0€",
            {"de 20 €", "de 20€", "de 20 euros", "de vingt euros"})};
  p.sentences = {
      Say("Dans sa caisse, une commerçante a {} billets, tous de 10\u00a0€ ou de 20\u00a0€.",
          {N(tens + twenties)}),
      Say("Ces billets font {} en tout.", {E(10 * tens + 20 * twenties)})};
  p.question = "Combien a-t-elle de billets de chaque sorte\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(tens + twenties)}),
                 Sum(1, {X(0, 10), X(1, 20)}, {C(10 * tens + 20 * twenties)})};
  p.answer = "Elle a {0} et {1}.";
  return Finish(p, tens, twenties);
}

Problem SmallCoins(Random& r) {
  const int k = r.Between(2, 5), twenties = r.Between(3, 15), tens = k * twenties;
  const Rational value = R(tens, 10) + R(twenties, 5);
  Problem p;
  p.quantities = {Count("le nombre de pièces de 10 centimes", "pièce de 10 centimes",
                        "pièces de 10 centimes", {"de 10 centimes", "de 10 c", "de 0,10"}),
                  Count("le nombre de pièces de 20 centimes", "pièce de 20 centimes",
                        "pièces de 20 centimes", {"de 20 centimes", "de 20 c", "de 0,20"})};
  p.sentences = {
      "Julie n'a que des pièces de 10 centimes et de 20 centimes.",
      Say("Elle a {} fois plus de pièces de 10 centimes que de pièces de 20 centimes.", {N(k)}),
      Say("Toutes ensemble, ses pièces valent {}.", {E(value)})};
  p.question = "Combien Julie a-t-elle de pièces de chaque sorte\u00a0?";
  p.relations = {Compare(1, 0, {X(0)}, {X(1, k)}),
                 Sum(2, {InUnit(0, R(1, 10), 10), InUnit(1, R(1, 5), 20)}, {C(value)})};
  p.answer = "Julie a {0} et {1}.";
  return Finish(p, tens, twenties);
}

Problem Till(Random& r) {
  const int ones = r.Between(3, 20), more = r.Between(2, 12), twos = ones + more;
  Problem p;
  p.quantities = {Count("le nombre de pièces de 2\u00a0€", "pièce de 2\u00a0€",
                        "pièces de 2\u00a0€", {"de 2 €", "de 2€", "de 2 euros", "de deux euros"}),
                  Count("le nombre de pièces de 1\u00a0€", "pièce de 1\u00a0€",
                        "pièces de 1\u00a0€", {"de 1 €", "de 1€", "de 1 euro", "d'un euro"})};
  p.sentences = {
      "Une machine à café rend la monnaie en pièces de 1\u00a0€ et de 2\u00a0€.",
      Say("Ce soir, elle contient {} pièces de 2\u00a0€ de plus que de pièces de 1\u00a0€.",
          {N(more)}),
      Say("Ses pièces valent {} en tout.", {E(2 * twos + ones)})};
  p.question = "Combien la machine contient-elle de pièces de chaque sorte\u00a0?";
  p.relations = {Compare(1, 0, {X(0)}, {X(1), C(more)}),
                 Sum(2, {X(0, 2), X(1)}, {C(2 * twos + ones)})};
  p.answer = "La machine contient {0} et {1}.";
  return Finish(p, twos, ones);
}

// ---- Heads and legs ------------------------------------------------------

Problem Farm(Random& r) {
  const int hens = r.Between(5, 40), rabbits = r.Between(5, 40);
  Problem p;
  p.quantities = {Count("le nombre de poules", "poule", "poules", {"poule"}),
                  Count("le nombre de lapins", "lapin", "lapins", {"lapin"})};
  p.sentences = {"Dans une ferme, il y a des poules et des lapins.",
                 Say("On compte {} têtes.", {N(hens + rabbits)}),
                 Say("On compte aussi {} pattes.", {N(2 * hens + 4 * rabbits)})};
  p.question = "Combien y a-t-il de poules, et combien de lapins\u00a0?";
  p.relations = {Sum(1, {X(0), X(1)}, {C(hens + rabbits)}),
                 Sum(2, {Unsaid(0, 2), Unsaid(1, 4)}, {C(2 * hens + 4 * rabbits)})};
  p.answer = "Il y a {0} et {1}.";
  return Finish(p, hens, rabbits);
}

Problem Cycles(Random& r) {
  const int bikes = r.Between(4, 30), trikes = r.Between(2, 20);
  Problem p;
  p.quantities = {Count("le nombre de vélos", "vélo", "vélos", {"vélo"}),
                  Count("le nombre de tricycles", "tricycle", "tricycles", {"tricycle"})};
  p.sentences = {"Un magasin loue des vélos et des tricycles.",
                 Say("Il en a {} en tout.", {N(bikes + trikes)}),
                 Say("Ensemble, ils ont {} roues.", {N(2 * bikes + 3 * trikes)})};
  p.question = "Combien le magasin a-t-il de vélos, et combien de tricycles\u00a0?";
  p.relations = {Sum(1, {X(0), X(1)}, {C(bikes + trikes)}),
                 Sum(2, {Unsaid(0, 2), Unsaid(1, 3)}, {C(2 * bikes + 3 * trikes)})};
  p.answer = "Le magasin a {0} et {1}.";
  return Finish(p, bikes, trikes);
}

Problem Terrarium(Random& r) {
  const int spiders = r.Between(2, 15), beetles = r.Between(2, 15);
  Problem p;
  p.quantities = {Count("le nombre d'araignées", "araignée", "araignées", {"araignée"}),
                  Count("le nombre de scarabées", "scarabée", "scarabées", {"scarabée"})};
  p.sentences = {
      "Un terrarium abrite des araignées, qui ont 8 pattes, et des scarabées, qui en ont "
      "6.",
      Say("Il y a {} bêtes en tout.", {N(spiders + beetles)}),
      Say("On compte {} pattes.", {N(8 * spiders + 6 * beetles)})};
  p.question = "Combien y a-t-il d'araignées, et combien de scarabées\u00a0?";
  p.relations = {Sum(1, {X(0), X(1)}, {C(spiders + beetles)}),
                 Sum(2, {X(0, 8), X(1, 6)}, {C(8 * spiders + 6 * beetles)})};
  p.answer = "Il y a {0} et {1}.";
  return Finish(p, spiders, beetles);
}

Problem Parking(Random& r) {
  const int cars = r.Between(5, 60), motorbikes = r.Between(3, 30);
  Problem p;
  p.quantities = {Count("le nombre de voitures", "voiture", "voitures", {"voiture"}),
                  Count("le nombre de motos", "moto", "motos", {"moto"})};
  p.sentences = {Say("Sur un parking, il y a {} véhicules, des voitures et des motos.",
                     {N(cars + motorbikes)}),
                 Say("On compte {} roues.", {N(4 * cars + 2 * motorbikes)})};
  p.question = "Combien y a-t-il de voitures, et combien de motos\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(cars + motorbikes)}),
                 Sum(1, {Unsaid(0, 4), Unsaid(1, 2)}, {C(4 * cars + 2 * motorbikes)})};
  p.answer = "Il y a {0} et {1}.";
  return Finish(p, cars, motorbikes);
}

// ---- Ages ----------------------------------------------------------------

Problem AgesSum(Random& r) {
  const int marie = r.Between(5, 30), more = r.Between(1, 10), years = r.Between(2, 10);
  const int sum = marie + more + marie + 2 * years;
  Problem p;
  p.quantities = {Measure("l'âge de Paul", Unit::Year, {"paul"}),
                  Measure("l'âge de Marie", Unit::Year, {"marie"})};
  p.sentences = {Say("Paul a {} de plus que sa sœur Marie.", {Years(more)}),
                 Say("Dans {}, la somme de leurs âges sera de {}.", {Years(years), Years(sum)})};
  p.question = "Quel âge ont Paul et Marie aujourd'hui\u00a0?";
  p.relations = {Compare(0, 0, {X(0)}, {X(1), C(more)}),
                 Sum(1, {X(0), C(years), X(1), C(years)}, {C(sum)})};
  p.answer = "Paul a {0} et Marie a {1}.";
  return Finish(p, marie + more, marie);
}

Problem MotherDaughter(Random& r) {
  const int k = r.Between(3, 4), daughter = r.Between(4, 12), years = (k - 2) * daughter;
  Problem p;
  p.quantities = {Measure("l'âge de Sophie", Unit::Year, {"sophie", "mère"}),
                  Measure("l'âge de Léna", Unit::Year, {"léna", "fille"})};
  p.sentences = {Say("Aujourd'hui, Sophie a {} fois l'âge de sa fille Léna.", {N(k)}),
                 Say("Dans {}, elle n'aura plus que le double de l'âge de Léna.", {Years(years)})};
  p.question = "Quel âge ont Sophie et Léna aujourd'hui\u00a0?";
  p.relations = {Compare(0, 0, {X(0)}, {X(1, k)}),
                 Compare(1, 0, {X(0), C(years)}, {Unsaid(1, 2), C(2 * years, false)})};
  p.answer = "Sophie a {0} et Léna a {1}.";
  return Finish(p, k * daughter, daughter);
}

Problem FatherSon(Random& r) {
  for (;;) {
    const int son = r.Between(6, 15), ago = r.Between(1, son - 3), k = r.Between(3, 5);
    const int gap = (k - 1) * (son - ago);
    if (gap < 20 || gap > 40) continue;
    Problem p;
    p.quantities = {Measure("l'âge du père", Unit::Year, {"père"}),
                    Measure("l'âge du fils", Unit::Year, {"fils"})};
    p.sentences = {Say("Un père a {} de plus que son fils.", {Years(gap)}),
                   Say("Il y a {}, il avait {} fois l'âge de son fils.", {Years(ago), N(k)})};
    p.question = "Quel âge ont le père et le fils aujourd'hui\u00a0?";
    p.relations = {Compare(0, 0, {X(0)}, {X(1), C(gap)}),
                   Compare(1, 0, {X(0), C(-ago)}, {X(1, k), C(-k * ago, false)})};
    p.answer = "Le père a {0} et le fils a {1}.";
    return Finish(p, son + gap, son);
  }
}

Problem Siblings(Random& r) {
  const int sister = r.Between(3, 12), years = r.Between(1, 10), lucas = 2 * sister + years;
  Problem p;
  p.quantities = {Measure("l'âge de Lucas", Unit::Year, {"lucas"}),
                  Measure("l'âge de sa sœur Inès", Unit::Year, {"inès", "sœur"})};
  p.sentences = {Say("Lucas et sa sœur Inès ont {} à eux deux.", {Years(lucas + sister)}),
                 Say("Dans {}, Lucas aura le double de l'âge d'Inès.", {Years(years)})};
  p.question = "Quel âge ont Lucas et Inès aujourd'hui\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(lucas + sister)}),
                 Compare(1, 0, {X(0), C(years)}, {Unsaid(1, 2), C(2 * years, false)})};
  p.answer = "Lucas a {0} et Inès a {1}.";
  return Finish(p, lucas, sister);
}

// ---- Rectangles ----------------------------------------------------------

Problem RectangleDifference(Random& r) {
  const int width = r.Between(3, 30), more = r.Between(1, 20);
  Problem p;
  p.quantities = {Measure("la longueur du rectangle", Unit::Centimetre, {"longueur"}),
                  Measure("la largeur du rectangle", Unit::Centimetre, {"largeur"})};
  p.sentences = {Say("Un rectangle a un périmètre de {}.", {W(2 * (2 * width + more), "cm")}),
                 Say("Sa longueur mesure {} de plus que sa largeur.", {W(more, "cm")})};
  p.question = "Quelles sont la longueur et la largeur de ce rectangle\u00a0?";
  p.relations = {Sum(0, {Unsaid(0, 2), Unsaid(1, 2)}, {C(2 * (2 * width + more))}),
                 Compare(1, 0, {X(0)}, {X(1), C(more)})};
  p.answer = "La longueur mesure {0} et la largeur mesure {1}.";
  return Finish(p, width + more, width);
}

Problem RectangleTimes(Random& r) {
  const int k = r.Between(2, 3), width = r.Between(2, 25);
  Problem p;
  p.quantities = {Measure("la longueur du terrain", Unit::Metre, {"long"}),
                  Measure("la largeur du terrain", Unit::Metre, {"large"})};
  p.sentences = {Say(k == 2 ? "La longueur d'un terrain rectangulaire est le double de sa largeur."
                            : "La longueur d'un terrain rectangulaire est le triple de sa largeur.",
                     {}),
                 Say("Son périmètre mesure {}.", {W(2 * (k + 1) * width, "m")})};
  p.question = "Quelles sont les dimensions de ce terrain\u00a0?";
  p.relations = {Compare(0, 0, {X(0)}, {Unsaid(1, k)}),
                 Sum(1, {Unsaid(0, 2), Unsaid(1, 2)}, {C(2 * (k + 1) * width)})};
  p.answer = "Le terrain mesure {0} de long et {1} de large.";
  return Finish(p, k * width, width);
}

Problem RectangleArea(Random& r) {
  const int width = r.Between(3, 20), length = width + r.Between(1, 20), added = r.Between(2, 5);
  Problem p;
  p.quantities = {Measure("la longueur du rectangle", Unit::Centimetre, {"longueur"}),
                  Measure("la largeur du rectangle", Unit::Centimetre, {"largeur"})};
  p.sentences = {Say("Le périmètre d'un rectangle mesure {}.", {W(2 * (length + width), "cm")}),
                 Say("Si on allonge sa longueur de {}, son aire augmente de {}\u00b2.",
                     {W(added, "cm"), W(added * width, "cm")})};
  p.question = "Quelles sont la longueur et la largeur de ce rectangle\u00a0?";
  p.relations = {Sum(0, {Unsaid(0, 2), Unsaid(1, 2)}, {C(2 * (length + width))}),
                 Rel(1, {X(1, added)}, {C(added * width)})};
  p.answer = "La longueur mesure {0} et la largeur mesure {1}.";
  return Finish(p, length, width);
}

Problem Enclosure(Random& r) {
  const int width = r.Between(3, 30), more = r.Between(2, 20);
  const int fence = width + more + 2 * width;
  Problem p;
  p.quantities = {Measure("la longueur de l'enclos", Unit::Metre, {"long"}),
                  Measure("la largeur de l'enclos", Unit::Metre, {"large"})};
  p.sentences = {"Un enclos rectangulaire est adossé à un mur sur toute une longueur.",
                 Say("Ses trois autres côtés sont fermés par {} de grillage.", {W(fence, "m")}),
                 Say("Sa longueur mesure {} de plus que sa largeur.", {W(more, "m")})};
  p.question = "Quelles sont la longueur et la largeur de l'enclos\u00a0?";
  p.relations = {Sum(1, {X(0), Unsaid(1, 2)}, {C(fence)}), Compare(2, 0, {X(0)}, {X(1), C(more)})};
  p.answer = "L'enclos mesure {0} de long et {1} de large.";
  return Finish(p, width + more, width);
}

Problem RectangleImpossible(Random& r) {
  const int half = r.Between(10, 40);
  int sum = half + r.Between(-5, 5);
  if (sum == half) sum += 3;
  Problem p;
  p.quantities = {Measure("la longueur du rectangle", Unit::Centimetre, {"longueur"}),
                  Measure("la largeur du rectangle", Unit::Centimetre, {"largeur"})};
  p.sentences = {Say("Un rectangle a un périmètre de {}.", {W(2 * half, "cm")}),
                 Say("Sa longueur et sa largeur mesurent {} à elles deux.", {W(sum, "cm")})};
  p.question = "Quelles sont la longueur et la largeur de ce rectangle\u00a0?";
  p.relations = {Sum(0, {Unsaid(0, 2), Unsaid(1, 2)}, {C(2 * half)}),
                 Sum(1, {X(0), X(1)}, {C(sum)})};
  p.conclusion =
      Say("Un tel rectangle n'existe pas\u00a0: le système n'a pas de solution, car le périmètre "
          "vaut le double de la longueur et de la largeur ensemble, soit {} et non {}.",
          {W(2 * sum, "cm"), W(2 * half, "cm")});
  return Finish(p, SolutionKind::None);
}

// ---- Mixtures and percentages --------------------------------------------

Problem Coffee(Random& r) {
  for (;;) {
    const int first = r.Between(2, 20), second = r.Between(2, 20);
    const int cheap = r.Between(8, 14), dear = cheap + r.Between(2, 10);
    const Rational price = R(cheap * first + dear * second, first + second);
    if (Rational(price * 100).get_den() != 1) continue;
    Problem p;
    p.quantities = {Measure("la masse du café à " + E(cheap) + " le kilo", Unit::Kilogram,
                            {"à " + std::to_string(cheap), "premier"}),
                    Measure("la masse du café à " + E(dear) + " le kilo", Unit::Kilogram,
                            {"à " + std::to_string(dear), "second", "deuxième"})};
    p.sentences = {Say("Un torréfacteur mélange un café à {} le kilo et un café à {} le kilo.",
                       {E(cheap), E(dear)}),
                   Say("Il obtient {} de mélange.", {W(first + second, "kg")}),
                   Say("Il vend ce mélange {} le kilo, ce qui lui rapporte autant que s'il vendait "
                       "les deux cafés séparément.",
                       {E(price)})};
    p.question = "Quelle masse de chaque café a-t-il mise dans le mélange\u00a0?";
    p.relations = {Sum(1, {X(0), X(1)}, {C(first + second)}),
                   Rel(2, {X(0, cheap), X(1, dear)}, {X(0, price), X(1, price)})};
    p.answer = Say("Il a mis {0} du café à {} et {1} du café à {}.", {E(cheap), E(dear)});
    return Finish(p, first, second);
  }
}

Problem SportsClub(Random& r) {
  static const int percents[] = {20, 25, 30, 40, 45, 50, 60, 75};
  for (;;) {
    const int girls = 20 * r.Between(10, 30), boys = 20 * r.Between(10, 30);
    const int pg = percents[r.Between(0, 7)], pb = percents[r.Between(0, 7)];
    if (pg == pb) continue;
    const int members = (pg * girls + pb * boys) / 100;
    Problem p;
    p.quantities = {Count("le nombre de filles", "fille", "filles", {"fille"}),
                    Count("le nombre de garçons", "garçon", "garçons", {"garçon"})};
    p.sentences = {Say("Un lycée compte {} élèves, filles et garçons.", {N(girls + boys)}),
                   Say("L'association sportive compte {} des filles et {} des garçons, soit {} "
                       "élèves.",
                       {Pc(pg), Pc(pb), N(members)})};
    p.question = "Combien y a-t-il de filles, et combien de garçons dans ce lycée\u00a0?";
    p.relations = {Sum(0, {X(0), X(1)}, {C(girls + boys)}),
                   Sum(1, {Pct(0, pg), Pct(1, pb)}, {C(members)})};
    p.answer = "Il y a {0} et {1}.";
    return Finish(p, girls, boys);
  }
}

Problem Sales(Random& r) {
  static const int rises[] = {10, 20, 30};
  const int trousers = 5 * r.Between(6, 16), jacket = 5 * r.Between(10, 30);
  const int up = rises[r.Between(0, 2)], down = rises[r.Between(0, 2)];
  const Rational now = trousers + R(up * trousers, 100) + jacket - R(down * jacket, 100);
  Problem p;
  p.quantities = {Measure("l'ancien prix du pantalon", Unit::Euro, {"pantalon"}),
                  Measure("l'ancien prix de la veste", Unit::Euro, {"veste"})};
  p.sentences = {Say("Un pantalon et une veste coûtaient {} à eux deux.", {E(trousers + jacket)}),
                 Say("Après une hausse de {} du prix du pantalon et une baisse de {} du prix de la "
                     "veste, ils coûtent {} à eux deux.",
                     {Pc(up), Pc(down), E(now)})};
  p.question = "Quels étaient les prix du pantalon et de la veste avant ces changements\u00a0?";
  Term fall = Pct(1, down);
  fall.coefficient = -fall.coefficient;
  fall.printed = -fall.printed;
  p.relations = {Sum(0, {X(0), X(1)}, {C(trousers + jacket)}),
                 Rel(1, {X(0), Pct(0, up), X(1), fall}, {C(now)})};
  p.answer = "Le pantalon coûtait {0} et la veste coûtait {1}.";
  return Finish(p, trousers, jacket);
}

Problem SaltWater(Random& r) {
  for (;;) {
    const int weak = r.Between(2, 8), strong = r.Between(12, 30);
    const int first = 5 * r.Between(1, 10), second = 5 * r.Between(1, 10);
    const Rational mixed = R(weak * first + strong * second, first + second);
    if (mixed.get_den() != 1) continue;
    const int percent = static_cast<int>(mixed.get_num().get_si());
    Problem p;
    p.quantities = {Measure("le volume d'eau salée à " + Pc(weak), Unit::Litre,
                            {std::to_string(weak) + " %", std::to_string(weak) + "%"}),
                    Measure("le volume d'eau salée à " + Pc(strong), Unit::Litre,
                            {std::to_string(strong) + " %", std::to_string(strong) + "%"})};
    p.sentences = {Say("Pour préparer {} d'eau salée, on mélange de l'eau salée à {} de sel et de "
                       "l'eau salée à {}.",
                       {W(first + second, "L"), Pc(weak), Pc(strong)}),
                   Say("Le mélange contient {} de sel.", {Pc(percent)})};
    p.question = "Quel volume de chaque eau salée faut-il\u00a0?";
    p.relations = {Sum(0, {X(0), X(1)}, {C(first + second)}),
                   Rel(1, {Pct(0, weak), Pct(1, strong)}, {Pct(0, percent), Pct(1, percent)})};
    p.answer = Say("Il faut {0} d'eau salée à {} et {1} d'eau salée à {}.", {Pc(weak), Pc(strong)});
    return Finish(p, first, second);
  }
}

Problem Savings(Random& r) {
  const int first = 100 * r.Between(5, 40), second = 100 * r.Between(5, 40);
  const int low = r.Between(1, 3), high = low + r.Between(1, 4);
  const Rational interest = R(low * first + high * second, 100);
  Problem p;
  p.quantities = {Measure("la somme placée à " + Pc(low), Unit::Euro,
                          {std::to_string(low) + " %", std::to_string(low) + "%", "première"}),
                  Measure("la somme placée à " + Pc(high), Unit::Euro,
                          {std::to_string(high) + " %", std::to_string(high) + "%", "seconde"})};
  p.sentences = {
      Say("Marc place {} en deux parts.", {E(first + second)}),
      Say("La première part rapporte {} d'intérêts par an, la seconde {}, et Marc reçoit "
          "{} d'intérêts au bout d'un an.",
          {Pc(low), Pc(high), E(interest)})};
  p.question = "Quelle somme Marc a-t-il placée à chaque taux\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(first + second)}),
                 Sum(1, {Pct(0, low), Pct(1, high)}, {C(interest)})};
  p.answer = Say("Marc a placé {0} à {} et {1} à {}.", {Pc(low), Pc(high)});
  return Finish(p, first, second);
}

// ---- Speeds and times ----------------------------------------------------

Problem Cyclist(Random& r) {
  const Rational flat = R(r.Between(1, 6), 2), climb = R(r.Between(1, 6), 2);
  const int fast = 5 * r.Between(4, 6), slow = fast - 5 * r.Between(1, 2);
  Problem p;
  p.quantities = {Measure("la durée sur le plat", Unit::Hour, {"plat"}),
                  Measure("la durée en montée", Unit::Hour, {"montée"})};
  p.sentences = {Say("Inès fait une sortie à vélo de {}, d'abord sur le plat, puis en montée.",
                     {W(flat + climb, "h")}),
                 Say("Elle roule à {} sur le plat et à {} en montée, et parcourt {} en tout.",
                     {W(fast, "km/h"), W(slow, "km/h"), W(fast * flat + slow * climb, "km")})};
  p.question = "Combien de temps Inès a-t-elle roulé sur le plat, et combien en montée\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(flat + climb)}),
                 Sum(1, {X(0, fast), X(1, slow)}, {C(fast * flat + slow * climb)})};
  p.answer = "Inès a roulé {0} sur le plat et {1} en montée.";
  return Finish(p, flat, climb);
}

Problem Trains(Random& r) {
  static const int minutes[] = {30, 45, 90, 120};
  for (;;) {
    const int slow = 10 * r.Between(6, 12), more = 10 * r.Between(1, 4);
    const int m = minutes[r.Between(0, 3)];
    const Rational distance = R(m, 60) * (2 * slow + more);
    if (distance.get_den() != 1) continue;
    Problem p;
    p.quantities = {
        Measure("la vitesse du premier train", Unit::KilometrePerHour, {"premier"}),
        Measure("la vitesse du second train", Unit::KilometrePerHour, {"second", "deuxième"})};
    p.sentences = {
        Say("Deux trains partent en même temps de deux villes distantes de {} et roulent "
            "l'un vers l'autre.",
            {W(distance, "km")}),
        Say("Ils se croisent au bout de {}.", {W(m, "minutes")}),
        Say("Le premier train roule {} plus vite que le second.", {W(more, "km/h")})};
    p.question = "À quelle vitesse roule chacun des deux trains\u00a0?";
    p.relations = {Sum(1, {InUnit(0, R(m, 60), m), InUnit(1, R(m, 60), m)}, {C(distance)}),
                   Compare(2, 0, {X(0)}, {X(1), C(more)})};
    p.answer = "Le premier train roule à {0} et le second à {1}.";
    return Finish(p, slow + more, slow);
  }
}

Problem Boat(Random& r) {
  for (;;) {
    const int current = r.Between(2, 6), boat = current + r.Between(4, 20);
    const int down = r.Between(1, 3), distance = down * (boat + current);
    if (distance % (boat - current) != 0) continue;
    const int up = distance / (boat - current);
    Problem p;
    p.quantities = {
        Measure("la vitesse du bateau sans courant", Unit::KilometrePerHour, {"bateau"}),
        Measure("la vitesse du courant", Unit::KilometrePerHour, {"courant"})};
    p.sentences = {
        Say("Aidé par le courant, un bateau descend une rivière sur {} en {}.",
            {W(distance, "km"), W(down, "h")}),
        Say("Contre le courant, il remonte les mêmes {} en {}.", {W(distance, "km"), W(up, "h")})};
    p.question = "Quelle est la vitesse du bateau sans courant, et celle du courant\u00a0?";
    p.relations = {Sum(0, {X(0, down), X(1, down)}, {C(distance)}),
                   Rel(1, {X(0, up), X(1, -up)}, {C(distance)})};
    p.answer = "Sans courant, le bateau avance à {0}, et le courant va à {1}.";
    return Finish(p, boat, current);
  }
}

Problem Jogging(Random& r) {
  for (;;) {
    const int running = 5 * r.Between(2, 12), walking = 5 * r.Between(2, 12);
    const int fast = r.Between(9, 12), slow = r.Between(4, 6);
    const Rational distance = R(fast * running + slow * walking, 60);
    if (Rational(distance * 10).get_den() != 1) continue;
    Problem p;
    p.quantities = {Measure("la durée de course", Unit::Minute, {"cour"}),
                    Measure("la durée de marche", Unit::Minute, {"march"})};
    p.sentences = {Say("Sarah fait une sortie de {}, d'abord en courant, puis en marchant.",
                       {W(running + walking, "minutes")}),
                   Say("Elle court à {} et marche à {}, et parcourt {} en tout.",
                       {W(fast, "km/h"), W(slow, "km/h"), W(distance, "km")})};
    p.question =
        "Pendant combien de minutes Sarah a-t-elle couru, et pendant combien a-t-elle "
        "marché\u00a0?";
    p.relations = {
        Sum(0, {X(0), X(1)}, {C(running + walking)}),
        Sum(1, {InUnit(0, R(fast, 60), fast), InUnit(1, R(slow, 60), slow)}, {C(distance)})};
    p.answer = "Sarah a couru {0} et a marché {1}.";
    return Finish(p, running, walking);
  }
}

// ---- Two-digit numbers ---------------------------------------------------

Problem DigitsSwap(Random& r) {
  const int tens = r.Between(1, 8), units = r.Between(tens + 1, 9);
  Problem p;
  p.quantities = {Digit("le chiffre des dizaines", {"dizaine"}),
                  Digit("le chiffre des unités", {"unité"})};
  p.sentences = {
      Say("La somme des chiffres d'un nombre de deux chiffres est {}.", {N(tens + units)}),
      Say("Quand on échange ses deux chiffres, on obtient un nombre plus grand de {}.",
          {N(9 * (units - tens))})};
  p.question = "Quels sont le chiffre des dizaines et le chiffre des unités de ce nombre\u00a0?";
  p.relations = {
      Sum(0, {X(0), X(1)}, {C(tens + units)}),
      Rel(1, {Unsaid(1, 10), X(0), Unsaid(0, -10), Unsaid(1, -1)}, {C(9 * (units - tens))})};
  p.answer = "Le chiffre des dizaines est {0} et celui des unités est {1}.";
  p.conclusion = Say("Le nombre est {}.", {N(10 * tens + units)});
  return Finish(p, tens, units);
}

Problem DigitsDouble(Random& r) {
  const int units = r.Between(1, 4), tens = 2 * units;
  Problem p;
  p.quantities = {Digit("le chiffre des dizaines", {"dizaine"}),
                  Digit("le chiffre des unités", {"unité"})};
  p.sentences = {
      "Dans un nombre de deux chiffres, le chiffre des dizaines est le double du chiffre "
      "des unités.",
      Say("Si on échange les deux chiffres, le nombre diminue de {}.", {N(9 * units)})};
  p.question = "Quels sont le chiffre des dizaines et le chiffre des unités de ce nombre\u00a0?";
  p.relations = {Compare(0, 0, {X(0)}, {Unsaid(1, 2)}),
                 Rel(1, {Unsaid(0, 10), X(1), Unsaid(1, -10), Unsaid(0, -1)}, {C(9 * units)})};
  p.answer = "Le chiffre des dizaines est {0} et celui des unités est {1}.";
  p.conclusion = Say("Le nombre est {}.", {N(10 * tens + units)});
  return Finish(p, tens, units);
}

Problem DigitsTimes(Random& r) {
  std::vector<std::pair<int, int>> numbers;  // the number and its factor
  for (int n = 10; n <= 99; ++n) {
    const int tens = n / 10, units = n % 10;
    if (units > tens && n % (tens + units) == 0) numbers.emplace_back(n, n / (tens + units));
  }
  const auto [number, k] =
      numbers[static_cast<std::size_t>(r.Between(0, static_cast<int>(numbers.size()) - 1))];
  const int tens = number / 10, units = number % 10;
  Problem p;
  p.quantities = {Digit("le chiffre des dizaines", {"dizaine"}),
                  Digit("le chiffre des unités", {"unité"})};
  p.sentences = {
      Say("Un nombre de deux chiffres est égal à {} fois la somme de ses chiffres.", {N(k)}),
      Say("Son chiffre des unités dépasse de {} son chiffre des dizaines.", {N(units - tens)})};
  p.question = "Quels sont le chiffre des dizaines et le chiffre des unités de ce nombre\u00a0?";
  p.relations = {Rel(0, {Unsaid(0, 10), X(1)}, {X(0, k), X(1, k)}),
                 Compare(1, 1, {X(1)}, {X(0), C(units - tens)})};
  p.answer = "Le chiffre des dizaines est {0} et celui des unités est {1}.";
  p.conclusion = Say("Le nombre est {}.", {N(number)});
  return Finish(p, tens, units);
}

// ---- Tariffs -------------------------------------------------------------

Problem Taxis(Random& r) {
  for (;;) {
    const int distance = r.Between(4, 30);
    const Rational rateA = Cents(r, 110, 200, 10), rateB = rateA + Cents(r, 10, 60, 10);
    const Rational fixedB = Cents(r, 200, 500, 50);
    const Rational fixedA = fixedB + (rateB - rateA) * distance;
    if (fixedA > 15) continue;
    Problem p;
    p.quantities = {Measure("la distance parcourue", Unit::Kilometre, {"distance"}),
                    Measure("le prix de la course", Unit::Euro, {"prix", "coût", "paie"})};
    p.sentences = {Say("Le taxi A demande {} de prise en charge, puis {} par kilomètre.",
                       {E(fixedA), E(rateA)}),
                   Say("Le taxi B demande {} de prise en charge, puis {} par kilomètre.",
                       {E(fixedB), E(rateB)})};
    p.question =
        "Pour quelle distance les deux taxis demandent-ils le même prix, et quel est ce "
        "prix\u00a0? "
        "Lequel est le moins cher au-delà\u00a0?";
    p.relations = {Rel(0, {X(1)}, {C(fixedA), X(0, rateA)}),
                   Rel(1, {X(1)}, {C(fixedB), X(0, rateB)})};
    p.answer = "Pour {0}, les deux taxis demandent le même prix, {1}.";
    p.conclusion = "Au-delà, le taxi A est le moins cher.";
    return Finish(p, distance, fixedB + rateB * distance);
  }
}

Problem Phones(Random& r) {
  for (;;) {
    const int minutes = 10 * r.Between(6, 40), rateA = r.Between(2, 8),
              rateB = rateA + r.Between(2, 10);
    const Rational monthly = R((rateB - rateA) * minutes, 100);
    if (monthly < 5 || monthly > 30) continue;
    Problem p;
    p.quantities = {Measure("la durée des appels", Unit::Minute, {"durée"}),
                    Measure("le prix payé dans le mois", Unit::Euro, {"prix", "coût", "paie"})};
    p.sentences = {Say("Le forfait A coûte {} par mois, plus {} par minute d'appel.",
                       {E(monthly), W(rateA, "centimes")}),
                   Say("Le forfait B n'a pas d'abonnement, mais chaque minute d'appel coûte {}.",
                       {W(rateB, "centimes")})};
    p.question =
        "Pour quelle durée d'appels les deux forfaits coûtent-ils le même prix, et quel est ce "
        "prix\u00a0? Lequel est le moins cher au-delà\u00a0?";
    p.relations = {Rel(0, {X(1)}, {C(monthly), InUnit(0, R(rateA, 100), rateA)}),
                   Rel(1, {X(1)}, {InUnit(0, R(rateB, 100), rateB)})};
    p.answer = "Pour {0} d'appels, les deux forfaits coûtent le même prix, {1}.";
    p.conclusion = "Au-delà, le forfait A est le moins cher.";
    return Finish(p, minutes, R(rateB * minutes, 100));
  }
}

Problem Gyms(Random& r) {
  const int monthly = r.Between(15, 40);
  const int feeA = 5 * r.Between(2, 10), feeB = feeA + 5 * r.Between(1, 6);
  Problem p;
  p.quantities = {Count("le nombre de mois", "mois", "mois", {"mois"}),
                  Measure("le prix payé", Unit::Euro, {"prix", "coût", "paie"})};
  p.sentences = {Say("La salle de sport A demande {} à l'inscription, puis {} par mois.",
                     {E(feeA), E(monthly)}),
                 Say("La salle de sport B demande {} à l'inscription, puis {} par mois elle aussi.",
                     {E(feeB), E(monthly)})};
  p.question = "Au bout de combien de mois les deux salles ont-elles coûté le même prix\u00a0?";
  p.relations = {Rel(0, {X(1)}, {C(feeA), X(0, monthly)}),
                 Rel(1, {X(1)}, {C(feeB), X(0, monthly)})};
  p.conclusion =
      "Les deux salles ne coûtent jamais le même prix\u00a0: le système n'a pas de solution, et la "
      "salle A est toujours la moins chère.";
  return Finish(p, SolutionKind::None);
}

Problem BikeHire(Random& r) {
  const Rational hourly = Cents(r, 150, 400, 50);
  const int fixed = r.Between(4, 10), insurance = r.Between(1, fixed - 2);
  Problem p;
  p.quantities = {Measure("la durée de location", Unit::Hour, {"durée"}),
                  Measure("le prix de la location", Unit::Euro, {"prix", "coût", "paie"})};
  p.sentences = {
      Say("Chez le loueur A, louer un vélo coûte {}, plus {} par heure.", {E(fixed), E(hourly)}),
      Say("Chez le loueur B, on paie {} de location, {} par heure et {} d'assurance.",
          {E(fixed - insurance), E(hourly), E(insurance)})};
  p.question = "Pour quelle durée les deux loueurs demandent-ils le même prix\u00a0?";
  p.relations = {Rel(0, {X(1)}, {C(fixed), X(0, hourly)}),
                 Rel(1, {X(1)}, {C(fixed - insurance), X(0, hourly), C(insurance)})};
  p.conclusion =
      "Les deux loueurs demandent toujours le même prix\u00a0: le système a une infinité de "
      "solutions, et n'importe quelle durée convient.";
  return Finish(p, SolutionKind::Infinite);
}

Problem Pool(Random& r) {
  for (;;) {
    const int entries = r.Between(5, 30);
    const Rational full = Cents(r, 300, 600, 50), reduced = full - Cents(r, 100, 250, 50);
    const Rational card = (full - reduced) * entries;
    if (card.get_den() != 1) continue;
    Problem p;
    p.quantities = {Count("le nombre d'entrées", "entrée", "entrées", {"entrée"}),
                    Measure("le prix payé dans l'année", Unit::Euro, {"prix", "coût", "paie"})};
    p.sentences = {Say("Sans carte, une entrée à la piscine coûte {}.", {E(full)}),
                   Say("Avec la carte, qui coûte {} par an, l'entrée ne coûte plus que {}.",
                       {E(card), E(reduced)})};
    p.question =
        "Pour combien d'entrées dans l'année paie-t-on le même prix avec ou sans carte, et quel "
        "est ce prix\u00a0? Quand la carte est-elle plus avantageuse\u00a0?";
    p.relations = {Rel(0, {X(1)}, {X(0, full)}), Rel(1, {X(1)}, {C(card), X(0, reduced)})};
    p.answer = "Pour {0}, on paie le même prix avec ou sans carte, {1}.";
    p.conclusion = "Au-delà, la carte est plus avantageuse.";
    return Finish(p, entries, full * entries);
  }
}

// ---- Sharing a sum -------------------------------------------------------

Problem Brothers(Random& r) {
  const int younger = 5 * r.Between(4, 60), more = 5 * r.Between(1, 20);
  Problem p;
  p.quantities = {Measure("la part de l'aîné", Unit::Euro, {"aîné"}),
                  Measure("la part du cadet", Unit::Euro, {"cadet"})};
  p.sentences = {Say("Deux frères se partagent {}.", {E(2 * younger + more)}),
                 Say("L'aîné reçoit {} de plus que le cadet.", {E(more)})};
  p.question = "Quelle est la part de chacun\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(2 * younger + more)}),
                 Compare(1, 0, {X(0)}, {X(1), C(more)})};
  p.answer = "L'aîné reçoit {0} et le cadet reçoit {1}.";
  return Finish(p, younger + more, younger);
}

Problem TimesMore(Random& r) {
  const int k = r.Between(2, 5), ben = 10 * r.Between(2, 30);
  Problem p;
  p.quantities = {Measure("la part d'Anna", Unit::Euro, {"anna"}),
                  Measure("la part de Ben", Unit::Euro, {"ben"})};
  p.sentences = {Say("Anna et Ben se partagent un gain de {}.", {E((k + 1) * ben)}),
                 Say("Anna reçoit {} fois plus que Ben.", {N(k)})};
  p.question = "Combien chacun reçoit-il\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C((k + 1) * ben)}), Compare(1, 0, {X(0)}, {X(1, k)})};
  p.answer = "Anna reçoit {0} et Ben reçoit {1}.";
  return Finish(p, k * ben, ben);
}

Problem PercentMore(Random& r) {
  static const int percents[] = {10, 20, 25, 50};
  const int percent = percents[r.Between(0, 3)], david = 20 * r.Between(2, 25);
  const Rational chloe = david + R(percent * david, 100);
  Problem p;
  p.quantities = {Measure("la part de Chloé", Unit::Euro, {"chloé"}),
                  Measure("la part de David", Unit::Euro, {"david"})};
  p.sentences = {Say("Chloé et David se partagent {}.", {E(chloe + david)}),
                 Say("La part de Chloé dépasse de {} celle de David.", {Pc(percent)})};
  p.question = "Quelle est la part de chacun\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(chloe + david)}),
                 Compare(1, 0, {X(0)}, {X(1), Pct(1, percent)})};
  p.answer = "Chloé reçoit {0} et David reçoit {1}.";
  return Finish(p, chloe, david);
}

Problem Donation(Random& r) {
  const int total = 5 * r.Between(6, 40), gift = r.Between(2, 10);
  Problem p;
  p.quantities = {Measure("la somme d'Emma", Unit::Euro, {"emma"}),
                  Measure("la somme de Noé", Unit::Euro, {"noé"})};
  p.sentences = {Say("Emma et Noé ont {} à eux deux.", {E(total)}),
                 Say("Si chacun donne {} à une association, il leur reste {} à eux deux.",
                     {E(gift), E(total - 2 * gift)})};
  p.question = "Quelle somme chacun possède-t-il\u00a0?";
  p.relations = {Sum(0, {X(0), X(1)}, {C(total)}),
                 Rel(1, {X(0), C(-gift), X(1), C(-gift)}, {C(total - 2 * gift)})};
  p.conclusion =
      "On ne peut pas trouver la somme de chacun\u00a0: la deuxième phrase redit la première, et "
      "le système a une infinité de solutions.";
  return Finish(p, SolutionKind::Infinite);
}

Problem SchoolTrip(Random& r) {
  const int k = r.Between(5, 12), teachers = r.Between(2, 6);
  Problem p;
  p.quantities = {
      Count("le nombre d'élèves", "élève", "élèves", {"élève"}),
      Count("le nombre de professeurs", "professeur", "professeurs", {"professeur", "prof"})};
  p.sentences = {Say("Pour une sortie, il y a {} fois plus d'élèves que de professeurs.", {N(k)}),
                 Say("En tout, {} personnes montent dans le car.", {N((k + 1) * teachers)})};
  p.question = "Combien y a-t-il d'élèves, et combien de professeurs\u00a0?";
  p.relations = {Compare(0, 0, {X(0)}, {X(1, k)}), Sum(1, {X(0), X(1)}, {C((k + 1) * teachers)})};
  p.answer = "Il y a {0} et {1}.";
  return Finish(p, k * teachers, teachers);
}

}  // namespace

const std::vector<Template>& Bank() {
  static const std::vector<Template> bank = {
      {"cinema", Topic::Tickets, SolutionKind::One, Cinema},
      {"viennoiseries", Topic::Tickets, SolutionKind::One, Pastries},
      {"musee", Topic::Tickets, SolutionKind::One, Museum},
      {"concert", Topic::Tickets, SolutionKind::One, Concert},
      {"cahiers", Topic::Tickets, SolutionKind::Infinite, Notebooks},
      {"glaces", Topic::Tickets, SolutionKind::None, IceCreams},
      {"tirelire", Topic::Coins, SolutionKind::One, PiggyBank},
      {"billets", Topic::Coins, SolutionKind::One, Notes},
      {"petites-pieces", Topic::Coins, SolutionKind::One, SmallCoins},
      {"machine-a-cafe", Topic::Coins, SolutionKind::One, Till},
      {"ferme", Topic::HeadsAndLegs, SolutionKind::One, Farm},
      {"velos-tricycles", Topic::HeadsAndLegs, SolutionKind::One, Cycles},
      {"terrarium", Topic::HeadsAndLegs, SolutionKind::One, Terrarium},
      {"parking", Topic::HeadsAndLegs, SolutionKind::One, Parking},
      {"somme-des-ages", Topic::Ages, SolutionKind::One, AgesSum},
      {"mere-fille", Topic::Ages, SolutionKind::One, MotherDaughter},
      {"pere-fils", Topic::Ages, SolutionKind::One, FatherSon},
      {"frere-soeur", Topic::Ages, SolutionKind::One, Siblings},
      {"rectangle-difference", Topic::Rectangles, SolutionKind::One, RectangleDifference},
      {"terrain", Topic::Rectangles, SolutionKind::One, RectangleTimes},
      {"rectangle-aire", Topic::Rectangles, SolutionKind::One, RectangleArea},
      {"enclos", Topic::Rectangles, SolutionKind::One, Enclosure},
      {"rectangle-impossible", Topic::Rectangles, SolutionKind::None, RectangleImpossible},
      {"cafe", Topic::Mixtures, SolutionKind::One, Coffee},
      {"association-sportive", Topic::Mixtures, SolutionKind::One, SportsClub},
      {"soldes", Topic::Mixtures, SolutionKind::One, Sales},
      {"eau-salee", Topic::Mixtures, SolutionKind::One, SaltWater},
      {"placement", Topic::Mixtures, SolutionKind::One, Savings},
      {"cycliste", Topic::Speeds, SolutionKind::One, Cyclist},
      {"trains", Topic::Speeds, SolutionKind::One, Trains},
      {"bateau", Topic::Speeds, SolutionKind::One, Boat},
      {"course-marche", Topic::Speeds, SolutionKind::One, Jogging},
      {"chiffres-echanges", Topic::Digits, SolutionKind::One, DigitsSwap},
      {"chiffres-double", Topic::Digits, SolutionKind::One, DigitsDouble},
      {"chiffres-fois-somme", Topic::Digits, SolutionKind::One, DigitsTimes},
      {"taxis", Topic::Tariffs, SolutionKind::One, Taxis},
      {"forfaits", Topic::Tariffs, SolutionKind::One, Phones},
      {"salles-de-sport", Topic::Tariffs, SolutionKind::None, Gyms},
      {"location-velo", Topic::Tariffs, SolutionKind::Infinite, BikeHire},
      {"piscine", Topic::Tariffs, SolutionKind::One, Pool},
      {"freres", Topic::Sharing, SolutionKind::One, Brothers},
      {"fois-plus", Topic::Sharing, SolutionKind::One, TimesMore},
      {"pourcentage-de-plus", Topic::Sharing, SolutionKind::One, PercentMore},
      {"don", Topic::Sharing, SolutionKind::Infinite, Donation},
      {"sortie-scolaire", Topic::Sharing, SolutionKind::One, SchoolTrip},
  };
  return bank;
}

Problem Draw(const Template& problemTemplate, std::uint64_t seed) {
  Random random(seed);
  Problem problem = problemTemplate.make(random);
  problem.key = problemTemplate.key;
  problem.topic = problemTemplate.topic;
  return problem;
}

}  // namespace problems
