// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// An automated pupil. It reads the system from the screen, solves it with its
// own arithmetic and carries the exercise to "Bravo !" by clicks and typing,
// checking on the way the captions, positions and focus each step must show.
//
// Every expected text is worked out here from the rules a pupil is taught,
// never taken from the window's captions or from the exercise library, so a
// fault in either shows up as a difference.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QWidget;
class Tfm;

class Pupil {
 public:
  using Int = std::int64_t;

  enum class Multiply { Auto, First, Second, Both, Neither };
  enum class Eliminate { Auto, X, Y };
  enum class Operation { Auto, Subtract, Add };

  /// How the pupil goes about an exercise; Auto picks what the system allows
  /// (no multiplier if possible, then one, then both; x before y; positive
  /// multipliers).
  struct Plan {
    Multiply multiply = Multiply::Auto;
    Eliminate eliminate = Eliminate::Auto;
    Operation operation = Operation::Auto;
    /// The equation the first value found is put into: 0 or 1.
    int equation = 0;
    /// Multipliers typed as they stand in both ticked boxes; overrides the
    /// three choices above.
    std::optional<std::pair<Int, Int>> multipliers;
    /// Types the rewritten equations with every coefficient written ("1x",
    /// "-1y") instead of the bare letters Duvara shows.
    bool writesOnes = false;
  };

  /// The system read from eq1 and eq2, and its solution.
  struct System {
    Int a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
    Int x = 0, y = 0;
  };

  /// The rows after the choice of the equation, for one equation.
  struct Substitution {
    QString head;             ///< eq5's caption when croix is placed
    QString whole;            ///< eq5's final caption
    QString unknownEquation;  ///< eq6
    QString transpose;        ///< fe6
    QString transposeMessage;
    QString unknownTerm;  ///< eq7
    QString sum;          ///< fe7
    QString soughtLabel;  ///< eq8 and eq9
    QString division;     ///< fe8
    QString value;        ///< fe9
  };

  /// What the pupil worked out for the current exercise and plan.
  struct Answers {
    Multiply multiply = Multiply::Neither;  ///< the boxes ticked
    Int k1 = 1, k2 = 1;
    bool adding = false;
    QString rewritten1, rewritten2;            ///< as Duvara shows them
    QString typed1, typed2;                    ///< as the pupil types them
    QString sign, x1, y1, rhs1, x2, y2, rhs2;  ///< the column's captions
    Int A = 0, B = 0, C = 0, R = 0;
    bool yRemains = false;
    QString fe1, fe2, fe3;
    QString combined;  ///< res3
    QString label;     ///< " x" or " y"
    QString division;  ///< empty when R is 1 or -1: that row is skipped
    QString value;
    QString item0, item1;  ///< RG2
    int equation = 0;
    Substitution substitution;  ///< for `equation`
    QString couple;
  };

  /// The steps, in the order they open.
  enum class Step {
    Multipliers,
    FirstEquation,
    SecondEquation,
    Operation,
    Column,
    Division,
    Value,
    Equation,
    Transpose,
    Sum,
    SecondDivision,
    SecondValue,
    Couple,
    Done
  };

  explicit Pupil(Tfm& form);

  /// Presses "Nouveau système" (from any state) and finishes the exercise.
  bool Play(const Plan& plan);
  bool Play();
  /// Presses "Nouveau système", then goes on until `step` is open, its
  /// answer not yet given (Step::Done: after "Bravo !").
  bool ReachStep(Step step, const Plan& plan);
  bool ReachStep(Step step);

  /// Presses "Nouveau système"; reads the system shown and solves it.
  bool NewExercise();
  /// Reads the system shown (started by any means) and solves it.
  bool ReadShownSystem();
  /// Works out every answer for the system read and the plan; acts on nothing.
  bool Decide(const Plan& plan);
  /// Gives the answer of the step that is open and checks the next one opens.
  bool Answer(Step step);
  /// Answers every step from `from` (open now) to the couple and "Bravo !".
  bool Finish(Step from = Step::Multipliers);

  /// Whether the plan cancels an unknown of the system.
  static bool Feasible(const System& system, const Plan& plan);
  /// The rows after choosing equation `index` (0 or 1) for the current answers.
  Substitution SubstitutionInto(int index) const;

  const System& system() const { return system_; }
  const Answers& answers() const { return answers_; }
  /// What went wrong, with what was expected and what the window showed.
  const QString& error() const { return error_; }
  /// How many times the focus was checked (only while the window is shown).
  int focusChecks() const { return focusChecks_; }

  /// Parses "ax+by=c" or "ax-by=c" as EquationText writes it ("x" for 1x).
  static bool ParseEquation(const QString& text, Int& a, Int& b, Int& c);
  /// The pupil's own writing of an equation, a quotient and a number.
  static QString Equation(Int a, Int b, Int c);
  static QString Quotient(Int divisor, Int dividend);
  static QString Number(Int value) { return QString::number(value); }

 private:
  bool AnswerRange(Step from, Step to);
  bool ChooseMultipliers();
  bool Rewrite(int which);
  bool ChooseOperation();
  bool WriteColumn();
  bool WriteDivision();
  bool WriteValue();
  bool ChooseEquation();
  bool WriteTranspose();
  bool WriteSum();
  bool WriteSecondDivision();
  bool WriteSecondValue();
  bool WriteCouple();

  /// Runs a pupil's action and checks that it showed exactly the boxes given.
  template <typename Action>
  bool Act(const QString& what, Action action, const QStringList& boxes = {});
  bool Fail(const QString& what);
  bool Check(bool ok, const QString& what);
  bool Same(const QString& what, const QString& seen, const QString& expected);
  bool SameInt(const QString& what, Int seen, Int expected);
  /// A width that ends where the ink of `text` ends in the label's font.
  bool Inked(const QString& what, Int width, const QLabel* label, const QString& text);
  bool Visible(const QWidget* widget, bool visible);
  bool FocusIn(const QWidget* widget);
  bool Row(const QWidget* widget, int left, int top);

  Tfm& form_;
  System system_;
  Answers answers_;
  QString error_;
  int focusChecks_ = 0;
};
