// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/french.h"

#include <algorithm>
#include <cctype>

namespace problems {

namespace {

using notebook::Rational;

/// The whole part grouped by three digits once it has five digits or more,
/// as French texts print large numbers; "1240" stays in one piece.
std::string Grouped(const std::string& digits) {
  if (digits.size() < 5) return digits;
  std::string out;
  const std::size_t head = digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (i + 3 - head) % 3 == 0) out += kThinNbsp;
    out += digits[i];
  }
  return out;
}

/// Digits after the comma: how many a finite decimal needs, or -1.
int DecimalPlaces(const Rational& value) {
  Rational scaled = value;
  for (int places = 0; places <= 12; ++places) {
    if (scaled.get_den() == 1) return places;
    scaled *= 10;
  }
  return -1;
}

std::string WithPlaces(const Rational& value, int places) {
  mpz_class scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  const Rational scaled = value * Rational(scale);
  mpz_class whole = scaled.get_num() / scaled.get_den();
  const bool negative = whole < 0;
  if (negative) whole = -whole;
  const mpz_class integer = whole / scale;
  std::string out = (negative ? "-" : "") + Grouped(integer.get_str());
  if (places > 0) {
    std::string fraction = mpz_class(whole % scale).get_str();
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    out += "," + fraction;
  }
  return out;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

/// The byte length of a space that may sit between groups of digits at
/// `at`: plain, no-break or narrow no-break; 0 when there is none.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == ' ') return 1;
  if (text.substr(at, 2) == kNbsp) return 2;
  if (text.substr(at, 3) == kThinNbsp) return 3;
  return 0;
}

bool StartsWithVowel(std::string_view word) {
  static const char* const vowels[] = {"a", "e", "i", "o", "u", "A", "E", "I", "O", "U",
                                       "é", "è", "ê", "à", "â", "î", "ô", "û", "É", "È"};
  for (const char* vowel : vowels) {
    if (word.substr(0, std::string_view(vowel).size()) == vowel) return true;
  }
  return false;
}

std::string Excerpt(std::string_view text, std::size_t at) {
  // Cut between characters, never inside one's UTF-8 bytes.
  const auto inside = [&](std::size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  std::size_t begin = std::min(at, text.size()) < 12 ? 0 : std::min(at, text.size()) - 12;
  std::size_t end = std::min(begin + 24, text.size());
  while (begin > 0 && inside(begin)) --begin;
  while (inside(end)) ++end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

std::string Decimal(const Rational& value) {
  const int places = DecimalPlaces(value);
  if (places < 0) return value.get_str();
  return WithPlaces(value, places);
}

bool IsFiniteDecimal(const Rational& value) {
  return DecimalPlaces(value) >= 0;
}

std::string Money(const Rational& value) {
  const int places = DecimalPlaces(value);
  const std::string number = places == 0                 ? WithPlaces(value, 0)
                             : places > 0 && places <= 2 ? WithPlaces(value, 2)
                                                         : Decimal(value);
  return number + kNbsp + "€";
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string WithArticle(const std::string& name) {
  const std::string lower = AsciiLower(name);
  static const char* const kDeterminers[] = {
      "le ", "la ",  "les ",  "l'",  "l’",   "un ",    "une ", "des ", "du ", "son ",
      "sa ", "ses ", "leur ", "ce ", "cet ", "cette ", "ces ", "mon ", "ma ", "mes "};
  for (const char* determiner : kDeterminers) {
    if (lower.rfind(determiner, 0) == 0) return name;
  }
  const std::string noun = lower.substr(0, lower.find_first_of(" ' "));
  // The nouns a quantity of the chapter is usually named by; their gender
  // cannot be told from their spelling ("le nombre", "la masse").
  static const char* const kMasculine[] = {
      "nombre",    "prix",     "poids",   "temps",    "montant", "volume", "coût",    "cout",
      "tarif",     "total",    "salaire", "budget",   "score",   "rayon",  "débit",   "trajet",
      "loyer",     "chiffre",  "stock",   "effectif", "gain",    "revenu", "produit", "côté",
      "périmètre", "diamètre", "contenu", "billet",   "ticket",  "paquet", "lot",     "flux"};
  static const char* const kFeminine[] = {
      "masse",       "longueur",   "largeur",      "hauteur",    "taille",     "distance",
      "durée",       "duree",      "vitesse",      "somme",      "valeur",     "quantité",
      "quantite",    "part",       "surface",      "recette",    "dépense",    "depense",
      "note",        "population", "consommation", "contenance", "capacité",   "profondeur",
      "température", "mise",       "facture",      "moyenne",    "différence", "production",
      "superficie",  "charge",     "remise",       "taxe",       "pièce"};
  // A label's capital ("Prix d'un croissant") is no longer at the start.
  std::string small = name;
  if (small.size() > 1 && std::isupper(static_cast<unsigned char>(small[0])) &&
      !std::isupper(static_cast<unsigned char>(small[1]))) {
    small[0] = lower[0];
  }
  for (const char* word : kMasculine) {
    if (noun == word) return "le " + small;
  }
  for (const char* word : kFeminine) {
    if (noun == word) return "la " + small;
  }
  if (!noun.empty() && (noun.back() == 's' || noun.back() == 'x')) return "les " + small;
  if (StartsWithVowel(noun)) return "l'" + small;
  return "la quantité «" + std::string(kNbsp) + name + kNbsp + "»";
}

std::string WithoutFullStop(std::string sentence) {
  if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
  return sentence;
}

std::vector<FoundNumber> ReadNumbers(std::string_view text) {
  std::vector<FoundNumber> found;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i]) || (i > 0 && IsDigit(text[i - 1]))) {
      ++i;
      continue;
    }
    FoundNumber number;
    number.begin = i;
    std::string digits;
    std::size_t group = 0;
    while (i < text.size() && IsDigit(text[i])) digits += text[i++], ++group;
    // Further groups of exactly three digits held by a space.
    for (;;) {
      const std::size_t space = SpaceAt(text, i);
      if (space == 0 || group > 3) break;
      std::size_t j = i + space;
      std::size_t count = 0;
      while (j + count < text.size() && IsDigit(text[j + count])) ++count;
      if (count != 3) break;
      digits += std::string(text.substr(j, 3));
      i = j + 3;
      group = 3;
    }
    std::string fraction;
    if (i + 1 < text.size() && (text[i] == ',' || text[i] == '.') && IsDigit(text[i + 1])) {
      ++i;
      while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
    }
    mpz_class scale = 1;
    for (std::size_t k = 0; k < fraction.size(); ++k) scale *= 10;
    number.value = Rational(mpz_class(digits + fraction, 10), scale);
    number.value.canonicalize();
    if (number.begin > 0 && text[number.begin - 1] == '-') {
      number.value = -number.value;
      --number.begin;
    }
    number.end = i;
    found.push_back(number);
  }
  return found;
}

