// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/pupil.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"

namespace {

using Int = Pupil::Int;

// A null widget is a normal case here: drive::Focused gives null when the window does not become
// active, and the failure message then reads "focus in nothing".
QString Name(const QWidget* widget) {
  return widget ? widget->objectName() : QStringLiteral("nothing");
}

// A coefficient of 1 or -1 in the combined equation is written as a bare sign.
QString Coefficient(Int value) {
  // The sign of -1 must survive, so Term(-1, 'y') gives "-y" and Term(1, 'y') gives "y". Other
  // values are written out, 0 included.
  if (value == 1) return QString();
  if (value == -1) return QStringLiteral("-");
  return QString::number(value);
}

// The known value as it stands in the substituted equation.
QString Bracketed(Int value) {
  return value < 0 ? QStringLiteral("(%1)").arg(value) : QString::number(value);
}

// The gap left in the combined equation where the cancelled term stood; it goes before the y term
// or after the x term, and the comparison with res3 counts its spaces.
const QString kTen = QString(10, QLatin1Char(' '));

// A term as a textbook writes it: the bare letter for 1 and -1.
QString Term(Int coefficient, QChar unknown) {
  return Coefficient(coefficient) + unknown;
}

// An equation whose every coefficient is written, 1 and -1 included.
QString WrittenInFull(Int a, Int b, Int c) {
  // The plus is added by hand because a number brings only its own minus: (1, -1, 5) gives
  // "1x-1y=5" and (1, 1, 5) gives "1x+1y=5".
  return QStringLiteral("%1x%2%3y=%4")
      .arg(a)
      .arg(b > 0 ? QStringLiteral("+") : QString())
      .arg(b)
      .arg(c);
}

}  // namespace

// Keeps a reference to the form, which must outlive the pupil.
Pupil::Pupil(Tfm& form) : form_(form) {}

// --- The pupil's own arithmetic ------------------------------------------------

