// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The progress of one exercise through the guided solution: which row is
// open, what each row accepts, the verdict on a typed answer and the rows a
// verdict opens or withdraws. The window only shows what this decides.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/row.h"
#include "exercise/steps.h"

namespace exercise {

enum class Outcome {
  Ignored,   ///< the answer came for a row that is not open: nothing changed
  Refused,   ///< wrong: the row stays open, the message says why
  Accepted,  ///< right: the next row is open (or, for the couple, the exercise is won)
};

/// What came of one answer.
struct Verdict {
  Outcome outcome = Outcome::Ignored;
  /// The message box's text: the refusal, or "Bravo !" for the right couple;
  /// empty for any other accepted answer.
  std::string message;
  /// When a right answer written otherwise was accepted (equivalent
  /// writings), one text per box of the row (the multipliers: two, empty
  /// for one not read): what the box holds in its usual writing. Empty when
  /// nothing was rewritten.
  std::vector<std::string> written;
  /// The usual writings taken in place of the pupil's, in box order.
  std::vector<std::string> usual;
  /// What the panel says of them: "Juste. On l'écrit d'habitude : « +8 »."
  std::string remark;

  bool accepted() const { return outcome == Outcome::Accepted; }
  bool refused() const { return outcome == Outcome::Refused; }
};

/// The three numbers typed in the column, as the pupil must write them.
struct ColumnAnswer {
  std::string x, y, rhs;
};

/// How the judge of writings reads a refused answer: right, right but
/// written otherwise in box `box` (the first box that differs), or wrong.
struct WritingCheck {
  enum class Kind { Right, WrittenOtherwise, Wrong };
  Kind kind = Kind::Wrong;
  std::size_t box = 0;
};

/// The teacher's policy of equivalent writings: what is right but written
/// otherwise is told by the diagnosis, which lives in the feedback library
/// (itself built on this one), so the session hands the progress a judge.
class WritingJudge {
 public:
  virtual ~WritingJudge() = default;
  /// Reads `boxes`, the answer at `row` (`equation`: the one chosen for the
  /// substitution, or -1).
  virtual WritingCheck Check(const Exercise& exercise, Row row, int equation,
                             const std::vector<std::string>& boxes) const = 0;
  /// A multiplier in its usual writing: no spaces, a plain minus sign.
  virtual std::string UsualNumber(const std::string& typed) const = 0;
};

/// Everything the window shows of the exercise, decided by the progress:
/// which rows stand on the screen, their captions, the choices ticked, which
/// row each validate button serves and which row takes the focus. No pixel:
/// the window's layout maps rows to places.
struct Screen {
  Row open = Row::None;  ///< the open row

  // The system and the multipliers.
  bool system = false;  ///< the brace and the two equations
  std::string equation1, equation2;
  bool box[2] = {false, false};     ///< the boxes "Je multiplie la … équation"
  bool ticked[2] = {false, false};  ///< a box ticked: its "par" and its multiplier shown
  bool dot[2] = {false, false};     ///< the full stop after an accepted multiplier
  bool continueButton = false;      ///< "continuer"

  // The rewritten equations.
  bool question = false;  ///< the question, its edit and "Valider"
  std::string questionText;
  bool rewritten = false;  ///< the rewritten system and the choice of operation
  std::string rewritten1, rewritten2;
  int operationTicked = -1;  ///< 0 subtract, 1 add, -1 none

  // The column and the combined equation.
  bool column = false;
  ColumnTexts columnTexts;
  bool combined = false;  ///< the rule and the combined equation
  std::string combinedText;
  bool division = false;     ///< the division row (skipped for a coefficient 1 or -1)
  bool value = false;        ///< the value row
  std::string unknownLabel;  ///< " x" or " y": the unknown the solve rows give
  /// The row the solve step's validate button stands on (Division or Value),
  /// and whether it is shown.
  Row solveButtonRow = Row::Division;
  bool solveButton = false;

  // The substitution and the conclusion.
  bool substitution = false;  ///< the choice of equation
  std::string substitutionItems[2];
  int equationTicked = -1;
  bool transpose = false;       ///< the chosen equation with the value put in, and the term row
  std::string substitutedHead;  ///< the part before the multiplication sign
  std::string substitutedText;  ///< the whole substituted equation (three spaces hold the sign)
  std::string unknownEquation;  ///< the term sought and the right-hand side ("-5x=14")
  bool sum = false;
  std::string sumLabel;  ///< the term sought followed by "=" ("-5x=")
  bool secondDivision = false;
  bool secondValue = false;
  std::string soughtLabel;  ///< " x=" or " y="
  bool conclusion = false;
  /// The row the substitution's validate button stands level with
  /// (Transpose to Couple), and whether it is shown.
  Row substitutionButtonRow = Row::Transpose;
  bool substitutionButton = false;

  /// The row whose control takes the focus as it opens (Row::None: the
  /// focus stays where it is), and how many times a row has opened since the
  /// program started: a window that has shown this opening does not empty
  /// and focus the row again.
  Row focus = Row::None;
  int opening = 0;
};

class Progress {
 public:
  // --- State ---------------------------------------------------------------