std::vector<std::string> TypographyFaults(std::string_view text) {
  std::vector<std::string> faults;
  const auto fault = [&](std::size_t at, const std::string& what) {
    faults.push_back(what + "\u00a0: «" + std::string(kNbsp) + Excerpt(text, at) + kNbsp + "».");
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':' || c == ';' || c == '!' || c == '?') {
      if (i == 0 || !(i >= 2 && text.substr(i - 2, 2) == kNbsp)) {
        fault(i, "Il manque une espace insécable avant «" + std::string(kNbsp) + c + kNbsp + "»");
      }
    }
    if (text.substr(i, 2) == "«" && text.substr(i + 2, 2) != kNbsp) {
      fault(i, "Il manque une espace insécable après le guillemet ouvrant");
    }
    if (text.substr(i, 2) == "»" && !(i >= 2 && text.substr(i - 2, 2) == kNbsp)) {
      fault(i, "Il manque une espace insécable avant le guillemet fermant");
    }
    if (c == ' ' && i + 1 < text.size() && text[i + 1] == ' ') fault(i, "Deux espaces se suivent");
    if (text.substr(i, 3) == "€" && i > 0) {
      const bool held = i >= 2 && text.substr(i - 2, 2) == kNbsp;
      if (!held && (IsDigit(text[i - 1]) || text[i - 1] == ' ')) {
        fault(i, "Le symbole € doit suivre le nombre après une espace insécable");
      }
    }
    if (c == '.' && i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size() && IsDigit(text[i + 1])) {
      fault(i, "Un nombre décimal s'écrit avec une virgule");
    }
  }
  // Elision: "de", "que", "le", "la" before a vowel.
  for (const char* word : {"de ", "que ", "le ", "la ", "De ", "Que ", "Le ", "La "}) {
    const std::string_view w(word);
    for (std::size_t at = text.find(w); at != std::string_view::npos; at = text.find(w, at + 1)) {
      const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\'';
      if (starts && StartsWithVowel(text.substr(at + w.size()))) {
        fault(at, "Il faut une élision (d', qu', l')");
      }
    }
  }
  // Every sentence ends with its stop; the text ends with one.
  std::size_t last = text.find_last_not_of(' ');
  if (last == std::string_view::npos || std::string(".?!").find(text[last]) == std::string::npos) {
    fault(last == std::string_view::npos ? 0 : last, "La phrase doit finir par un point");
  }
  return faults;
}

}  // namespace problems