bool Pupil::ParseEquation(const QString& text, Int& a, Int& b, Int& c) {
  // Anchored at both ends and without room for spaces. The sign before y is compulsory, so
  // "x+3y=7" and "-x-y=4" are read while "2x=7" is refused, and a refusal leaves a, b and c
  // untouched.
  static const QRegularExpression pattern(QStringLiteral("^(-?[0-9]*)x([+-][0-9]*)y=(-?[0-9]+)$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  // A bare sign or nothing stands for 1.
  const auto coefficient = [](const QString& written) -> Int {
    if (written.isEmpty() || written == QStringLiteral("+")) return 1;
    if (written == QStringLiteral("-")) return -1;
    return written.toLongLong();
  };
  a = coefficient(match.captured(1));
  b = coefficient(match.captured(2));
  c = match.captured(3).toLongLong();
  return true;
}

// Writes a system the way the form shows it, with bare signs for 1 and -1: (1, -1, 4) gives
// "x-y=4". The expected texts and the failure messages both use it.
QString Pupil::Equation(Int a, Int b, Int c) {
  return Term(a, QLatin1Char('x')) + (b > 0 ? QStringLiteral("+") : QString()) +
         Term(b, QLatin1Char('y')) + QStringLiteral("=") + QString::number(c);
}

// The divisor comes first in the arguments but second in the text. Only a negative divisor is
// bracketed: Quotient(-3, 12) gives "12:(-3)", Quotient(3, -12) gives "-12:3".
QString Pupil::Quotient(Int divisor, Int dividend) {
  return divisor > 0 ? QStringLiteral("%1:%2").arg(dividend).arg(divisor)
                     : QStringLiteral("%1:(%2)").arg(dividend).arg(divisor);
}

namespace {

// k1 multiplies the first equation and k2 the second. When adding is false, the second multiplied
// equation is subtracted from the first, so cancelling needs k1*p1 == k2*p2; when it is true,
// k1*p1 == -k2*p2.
struct Choice {
  Pupil::Multiply multiply;
  Int k1, k2;
  bool adding;
};

// The multipliers that cancel the unknown whose coefficients are p1 and p2.
std::optional<Choice> Cancel(Int p1, Int p2, Pupil::Multiply multiply, Pupil::Operation op) {
  using M = Pupil::Multiply;
  using O = Pupil::Operation;
  // No system read yet (or an unknown already absent): nothing to cancel.
  if (p1 == 0 || p2 == 0) return std::nullopt;
  // Each way of multiplying gives one pair for subtracting and one for adding.
  std::optional<std::pair<Int, Int>> subtract, add;
  // A pair stays empty when this way of multiplying cannot cancel the unknown with whole
  // multipliers. Neither needs coefficients that are already equal or opposite; First and Second
  // need one coefficient to divide the other.
  switch (multiply) {
    case M::Neither:
      if (p1 == p2) subtract = {1, 1};
      if (p1 == -p2) add = {1, 1};
      break;
    case M::First:
      // With p1 = 2 and p2 = -6, the pairs are (-3, 1) for subtracting and (3, 1) for adding.
      if (p2 % p1 == 0) {
        subtract = {p2 / p1, 1};
        add = {-p2 / p1, 1};
      }
      break;
    case M::Second:
      if (p1 % p2 == 0) {
        subtract = {1, p1 / p2};
        add = {1, -p1 / p2};
      }
      break;
    case M::Both:
    case M::Auto: {
      // std::gcd is positive whatever the signs, so k1 is positive too. k1*p1 is then a common
      // multiple of both coefficients, and dividing it by p2 is exact. With p1 = 4 and p2 = -6, g
      // is 2 and k1 is 3, giving (3, -2) for subtracting and (3, 2) for adding.
      const Int g = std::gcd(p1, p2);
      const Int k1 = std::abs(p2) / g;
      subtract = {k1, k1 * p1 / p2};
      add = {k1, -k1 * p1 / p2};
      break;
    }
  }
  auto positive = [](const std::optional<std::pair<Int, Int>>& k) {
    return k && k->first > 0 && k->second > 0;
  };
  std::optional<std::pair<Int, Int>> chosen;
  bool adding = false;
  // Left to itself, the choice is to subtract when both multipliers are positive, or when there is
  // no pair for adding; otherwise it is to add. So (-3, 1) against (3, 1) leads to adding. An
  // operation asked for by the plan is kept even if a multiplier is negative.
  if (op == O::Subtract || (op == O::Auto && (positive(subtract) || !add))) {
    chosen = subtract;
  } else {
    chosen = add;
    adding = true;
  }
  // Reached with nothing chosen when the plan's operation has no pair, or when neither operation
  // has one; Resolve then tries its next combination.
  if (!chosen) return std::nullopt;
  return Choice{multiply, chosen->first, chosen->second, adding};
}

// The multipliers and the operation the plan leads to, if it cancels an unknown.
std::optional<Choice> Resolve(const Pupil::System& s, const Pupil::Plan& plan) {
  using E = Pupil::Eliminate;
  using M = Pupil::Multiply;
  using O = Pupil::Operation;
  // Given multipliers override the plan's choice of unknown and of boxes: either unknown may
  // cancel, and Both is reported, so both boxes get ticked even for a multiplier of 1. Zero is
  // refused because it would erase an equation.
  if (plan.multipliers) {
    const Int k1 = plan.multipliers->first, k2 = plan.multipliers->second;
    if (k1 == 0 || k2 == 0) return std::nullopt;
    const bool subtracts = k1 * s.a1 == k2 * s.a2 || k1 * s.b1 == k2 * s.b2;
    const bool adds = k1 * s.a1 == -k2 * s.a2 || k1 * s.b1 == -k2 * s.b2;
    // Auto prefers subtracting whenever that cancels an unknown. The next line then refuses the
    // plan if the operation retained cancels neither x nor y.
    const bool adding = plan.operation == O::Add || (plan.operation == O::Auto && !subtracts);
    if (!(adding ? adds : subtracts)) return std::nullopt;
    return Choice{M::Both, k1, k2, adding};
  }
  // The order decides what Auto means: x before y, then the least multiplying first. Both always
  // finds a pair for nonzero coefficients, so with a fully automatic plan y is tried only when an
  // x coefficient is 0.
  for (E u : {E::X, E::Y}) {
    if (plan.eliminate != E::Auto && plan.eliminate != u) continue;
    const Int p1 = u == E::X ? s.a1 : s.b1;
    const Int p2 = u == E::X ? s.a2 : s.b2;
    for (M m : {M::Neither, M::First, M::Second, M::Both}) {
      if (plan.multiply != M::Auto && plan.multiply != m) continue;
      if (auto choice = Cancel(p1, p2, m, plan.operation)) return choice;
    }
  }
  return std::nullopt;
}

}  // namespace

// Shares Resolve with Decide, so the two agree on which plans can be carried out for a given
// system, and asking involves no click on the form.
bool Pupil::Feasible(const System& system, const Plan& plan) {
  return Resolve(system, plan).has_value();
}

bool Pupil::Decide(const Plan& plan) {
  const System& s = system_;
  Answers a;
  const std::optional<Choice> choice = Resolve(s, plan);
  if (!choice) {
    return Fail(QStringLiteral("the plan cannot cancel an unknown of %1, %2")
                    .arg(Equation(s.a1, s.b1, s.c1), Equation(s.a2, s.b2, s.c2)));
  }
  a.multiply = choice->multiply;
  a.k1 = choice->k1;
  a.k2 = choice->k2;
  a.adding = choice->adding;

  const Int ka1 = a.k1 * s.a1, kb1 = a.k1 * s.b1, kc1 = a.k1 * s.c1;
  const Int ka2 = a.k2 * s.a2, kb2 = a.k2 * s.b2, kc2 = a.k2 * s.c2;
  a.rewritten1 = Equation(ka1, kb1, kc1);
  a.rewritten2 = Equation(ka2, kb2, kc2);
  a.typed1 = plan.writesOnes ? WrittenInFull(ka1, kb1, kc1) : a.rewritten1;
  a.typed2 = plan.writesOnes ? WrittenInFull(ka2, kb2, kc2) : a.rewritten2;
  a.sign = a.adding ? QStringLiteral("+ (") : QStringLiteral("- (");
  const auto yTerm = [](Int b) {
    return (b > 0 ? QStringLiteral("+") : QString()) + Term(b, QLatin1Char('y'));
  };
  a.x1 = Term(ka1, QLatin1Char('x'));
  a.y1 = yTerm(kb1);
  a.rhs1 = QStringLiteral("=") + QString::number(kc1);
  a.x2 = Term(ka2, QLatin1Char('x'));
  a.y2 = yTerm(kb2);
  a.rhs2 = QStringLiteral("=") + QString::number(kc2);

  const Int s2 = a.adding ? 1 : -1;
  a.A = ka1 + s2 * ka2;
  a.B = kb1 + s2 * kb2;
  a.C = kc1 + s2 * kc2;
  a.yRemains = a.A == 0;
  a.R = a.yRemains ? a.B : a.A;
  a.fe1 = QString::number(a.A);
  a.fe2 = (a.B >= 0 ? QStringLiteral("+") : QString()) + QString::number(a.B);
  a.fe3 = QString::number(a.C);
  a.combined = a.yRemains ? kTen + Coefficient(a.B) + QStringLiteral("y=") + QString::number(a.C)
                          : Coefficient(a.A) + QStringLiteral("x") + kTen + QStringLiteral("=") +
                                QString::number(a.C);
  a.label = a.yRemains ? QStringLiteral(" y") : QStringLiteral(" x");
  a.division = (a.R == 1 || a.R == -1) ? QString() : Quotient(a.R, a.C);
  a.value = QString::number(a.yRemains ? s.y : s.x);
  a.item0 = QStringLiteral("Je remplace %1 par sa valeur dans la première équation.")
                .arg(a.label.trimmed());
  a.item1 = QStringLiteral("Je remplace %1 par sa valeur dans la seconde équation.")
                .arg(a.label.trimmed());
  a.couple = QStringLiteral("(%1;%2)").arg(s.x).arg(s.y);
  answers_ = a;
  answers_.equation = plan.equation;
  answers_.substitution = SubstitutionInto(plan.equation);
  return true;
}

Pupil::Substitution Pupil::SubstitutionInto(int index) const {
  const System& s = system_;
  const bool first = index == 0;
  const Int A = first ? s.a1 : s.a2, B = first ? s.b1 : s.b2, C = first ? s.c1 : s.c2;
  const bool yKnown = answers_.yRemains;
  // K·V is the known term, U the coefficient of the unknown sought, W its value.
  const Int K = yKnown ? B : A, V = yKnown ? s.y : s.x;
  const Int U = yKnown ? A : B, W = yKnown ? s.x : s.y;
  Substitution sub;
  const QString plusB = (B > 0 ? QStringLiteral("+") : QString()) + QString::number(B);
  if (yKnown) {
    sub.head = Term(A, QLatin1Char('x')) + plusB;
    sub.whole = sub.head + QStringLiteral("   ") + Bracketed(s.y) + QStringLiteral("=") +
                QString::number(C);
    sub.unknownTerm = Term(A, QLatin1Char('x')) + QStringLiteral("=");
    sub.soughtLabel = QStringLiteral(" x=");
  } else {
    sub.head = QString::number(A);
    sub.whole = sub.head + QStringLiteral("   ") + Bracketed(s.x) +
                (B > 0 ? QStringLiteral("+") : QString()) + Term(B, QLatin1Char('y')) +
                QStringLiteral("=") + QString::number(C);
    sub.unknownTerm = Term(B, QLatin1Char('y')) + QStringLiteral("=");
    sub.soughtLabel = QStringLiteral(" y=");
  }
  sub.unknownEquation = sub.unknownTerm + QString::number(C);
  const Int known = K * V;
  sub.transpose =
      known <= 0 ? QStringLiteral("+") + QString::number(-known) : QString::number(-known);
  sub.transposeMessage =
      QStringLiteral(
          "Le nombre à ajouter ou à soustraire à %1 n'est pas correct. N'oubliez pas "
          "le signe.")
          .arg(C);
  sub.sum = QString::number(C - known);
  // No division by 1 or -1: the value row opens after the sum.
  sub.division = (U == 1 || U == -1) ? QString() : Quotient(U, C - known);
  // With a coefficient 1 the sum row reads "x=3" already: no value row.
  if (U != 1) sub.value = QString::number(W);
  return sub;
}

// --- Checks --------------------------------------------------------------------

bool Pupil::Fail(const QString& what) {
  // Keeps the first failure, as later ones may only follow from it; ReachStep clears it for a new
  // run. The result is false, so that a check can end with "return Fail(...)".
  if (error_.isEmpty()) {
    error_ = QStringLiteral("%1 [system %2, %3]")
                 .arg(what, Equation(system_.a1, system_.b1, system_.c1),
                      Equation(system_.a2, system_.b2, system_.c2));
  }
  return false;
}

// The message is built by the caller even when the check passes. Chained with &&, the checks stop
// at the first that fails, and later ones are not evaluated.
bool Pupil::Check(bool ok, const QString& what) {
  return ok || Fail(what);
}

bool Pupil::Same(const QString& what, const QString& seen, const QString& expected) {
  return Check(seen == expected,
               QStringLiteral("%1: saw \"%2\", expected \"%3\"").arg(what, seen, expected));
}

// The label lends its font, and the text need not be its own: ChooseEquation measures the head of
// eq5 alone to find where croix should stand.
bool Pupil::Inked(const QString& what, Int width, const QLabel* label, const QString& text) {
  return Check(drive::FitsInk(static_cast<int>(width), label, text),
               QStringLiteral("%1: %2 pixels for \"%3\", whose ink ends at %4")
                   .arg(what)
                   .arg(width)
                   .arg(text)
                   .arg(drive::InkWidth(label, text)));
}

bool Pupil::SameInt(const QString& what, Int seen, Int expected) {
  return Check(seen == expected,
               QStringLiteral("%1: saw %2, expected %3").arg(what).arg(seen).arg(expected));
}

// isHidden() tells whether the widget itself was hidden, whereas isVisible() would be false for
// every control of a form that was never shown. This lets the exercise run without a window on the
// screen.
bool Pupil::Visible(const QWidget* widget, bool visible) {
  return Check(
      widget->isHidden() != visible,
      QStringLiteral("%1 should be %2")
          .arg(Name(widget), visible ? QStringLiteral("shown") : QStringLiteral("hidden")));
}

bool Pupil::FocusIn(const QWidget* widget) {
  // Focus belongs to a window on the screen; a form never shown has none.
  if (!form_.isVisible()) return true;
  // Counts the focus checks really made; those passed over for a form not shown are left out.
  ++focusChecks_;
  const QWidget* focused = drive::Focused(&form_);
  return Check(focused == widget,
               QStringLiteral("focus in %1, expected in %2").arg(Name(focused), Name(widget)));
}

bool Pupil::Row(const QWidget* widget, int left, int top) {
  return Check(widget->x() == left && widget->y() == top,
               QStringLiteral("%1 at (%2, %3), expected (%4, %5)")
                   .arg(Name(widget))
                   .arg(widget->x())
                   .arg(widget->y())
                   .arg(left)
                   .arg(top));
}

// Runs one action under its own catcher, which answers the boxes at once. The texts must match the
// list in number and order, so an extra, missing or swapped box fails. A box that opens after the
// action has returned is not seen here.
template <typename Action>
bool Pupil::Act(const QString& what, Action action, const QStringList& boxes) {
  ModalCatcher catcher;
  action();
  QStringList seen;
  for (const ModalCatcher::Box& box : catcher.boxes()) {
    seen << box.text;
    if (box.title != QLatin1String("Duvara") || box.icon != QMessageBox::NoIcon ||
        box.buttonCount != 1 || !box.hasOk) {
      return Fail(
          QStringLiteral("%1: the box \"%2\" is not a plain message box").arg(what, box.text));
    }
  }
  return Check(seen == boxes,
               QStringLiteral("%1: boxes [%2], expected [%3]")
                   .arg(what, seen.join(QStringLiteral(" | ")), boxes.join(QStringLiteral(" | "))));
}

// --- The exercise ----------------------------------------------------------------

bool Pupil::Play(const Plan& plan) {
  return ReachStep(Step::Done, plan);
}

bool Pupil::Play() {
  return Play(Plan());
}

bool Pupil::ReachStep(Step step) {
  return ReachStep(step, Plan());
}

// Starts a new exercise and answers up to the given step, which is left open for the test to
// answer. The order matters: the error is cleared because Fail keeps the first one, and Decide
// needs the system that NewExercise reads.
bool Pupil::ReachStep(Step step, const Plan& plan) {
  error_.clear();
  if (!NewExercise() || !Decide(plan)) return false;
  if (!AnswerRange(Step::Multipliers, step)) return false;
  // When the coefficient left is 1 or -1, the form has opened the value row instead, so a test
  // that asked for the division would act on the wrong row.
  return Check(step != Step::Division || !answers_.division.isEmpty(),
               QStringLiteral("the coefficient left is 1 or -1: there is no division row"));
}

// Goes on from a step that is already open, with the answers of the last Decide. The error is not
// cleared, so an earlier failure stays the one reported.
bool Pupil::Finish(Step from) {
  return AnswerRange(from, Step::Done);
}

bool Pupil::AnswerRange(Step from, Step to) {
  for (int s = static_cast<int>(from); s < static_cast<int>(to); ++s) {
    // A division row is skipped when the coefficient left is 1 or -1.
    if (static_cast<Step>(s) == Step::Division && answers_.division.isEmpty()) continue;
    if (static_cast<Step>(s) == Step::SecondDivision && answers_.substitution.division.isEmpty()) {
      continue;
    }
    if (static_cast<Step>(s) == Step::SecondValue && answers_.substitution.value.isEmpty()) {
      continue;
    }
    if (!Answer(static_cast<Step>(s))) return false;
  }
  return true;
}

bool Pupil::NewExercise() {
  if (!Act(QStringLiteral("Nouveau système"), [&] { drive::Click(form_.Button1); })) return false;
  return ReadShownSystem();
}

// Reads the system off the screen and solves it independently of the form, so that the expected
// answers do not depend on the program under test.
bool Pupil::ReadShownSystem() {
  if (!Visible(form_.eq1, true) || !Visible(form_.eq2, true)) return false;
  System s;
  if (!ParseEquation(form_.eq1->text(), s.a1, s.b1, s.c1) ||
      !ParseEquation(form_.eq2->text(), s.a2, s.b2, s.c2)) {
    return Fail(QStringLiteral("cannot read the system \"%1\", \"%2\"")
                    .arg(form_.eq1->text(), form_.eq2->text()));
  }
  // Stored before the solution is checked, so that a failure below quotes this system and not the
  // previous one.
  system_ = s;
  // Cramer's rule: one solution, which must be whole for a pupil.
  const Int det = s.a1 * s.b2 - s.b1 * s.a2;
  if (det == 0) return Fail(QStringLiteral("the system has no single solution"));
  // The remainders are tested before dividing, because integer division would hide a fraction. For
  // 2x+3y=8 and 4x-y=2, det is -14, xn is -14 and yn is -28, hence x = 1 and y = 2.
  const Int xn = s.c1 * s.b2 - s.b1 * s.c2, yn = s.a1 * s.c2 - s.c1 * s.a2;
  if (xn % det != 0 || yn % det != 0) return Fail(QStringLiteral("the solution is not whole"));
  system_.x = xn / det;
  system_.y = yn / det;
  for (QWidget* shown : std::vector<QWidget*>{form_.acco1, form_.M1, form_.M2, form_.Button2}) {
    if (!Visible(shown, true)) return false;
  }
  return Check(!form_.M1->isChecked() && !form_.M2->isChecked(),
               QStringLiteral("the boxes should start unticked")) &&
         Row(form_.Button2, 232, 136);
}

// Each handler types or clicks its answer, then checks what the form opened in return. It counts
// on the row left open by the step before, so steps cannot be answered out of order.
bool Pupil::Answer(Step step) {
  switch (step) {
    case Step::Multipliers:
      return ChooseMultipliers();
    case Step::FirstEquation:
      return Rewrite(1);
    case Step::SecondEquation:
      return Rewrite(2);
    case Step::Operation:
      return ChooseOperation();
    case Step::Column:
      return WriteColumn();
    case Step::Division:
      return WriteDivision();
    case Step::Value:
      return WriteValue();
    case Step::Equation:
      return ChooseEquation();
    case Step::Transpose:
      return WriteTranspose();
    case Step::Sum:
      return WriteSum();
    case Step::SecondDivision:
      return WriteSecondDivision();
    case Step::SecondValue:
      return WriteSecondValue();
    case Step::Couple:
      return WriteCouple();
    case Step::Done:
      return true;
  }
  return false;
}

// Ticks the boxes of the equations to multiply and fills in their multipliers. A box left unticked
// stands for a multiplier of 1 and must disappear once the pupil continues, while a ticked one
// stays.
bool Pupil::ChooseMultipliers() {
  const Answers& a = answers_;
  const bool tick1 = a.multiply == Multiply::First || a.multiply == Multiply::Both;
  const bool tick2 = a.multiply == Multiply::Second || a.multiply == Multiply::Both;
  const struct {
    bool tick;
    QCheckBox* box;
    QWidget* par;
    QLineEdit* edit;
    Int k;
  } lines[] = {{tick1, form_.M1, form_.par1, form_.co1, a.k1},
               {tick2, form_.M2, form_.par2, form_.co2, a.k2}};
  for (const auto& line : lines) {
    if (!line.tick) continue;
    // The tick has to come first: it is what should bring up the edit that the multiplier is typed
    // into.
    if (!Act(QStringLiteral("ticking %1").arg(Name(line.box)), [&] { drive::Click(line.box); }) ||
        !Check(line.box->isChecked(), Name(line.box) + QStringLiteral(" should be ticked")) ||
        !Visible(line.par, true) || !Visible(line.edit, true)) {
      return false;
    }
    drive::Type(line.edit, Number(line.k));
  }
  if (!Act(QStringLiteral("continuer"), [&] { drive::Click(form_.Button2); })) return false;
  return Visible(form_.Button2, false) && Visible(form_.M1, tick1) && Visible(form_.pt1, tick1) &&
         Visible(form_.M2, tick2) && Visible(form_.pt2, tick2) && Visible(form_.que, true) &&
         Same(QStringLiteral("que"), form_.que->text(),
              QStringLiteral("Quelle sera la première équation ?")) &&
         Visible(form_.rep, true) && Same(QStringLiteral("rep"), form_.rep->text(), QString()) &&
         Visible(form_.Button4, true) && Row(form_.Button4, 720, 136) && FocusIn(form_.rep);
}

// Both equations are typed into the same edit. After the first, the question changes and the edit
// must be empty with the focus in it; after the second, the row gives way to eq3, eq4 and the
// choice of operation, with nothing chosen yet (-1).
bool Pupil::Rewrite(int which) {
  const Answers& a = answers_;
  const QString& expected = which == 1 ? a.rewritten1 : a.rewritten2;
  const QString& typed = which == 1 ? a.typed1 : a.typed2;
  ui::Label* equation = which == 1 ? form_.eq1 : form_.eq2;
  // An equation left as it is can be copied by a click on it.
  if ((which == 1 ? a.k1 : a.k2) == 1 && typed == expected) {
    if (!Act(QStringLiteral("click on %1").arg(Name(equation)), [&] { drive::Click(equation); }) ||
        !Same(QStringLiteral("rep after the click on %1").arg(Name(equation)), form_.rep->text(),
              expected) ||
        !FocusIn(form_.rep)) {
      return false;
    }
  } else {
    drive::Type(form_.rep, typed);
  }
  if (!Act(QStringLiteral("Valider equation %1").arg(which),
           [&] { drive::Click(form_.Button4); })) {
    return false;
  }
  if (which == 1) {
    return Same(QStringLiteral("que"), form_.que->text(),
                QStringLiteral("Quelle sera la seconde équation ?")) &&
           Visible(form_.que, true) && Visible(form_.Button4, true) &&
           Same(QStringLiteral("rep"), form_.rep->text(), QString()) && FocusIn(form_.rep);
  }
  return Visible(form_.que, false) && Visible(form_.rep, false) && Visible(form_.Button4, false) &&
         Visible(form_.acco2, true) && Visible(form_.eq3, true) && Visible(form_.eq4, true) &&
         Same(QStringLiteral("eq3"), form_.eq3->text(), a.rewritten1) &&
         Same(QStringLiteral("eq4"), form_.eq4->text(), a.rewritten2) && Visible(form_.RG1, true) &&
         SameInt(QStringLiteral("RG1 item"), form_.RG1->itemIndex(), -1) &&
         Same(QStringLiteral("RG1 item 0"), form_.RG1->itemText(0),
              QStringLiteral("Je soustrais membre à membre.")) &&
         Same(QStringLiteral("RG1 item 1"), form_.RG1->itemText(1),
              QStringLiteral("J'additionne membre à membre."));
}

// Item 0 subtracts and item 1 adds, the order Rewrite has just checked in the item texts.
bool Pupil::ChooseOperation() {
  const Answers& a = answers_;
  if (!Act(QStringLiteral("choosing to %1")
               .arg(a.adding ? QStringLiteral("add") : QStringLiteral("subtract")),
           [&] { drive::ClickItem(form_.RG1, a.adding ? 1 : 0); })) {
    return false;
  }
  for (QWidget* shown :
       std::vector<QWidget*>{form_.lin2, form_.sgn1, form_.sgn2, form_.coe1, form_.coe2, form_.coe3,
                             form_.coe4, form_.res1, form_.res2, form_.x1, form_.y1, form_.fe1,
                             form_.fe2, form_.fe3, form_.Button3}) {
    if (!Visible(shown, true)) return false;
  }
  // Each equation is spread over three labels: coe1, coe3 and res1 for the first, coe2, coe4 and
  // res2 for the second. Read in that order, each trio gives back the rewritten equation.
  return Same(QStringLiteral("sgn1"), form_.sgn1->text(), a.sign) &&
         Same(QStringLiteral("coe1"), form_.coe1->text(), a.x1) &&
         Same(QStringLiteral("coe3"), form_.coe3->text(), a.y1) &&
         Same(QStringLiteral("res1"), form_.res1->text(), a.rhs1) &&
         Same(QStringLiteral("coe2"), form_.coe2->text(), a.x2) &&
         Same(QStringLiteral("coe4"), form_.coe4->text(), a.y2) &&
         Same(QStringLiteral("res2"), form_.res2->text(), a.rhs2) &&
         Same(QStringLiteral("sgn2"), form_.sgn2->text(), QStringLiteral(")")) &&
         Same(QStringLiteral("fe1"), form_.fe1->text(), QString()) &&
         Same(QStringLiteral("fe2"), form_.fe2->text(), QString()) &&
         Same(QStringLiteral("fe3"), form_.fe3->text(), QString()) &&
         Row(form_.Button3, 752, 312) && FocusIn(form_.fe1);
}

// The three results are typed before the single click that validates them together; for the
// example in Decide they are "0", "+7" and "14". The column then makes way for the combined
// equation in res3.
bool Pupil::WriteColumn() {
  const Answers& a = answers_;
  drive::Type(form_.fe1, a.fe1);
  drive::Type(form_.fe2, a.fe2);
  drive::Type(form_.fe3, a.fe3);
  if (!Act(QStringLiteral("the column"), [&] { drive::Click(form_.Button3); })) return false;
  for (QWidget* hidden : std::vector<QWidget*>{form_.lin2, form_.sgn1, form_.coe1, form_.fe1,
                                               form_.fe3, form_.Button3}) {
    if (!Visible(hidden, false)) return false;
  }
  if (!Visible(form_.Lin1, true) || !Visible(form_.res3, true) ||
      !Same(QStringLiteral("res3"), form_.res3->text(), a.combined)) {
    return false;
  }
  if (a.division.isEmpty()) {
    // A coefficient of 1 or -1 needs no division: the value row opens at once.
    return Visible(form_.res4, false) && Visible(form_.fe4, false) && Visible(form_.res5, true) &&
           Same(QStringLiteral("res5"), form_.res5->text(), a.label + QStringLiteral("=")) &&
           Visible(form_.fe5, true) && Visible(form_.Button5, true) &&
           Row(form_.Button5, 344, 344) && FocusIn(form_.fe5);
  }
  return Visible(form_.res4, true) &&
         Same(QStringLiteral("res4"), form_.res4->text(), a.label + QStringLiteral("=")) &&
         Visible(form_.fe4, true) && Visible(form_.res5, false) && Visible(form_.Button5, true) &&
         Row(form_.Button5, 344, 296) && FocusIn(form_.fe4);
}

// Leaves Button5 at the same place, with the focus in the same edit, as WriteColumn does when
// there is no division. WriteValue can thus follow either one.
bool Pupil::WriteDivision() {
  const Answers& a = answers_;
  drive::Type(form_.fe4, a.division);
  if (!Act(QStringLiteral("the division"), [&] { drive::Click(form_.Button5); })) return false;
  return Visible(form_.res4, true) && Same(QStringLiteral("fe4"), form_.fe4->text(), a.division) &&
         Visible(form_.res5, true) &&
         Same(QStringLiteral("res5"), form_.res5->text(), a.label + QStringLiteral("=")) &&
         Visible(form_.fe5, true) && Row(form_.Button5, 344, 344) && FocusIn(form_.fe5);
}

bool Pupil::WriteValue() {
  const Answers& a = answers_;
  drive::Type(form_.fe5, a.value);
  if (!Act(QStringLiteral("the value"), [&] { drive::Click(form_.Button5); })) return false;
  // The next answer is a choice: its first item takes the focus, none ticked.
  return Visible(form_.Button5, false) && Visible(form_.fe5, true) && Visible(form_.RG2, true) &&
         SameInt(QStringLiteral("RG2 item"), form_.RG2->itemIndex(), -1) &&
         FocusIn(form_.RG2->item(0)) &&
         Same(QStringLiteral("RG2 item 0"), form_.RG2->itemText(0), a.item0) &&
         Same(QStringLiteral("RG2 item 1"), form_.RG2->itemText(1), a.item1);
}

// The plan counts equations from 0, the messages from 1. Of the two labels, eq5 has a fixed left
// edge, while eq6 is set by its right edge at 192: a width of 60 puts it at 132. Its width is
// therefore checked against the ink before its place.
bool Pupil::ChooseEquation() {
  const Answers& a = answers_;
  const Substitution& sub = a.substitution;
  if (!Act(QStringLiteral("choosing equation %1").arg(a.equation + 1),
           [&] { drive::ClickItem(form_.RG2, a.equation); })) {
    return false;
  }
  for (QWidget* shown :
       std::vector<QWidget*>{form_.eq5, form_.croix, form_.eq6, form_.fe6, form_.Button6}) {
    if (!Visible(shown, true)) return false;
  }
  // The sign of the product stands in the gap after the head of eq5.
  return Same(QStringLiteral("eq5"), form_.eq5->text(), sub.whole) && Row(form_.eq5, 40, 480) &&
         Inked(QStringLiteral("eq5"), form_.eq5->width(), form_.eq5, sub.whole) &&
         Same(QStringLiteral("croix"), form_.croix->text(), QStringLiteral("  x")) &&
         // croix starts 35 pixels after where the head alone would end.
         Inked(QStringLiteral("croix - 35"), form_.croix->x() - 35, form_.eq5, sub.head) &&
         SameInt(QStringLiteral("croix top"), form_.croix->y(), 481) &&
         Same(QStringLiteral("eq6"), form_.eq6->text(), sub.unknownEquation) &&
         Inked(QStringLiteral("eq6"), form_.eq6->width(), form_.eq6, sub.unknownEquation) &&
         Row(form_.eq6, 192 - form_.eq6->width(), 527) &&
         Same(QStringLiteral("fe6"), form_.fe6->text(), QString()) &&
         Row(form_.Button6, 312, 528) && FocusIn(form_.fe6);
}

// Button6 validates each answer from here to the couple and moves as the rows open. Checking its
// place shows that the form really advanced. eq7 is set by its right edge too, at 136.
bool Pupil::WriteTranspose() {
  const Substitution& sub = answers_.substitution;
  drive::Type(form_.fe6, sub.transpose);
  if (!Act(QStringLiteral("the term that changes side"), [&] { drive::Click(form_.Button6); })) {
    return false;
  }
  return Visible(form_.eq7, true) && Visible(form_.fe7, true) &&
         Same(QStringLiteral("eq7"), form_.eq7->text(), sub.unknownTerm) &&
         Inked(QStringLiteral("eq7"), form_.eq7->width(), form_.eq7, sub.unknownTerm) &&
         Row(form_.eq7, 136 - form_.eq7->width(), 568) &&
         Same(QStringLiteral("fe7"), form_.fe7->text(), QString()) &&
         Row(form_.Button6, 312, 568) && FocusIn(form_.fe7);
}

bool Pupil::WriteSum() {
  const Substitution& sub = answers_.substitution;
  drive::Type(form_.fe7, sub.sum);
  if (!Act(QStringLiteral("the sum"), [&] { drive::Click(form_.Button6); })) return false;
  if (sub.value.isEmpty()) {
    // The sum row gave the value: the conclusion opens, and the two rows
    // between stay hidden.
    return Visible(form_.eq8, false) && Visible(form_.fe8, false) && Visible(form_.eq9, false) &&
           Visible(form_.fe9, false) && Visible(form_.conclusion, true) &&
           Visible(form_.couple, true) &&
           Same(QStringLiteral("couple"), form_.couple->text(), QString()) &&
           Row(form_.Button6, 712, 456) && FocusIn(form_.couple);
  }
  if (sub.division.isEmpty()) {
    // A coefficient of -1 needs no division: the value row opens at once.
    return Visible(form_.eq8, false) && Visible(form_.fe8, false) && Visible(form_.eq9, true) &&
           Visible(form_.fe9, true) &&
           Same(QStringLiteral("eq9"), form_.eq9->text(), sub.soughtLabel) &&
           Same(QStringLiteral("fe9"), form_.fe9->text(), QString()) &&
           Row(form_.Button6, 312, 648) && FocusIn(form_.fe9);
  }
  return Visible(form_.eq8, true) && Visible(form_.fe8, true) &&
         Same(QStringLiteral("eq8"), form_.eq8->text(), sub.soughtLabel) &&
         Same(QStringLiteral("fe8"), form_.fe8->text(), QString()) &&
         Row(form_.Button6, 312, 608) && FocusIn(form_.fe8);
}

// Ends in the state that WriteSum reaches directly when no division is needed, so WriteSecondValue
// starts from the same row in both cases.
bool Pupil::WriteSecondDivision() {
  const Substitution& sub = answers_.substitution;
  drive::Type(form_.fe8, sub.division);
  if (!Act(QStringLiteral("the second division"), [&] { drive::Click(form_.Button6); })) {
    return false;
  }
  return Visible(form_.eq9, true) && Visible(form_.fe9, true) &&
         Same(QStringLiteral("eq9"), form_.eq9->text(), sub.soughtLabel) &&
         Same(QStringLiteral("fe9"), form_.fe9->text(), QString()) &&
         Row(form_.Button6, 312, 648) && FocusIn(form_.fe9);
}

// The last value completes the solution: the conclusion appears with an empty edit for the couple,
// and Button6 leaves the column of rows to validate it.
bool Pupil::WriteSecondValue() {
  const Substitution& sub = answers_.substitution;
  drive::Type(form_.fe9, sub.value);
  if (!Act(QStringLiteral("the second value"), [&] { drive::Click(form_.Button6); })) {
    return false;
  }
  return Visible(form_.conclusion, true) && Visible(form_.couple, true) &&
         Same(QStringLiteral("couple"), form_.couple->text(), QString()) &&
         Row(form_.Button6, 712, 456) && FocusIn(form_.couple);
}

// The couple is written x first whichever unknown was found first, as "(1;2)". This is the one
// step here that expects a message box, and Button6 must not move afterwards.
bool Pupil::WriteCouple() {
  drive::Type(form_.couple, answers_.couple);
  return Act(QStringLiteral("the couple"), [&] { drive::Click(form_.Button6); },
             {QStringLiteral("Bravo !")}) &&
         Row(form_.Button6, 712, 456);
}