  /// The open row; Row::None before the first exercise.
  Row row() const { return row_; }
  const Exercise& exercise() const { return exercise_; }
  /// Whether the accepted multipliers multiply equation 1 (which = 1) or 2.
  bool multiplies(int which) const { return which == 1 ? multipliesFirst_ : multipliesSecond_; }
  /// The equation chosen for the substitution: 0, 1, or -1 while none is.
  int equation() const { return equation_; }
  /// The combined equation as the window writes it, once the column is validated.
  const std::string& combinedText() const { return combinedText_; }
  /// Whether the solve step has no division row: the combined equation's
  /// remaining coefficient is 1 or -1 (meaningful once the column is validated).
  bool SkipsDivision() const;
  /// Whether the substitution has no division row: the sought unknown's
  /// coefficient in the chosen equation is 1 or -1 (once an equation is chosen).
  bool SkipsSecondDivision() const;
  /// Whether the substitution has no value row either: the coefficient is 1,
  /// so the sum row ("x=" and the sum) already gives the value.
  bool SkipsSecondValue() const;
  /// Whether box `which` (1 or 2) is ticked.
  bool ticked(int which) const { return ticked_[which == 1 ? 0 : 1]; }
  /// Everything the window shows of the exercise now.
  Screen screen() const;

  // --- Starting ------------------------------------------------------------

  /// Draws a new system by the level's rules and opens the multipliers. k1,
  /// k2, adding and yRemains keep their values until a step sets them again.
  void Start(RandomSource& random, Level level = kDefaultLevel);
  /// Opens the multipliers on the system (a1 … c2, xsol, ysol) of `system`.
  void Start(const Exercise& system);

  /// A multiplier's box ticked or unticked (which = 1 or 2), at any row:
  /// its "par" and its edit follow. Nothing else changes.
  void Tick(int which, bool ticked);

  /// The writing policy: with no judge (the start) every answer is checked
  /// as described, in its one writing; with one, a right answer written
  /// otherwise is accepted in its usual writing (Verdict::written, usual and
  /// remark). The judge is not owned and must outlive its use.
  void SetWritingJudge(const WritingJudge* judge) { judge_ = judge; }

  // --- Answers -------------------------------------------------------------

  /// "continuer": each multiplier is the text typed, or nothing when its
  /// equation is not multiplied (then 1). A text that is not an integer
  /// throws ConversionError; k1 is then already stored when only k2 failed.
  /// Under a judge, a multiplier that reads as an integer once in its usual
  /// writing is taken so, unless the multipliers are refused even then.
  Verdict SubmitMultipliers(const std::optional<std::string>& first,
                            const std::optional<std::string>& second);
  /// Subtracting (adding false) or adding; accepted from the choice's row
  /// on. An accepted choice withdraws every row after the column.
  Verdict ChooseOperation(bool adding);
  /// The three numbers of the column.
  Verdict SubmitColumn(const ColumnAnswer& typed);
  /// The equation (0 or 1) the known value is put into; accepted from the
  /// choice's row on, it withdraws the rows after the transpose row.
  Verdict ChooseEquation(int index);
  /// The answer of the open row when it has one edit: a rewritten equation,
  /// a division, a value, the term that changes side, the sum, the couple.
  Verdict Submit(const std::string& typed);
  /// The open row's answer, its boxes in order (the column's three, or the
  /// one of the other rows); Ignored when the row is not open.
  Verdict Submit(Row row, const std::vector<std::string>& boxes);

  // --- What each row expects -------------------------------------------------

  /// The exact text the one-edit row accepts (empty for the other rows).
  std::string Expected(Row row) const;
  /// The column's three answers for the chosen operation.
  ColumnAnswer ExpectedColumn() const;
  /// Whether subtracting (adding false) or adding cancels an unknown.
  bool Cancels(bool adding) const;

 private:
  Verdict Refuse(std::string message) const;
  /// The checks as described, in the one writing each box accepts.
  Verdict CheckMultipliers(const std::optional<std::string>& first,
                           const std::optional<std::string>& second);
  Verdict CheckColumn(const ColumnAnswer& typed);
  Verdict CheckOne(const std::string& typed);
  Verdict Check(const std::vector<std::string>& boxes);
  /// A refused answer read by the judge: each box right but written
  /// otherwise takes its usual writing, until the whole answer is accepted;
  /// `refused` stands when a box holds a real mistake.
  Verdict InUsualWriting(const std::vector<std::string>& boxes, Verdict refused);
  /// Opens `next`: it takes the focus and its edits start empty, unless
  /// `opens` is false (the couple typed again after "Bravo !").
  Verdict Accept(Row next, std::string message = {}, bool opens = true);
  void Open(Row row);

  Exercise exercise_;
  Row row_ = Row::None;
  bool multipliesFirst_ = false;
  bool multipliesSecond_ = false;
  int equation_ = -1;
  std::string combinedText_;
  bool ticked_[2] = {false, false};
  int operationTicked_ = -1;
  Row focus_ = Row::None;
  int opening_ = 0;
  const WritingJudge* judge_ = nullptr;
};

}  // namespace exercise
