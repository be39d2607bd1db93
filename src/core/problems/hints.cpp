// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "problems/hints.h"

#include <algorithm>

#include "problems/french.h"
#include "problems/modelling.h"

namespace problems {

namespace {

/// A coefficient as a pupil writes it before a letter: "", "-", "0,45", "(1/6)".
std::string Coefficient(const Rational& value) {
  if (value == 1) return "";
  if (value == -1) return "-";
  const std::string text = Decimal(value);
  return text.find('/') == std::string::npos ? text : "(" + text + ")";
}

std::string Side(std::vector<Term> terms, Choice choice) {
  // x is written before y, as pupils expect, whatever the statement's order.
  const auto isX = [&](const Term& t) { return t.quantity == choice.x; };
  const auto isY = [&](const Term& t) { return t.quantity == choice.y; };
  const auto x = std::find_if(terms.begin(), terms.end(), isX);
  const auto y = std::find_if(terms.begin(), terms.end(), isY);
  if (x != terms.end() && y != terms.end() && y < x &&
      std::count_if(terms.begin(), terms.end(), isX) == 1 &&
      std::count_if(terms.begin(), terms.end(), isY) == 1) {
    std::iter_swap(x, y);
  }
  std::string text;
  for (const Term& term : terms) {
    std::string piece;
    if (term.quantity == kConstant) {
      piece = Decimal(term.coefficient);
    } else {
      const char* letter = term.quantity == choice.x ? "x" : "y";
      const Rational divisor = term.printed == 0 ? Rational(0) : term.printed / term.coefficient;
      // 10 km/h for a time in minutes: "10x/60", as a pupil converts it.
      const bool converted = term.mark == Mark::OtherUnit && !IsFiniteDecimal(term.coefficient) &&
                             divisor.get_den() == 1 && divisor > 0;
      piece = converted ? Coefficient(term.printed) + letter + "/" + Decimal(divisor)
                        : Coefficient(term.coefficient) + letter;
    }
    if (text.empty()) {
      text = piece;
    } else if (piece[0] == '-') {
      text += " - " + piece.substr(1);
    } else {
      text += " + " + piece;
    }
  }
  return text.empty() ? "0" : text;
}

/// The sentence quoted, with each word of the statement that names a
/// quantity marked where it stands in the hint.
Hint QuotedWithMarks(const Problem& problem, const std::string& before, std::string sentence,
                     const std::string& after) {
  Hint hint;
  sentence = WithoutFullStop(sentence);
  const std::string opening = before + "«" + kNbsp;
  hint.text = opening + sentence + kNbsp + "»" + after;
  const std::string lower = AsciiLower(sentence);
  const auto mark = [&](int q, const std::string& keyword) {
    for (std::size_t at = lower.find(keyword); at != std::string::npos;
         at = lower.find(keyword, at + 1)) {
      const std::size_t begin = opening.size() + at;
      const bool overlaps = std::any_of(hint.marked.begin(), hint.marked.end(), [&](auto& m) {
        return begin < m.end && m.begin < begin + keyword.size();
      });
      if (!overlaps) hint.marked.push_back({begin, begin + keyword.size(), q});
    }
  };
  for (int q = 0; q < 2; ++q) {
    for (const std::string& keyword : problem.quantities[q].keywords) {
      mark(q, keyword);
      // The keywords are written as a pupil types them ("de 10 €"), the
      // statement with a no-break space between a number and its unit.
      std::string printed;
      for (std::size_t i = 0; i < keyword.size(); ++i) {
        const bool afterDigit = i > 0 && keyword[i - 1] >= '0' && keyword[i - 1] <= '9';
        printed += keyword[i] == ' ' && afterDigit ? std::string(kNbsp) : keyword.substr(i, 1);
      }
      if (printed != keyword) mark(q, printed);
    }
  }
  std::sort(hint.marked.begin(), hint.marked.end(),
            [](const Marked& a, const Marked& b) { return a.begin < b.begin; });
  return hint;
}

}  // namespace

const char* SkillKey(Skill skill) {
  switch (skill) {
    case Skill::ChooseUnknowns:
      return "choose_unknowns";
    case Skill::TranslateSentence:
      return "translate_sentence";
    case Skill::AnswerQuestion:
      return "answer_question";
  }
  return "translate_sentence";
}

const char* SkillName(Skill skill) {
  switch (skill) {
    case Skill::ChooseUnknowns:
      return "Choisir les inconnues";
    case Skill::TranslateSentence:
      return "Traduire une phrase en équation";
    case Skill::AnswerQuestion:
      return "Répondre à la question";
  }
  return "";
}

Skill SkillOf(Step step) {
  switch (step) {
    case Step::ChooseUnknowns:
      return Skill::ChooseUnknowns;
    case Step::WriteEquation:
      return Skill::TranslateSentence;
    case Step::Answer:
      return Skill::AnswerQuestion;
  }
  return Skill::TranslateSentence;
}

std::string EquationText(const Relation& relation, Choice choice) {
  return Side(relation.left, choice) + " = " + Side(relation.right, choice);
}

Hint ProblemHint(const Problem& problem, Choice choice, Step step, int level,
                 std::array<bool, 2> written) {
  level = std::clamp(level, 1, 3);
  const std::string& first = problem.quantities[0].name;
  const std::string& second = problem.quantities[1].name;
  const std::string& xName = problem.quantities[choice.x].name;
  const std::string& yName = problem.quantities[choice.y].name;
  const int next = written[0] && !written[1] ? 1 : 0;
  const Relation& relation = problem.relations[next];
  switch (step) {
    case Step::ChooseUnknowns:
      if (level == 1) {
        return {
            "Repérez les deux quantités que la question demande\u00a0: l'une s'appellera x, "
            "l'autre y.",
            {}};
      }
      if (level == 2) {
        return QuotedWithMarks(problem, "Relisez la question ", problem.question,
                               "\u00a0: elle demande " + first + " et " + second + ".");
      }
      return {"Par exemple, x désigne " + first + " et y désigne " + second + ".", {}};
    case Step::WriteEquation:
      if (level == 1) {
        return {
            "Cherchez une phrase de l'énoncé qui relie les deux quantités\u00a0: elle donne "
            "une équation, où chaque quantité est remplacée par x ou par y.",
            {}};
      }
      if (level == 2) {
        return QuotedWithMarks(problem, "Traduisez la phrase ",
                               problem.sentences[relation.sentence],
                               ", où x désigne " + xName + " et y désigne " + yName + ".");
      }
      return {"Une équation possible\u00a0: " + EquationText(relation, choice) + ".", {}};
    case Step::Answer:
      if (level == 1) {
        return {
            "Revenez à la question\u00a0: dites, dans une phrase, ce que vaut chaque "
            "quantité, avec son unité.",
            {}};
      }
      if (level == 2) {
        return {"La question est\u00a0: " + problem.question + " Le couple trouvé donne " + xName +
                    " (x) et " + yName + " (y).",
                {}};
      }
      return {"Une réponse possible\u00a0: " + Quoted(ModelAnswer(problem)) + ".", {}};
  }
  return {};
}

}  // namespace problems
