// The progress of one exercise through the guided solution: which row is
// open, what each row accepts, the verdict on a typed answer and the rows a
// verdict opens or withdraws. The window only shows what this decides.
#pragma once

#include <optional>
#include <string>

#include "exercise/exercise.h"
#include "exercise/generator.h"
#include "exercise/levels.h"
#include "exercise/row.h"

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

  bool accepted() const { return outcome == Outcome::Accepted; }
  bool refused() const { return outcome == Outcome::Refused; }
};

/// The three numbers typed in the column, as the pupil must write them.
struct ColumnAnswer {
  std::string x, y, rhs;
};

/// Where a validate button stands, in the window's pixels.
struct Place {
  int left = 0;
  int top = 0;
  friend bool operator==(const Place& l, const Place& r) {
    return l.left == r.left && l.top == r.top;
  }
};

/// The place of the solve step's validate button (Button5) while `row` is
/// open: the division row until the value row opens, then the value row,
/// where it stays (hidden) for the rest of the exercise.
Place Button5Place(Row row);
/// The place of the substitution's validate button (Button6) while `row` is
/// open: level with the open row from the transpose row to the conclusion,
/// on the transpose row before.
Place Button6Place(Row row);

class Progress {
 public:
  // --- State ---------------------------------------------------------------

  /// The open row; Row::None before the first exercise.
  Row row() const { return row_; }
  const Exercise& exercise() const { return exercise_; }
  Exercise& exercise() { return exercise_; }
  /// Whether the accepted multipliers multiply equation 1 (which = 1) or 2.
  bool multiplies(int which) const { return which == 1 ? multipliesFirst_ : multipliesSecond_; }
  /// The equation chosen for the substitution: 0, 1, or -1 while none is.
  int equation() const { return equation_; }
  /// The combined equation as the window writes it, once the column is validated.
  const std::string& combinedText() const { return combinedText_; }

  // --- Starting ------------------------------------------------------------

  /// Draws a new system by the level's rules and opens the multipliers. k1,
  /// k2, adding and yRemains keep their values until a step sets them again.
  void Start(RandomSource& random, Level level = kDefaultLevel);
  /// Opens the multipliers on the system (a1 … c2, xsol, ysol) of `system`.
  void Start(const Exercise& system);

  // --- Answers -------------------------------------------------------------

  /// "continuer": each multiplier is the text typed, or nothing when its
  /// equation is not multiplied (then 1). A text that is not an integer
  /// throws ConversionError; k1 is then already stored when only k2 failed.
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

  // --- What each row expects -------------------------------------------------

  /// The exact text the one-edit row accepts (empty for the other rows).
  std::string Expected(Row row) const;
  /// The column's three answers for the chosen operation.
  ColumnAnswer ExpectedColumn() const;
  /// Whether subtracting (adding false) or adding cancels an unknown.
  bool Cancels(bool adding) const;

 private:
  Verdict Refuse(std::string message) const;
  Verdict Accept(Row next, std::string message = {});

  Exercise exercise_;
  Row row_ = Row::None;
  bool multipliesFirst_ = false;
  bool multipliesSecond_ = false;
  int equation_ = -1;
  std::string combinedText_;
};

}  // namespace exercise
