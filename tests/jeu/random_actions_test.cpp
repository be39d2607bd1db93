// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Random pupils: thousands of clicks, key presses and texts, in any order, on
// the real window. After every action the screen must still be one that the
// steps of the method can produce, the exercise record must still hold a
// valid system, and every box must be one of the program's own messages.
// Every few hundred actions, and at the end, "Nouveau système" must start an
// exercise that the automated pupil carries to "Bravo !" from wherever the
// random pupil left the window.
//
// A seed replays exactly. For long runs:
//   DUVARA_RANDOM_SEED=7 DUVARA_RANDOM_ACTIONS=200000 ./jeu_random_actions_test
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../exercise/conversion_reference.h"
#include "exercise/messages.h"
#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/screen_check.h"
#include "support/scripted_random.h"

namespace {

namespace msg = exercise::messages;
using Int = Pupil::Int;

// --- Legal screens ------------------------------------------------------------

// Controls of the guided solution that always appear and disappear together.
struct Block {
  std::string name;
  std::vector<QWidget*> members;
};

std::vector<Block> BlocksOf(Tfm& f) {
  return {
      {"system", {f.acco1, f.eq1, f.eq2}},
      {"M1", {f.M1}},
      {"par1", {f.par1, f.co1}},
      {"pt1", {f.pt1}},
      {"M2", {f.M2}},
      {"par2", {f.par2, f.co2}},
      {"pt2", {f.pt2}},
      {"continue", {f.Button2}},
      {"question", {f.que, f.rep, f.Button4}},
      {"rewritten", {f.acco2, f.eq3, f.eq4, f.RG1}},
      {"column",
       {f.lin2, f.sgn1, f.sgn2, f.coe1, f.coe2, f.coe3, f.coe4, f.res1, f.res2, f.fe1, f.fe2, f.fe3,
        f.x1, f.y1, f.Button3}},
      {"Lin1", {f.Lin1}},
      {"res3", {f.res3}},
      {"division", {f.res4, f.fe4}},
      {"value", {f.res5, f.fe5}},
      {"button5", {f.Button5}},
      {"choice", {f.RG2}},
      {"transpose", {f.eq5, f.croix, f.eq6, f.fe6, f.Button6}},
      {"sum", {f.eq7, f.fe7}},
      {"div2", {f.eq8, f.fe8}},
      {"val2", {f.eq9, f.fe9}},
      {"conclusion", {f.conclusion, f.couple}},
  };
}

// Every screen the steps can produce, as the blocks shown; "[...]" may be
// there or not. Rows stay once opened, except what a later row hides; the
// choices RG1 and RG2 can be made again (the column comes back alone, or the
// first substitution row alone), and a ticked box can be unticked after the
// multipliers are accepted, which hides its multiplier but not its full stop.
std::vector<std::string> LegalScreenPatterns() {
  const std::string accepted = "system [M1 pt1 [par1]] [M2 pt2 [par2]] ";
  // Choosing the operation again withdraws everything after the column.
  const std::string combined = accepted + "rewritten Lin1 res3 ";
  return {
      // Before the first exercise only the empty combined equation shows.
      "res3",
      "system M1 M2 continue [par1] [par2]",
      accepted + "question",
      accepted + "rewritten [column]",
      combined + "division button5",
      combined + "[division] value button5",
      combined + "[division] value [button5] choice [transpose [sum [div2 [val2 [conclusion]]]]]",
  };
}

using Screen = std::set<std::string>;

// All the screens one pattern stands for, from `pos` to the matching "]".
std::vector<Screen> Expand(const std::vector<std::string>& tokens, std::size_t& pos) {
  std::vector<Screen> screens{Screen{}};
  while (pos < tokens.size() && tokens[pos] != "]") {
    if (tokens[pos] == "[") {
      ++pos;
      std::vector<Screen> optional = Expand(tokens, pos);
      ++pos;  // the "]"
      optional.push_back(Screen{});
      std::vector<Screen> product;
      for (const Screen& head : screens) {
        for (const Screen& tail : optional) {
          Screen both = head;
          both.insert(tail.begin(), tail.end());
          product.push_back(both);
        }
      }
      screens = product;
    } else {
      for (Screen& screen : screens) screen.insert(tokens[pos]);
      ++pos;
    }
  }
  return screens;
}

std::string Join(const Screen& screen) {
  std::string text;
  for (const std::string& name : screen) text += (text.empty() ? "" : " ") + name;
  return text;
}

// A screen written in any order, in the order Join() gives.
std::string Normal(const char* blocks) {
  Screen screen;
  for (const QString& name :
       QString::fromLatin1(blocks).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    screen.insert(name.toStdString());
  }
  return Join(screen);
}

const std::set<std::string>& LegalScreens() {
  static const std::set<std::string> legal = [] {
    std::set<std::string> all;
    for (const std::string& pattern : LegalScreenPatterns()) {
      std::string spaced;
      for (char c : pattern)
        spaced += (c == '[' || c == ']') ? std::string(" ") + c + " " : std::string(1, c);
      std::vector<std::string> tokens;
      for (const QString& token :
           QString::fromStdString(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        tokens.push_back(token.toStdString());
      }
      std::size_t pos = 0;
      for (const Screen& screen : Expand(tokens, pos)) all.insert(Join(screen));
    }
    return all;
  }();
  return legal;
}

// --- Texts ----------------------------------------------------------------------

// Short, printable form of a text for the action log.
QString Shown(const QString& text) {
  QString shown =
      text.size() > 40 ? text.left(16) + QStringLiteral("…[%1 characters]").arg(text.size()) : text;
  shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  shown.replace(QChar(0), QStringLiteral("\\0"));
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString Name(const QWidget* widget) {
  if (!widget) return QStringLiteral("nothing");
  if (auto* item = qobject_cast<const QRadioButton*>(widget)) {
    auto* group = static_cast<ui::RadioGroup*>(item->parentWidget());
    return QStringLiteral("%1 item %2")
        .arg(group->objectName())
        .arg(group->item(0) == item ? 0 : 1);
  }
  return widget->objectName();
}

// Texts a pupil may type, paste or leave anywhere: blanks, lone signs, the
// hexadecimal forms, numbers at and past the 16- and 32-bit limits, letters
// from other scripts, markup and format strings, near-misses of real answers.
const QStringList& AdversarialTexts() {
  static const QStringList texts = {
      QString(),
      QStringLiteral(" "),
      QStringLiteral("   "),
      QStringLiteral("+"),
      QStringLiteral("-"),
      QStringLiteral("+-1"),
      QStringLiteral("--1"),
      QStringLiteral("0"),
      QStringLiteral("-0"),
      QStringLiteral("+0"),
      QStringLiteral("007"),
      QStringLiteral(" 12"),
      QStringLiteral("12 "),
      QStringLiteral("1 2"),
      QStringLiteral("$1F"),
      QStringLiteral("$"),
      QStringLiteral("x1f"),
      QStringLiteral("X7FFFFFFF"),
      QStringLiteral("0x"),
      QStringLiteral("0x10"),
      QStringLiteral("0X80000000"),
      QStringLiteral("0xFFFFFFFF"),
      QStringLiteral("$-1"),
      QStringLiteral("-$1"),
      QStringLiteral("32767"),
      QStringLiteral("32768"),
      QStringLiteral("-32768"),
      QStringLiteral("-32769"),
      QStringLiteral("65536"),
      QStringLiteral("2147483647"),
      QStringLiteral("2147483648"),
      QStringLiteral("-2147483648"),
      QStringLiteral("-2147483649"),
      QStringLiteral("4294967296"),
      QStringLiteral("9223372036854775808"),
      QStringLiteral("99999999999999999999999"),
      QStringLiteral("1e3"),
      QStringLiteral("3.0"),
      QStringLiteral("1,5"),
      QStringLiteral("١٢"),
      QStringLiteral("１２"),
      QStringLiteral("−3"),
      QStringLiteral("é"),
      QStringLiteral("日本"),
      QStringLiteral("😀"),
      QStringLiteral("<b>x</b>"),
      QStringLiteral("&amp;"),
      QStringLiteral("%s%n"),
      QStringLiteral("%1"),
      QStringLiteral("'"),
      QStringLiteral("\""),
      QStringLiteral("\\"),
      QStringLiteral("(2;-3)"),
      QStringLiteral("(2; -3)"),
      QStringLiteral("0x0y=0"),
      QStringLiteral("6x-9y=12 "),
      QStringLiteral("6:(3)"),
      QStringLiteral("33:11"),
      QStringLiteral("-33:-11"),
      QStringLiteral("x"),
      QStringLiteral("="),
  };
  return texts;
}

// Only pasted: too long to type key by key thousands of times, or made of
// characters no key produces.
const QStringList& PastedTexts() {
  static const QStringList texts = {
      QString(10000, QLatin1Char('9')),
      QStringLiteral("-") + QString(9999, QLatin1Char('1')),
      QString(10000, QChar(0x00E9)),
      QString(5000, QLatin1Char(' ')) + QStringLiteral("12"),
      QStringLiteral("12\n34"),
      QStringLiteral("1\t2"),
      QStringLiteral("1") + QChar(0) + QStringLiteral("2"),
      QStringLiteral("<b>") + QString(3000, QLatin1Char('x')) + QStringLiteral("</b>"),
  };
  return texts;
}

// Types a text key by key; a character no ASCII key gives comes as the text
// of a key the test framework does not know, as an input method sends it.
void TypeKeys(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() > 0 && c.unicode() < 128) {
      QTest::keyClick(widget, static_cast<char>(c.unicode()));
      continue;
    }
    QString character(c);
    if (c.isHighSurrogate() && i + 1 < text.size()) character += text[++i];
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
  }
}

// Replaces what an edit holds, with the keyboard.
void Retype(QLineEdit* edit, const QString& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  TypeKeys(edit, text);
}

// --- The exercise record --------------------------------------------------------

QString RecordFault(const exercise::Exercise& e) {
  const auto coefficient = [](Int v) { return v >= -20 && v <= 19 && v != 0 && v != 1 && v != -1; };
  const auto solution = [](Int v) { return v >= -20 && v <= 19 && v != 0; };
  const Int g1 = std::gcd(Int{e.a1}, Int{e.a2});
  const Int g2 = std::gcd(Int{e.b1}, Int{e.b2});
  if (!solution(e.xsol) || !solution(e.ysol)) return QStringLiteral("solution out of range");
  if (!coefficient(e.a1) || !coefficient(e.b1) || !coefficient(e.a2) || !coefficient(e.b2)) {
    return QStringLiteral("coefficient out of range");
  }
  if (Int{e.a1} * e.b2 == Int{e.b1} * e.a2) return QStringLiteral("no single solution");
  if (e.a1 == e.a2 || e.b1 == e.b2) return QStringLiteral("equal coefficients");
  if (g1 == 1 && g2 == 1) return QStringLiteral("no common factor on x or on y");
  if (e.c1 != Int{e.a1} * e.xsol + Int{e.b1} * e.ysol ||
      e.c2 != Int{e.a2} * e.xsol + Int{e.b2} * e.ysol) {
    return QStringLiteral("right-hand sides do not match the solution");
  }
  return QString();
}

// --- One random pupil -------------------------------------------------------------

class RandomPupil {
 public:
  RandomPupil(Tfm& form, std::uint64_t seed) : form_(form), pupil_(form), random_(seed) {
    blocks_ = BlocksOf(form);
    answerEdits_ = {form.co1, form.co2, form.rep, form.fe1, form.fe2, form.fe3,   form.fe4,
                    form.fe5, form.fe6, form.fe7, form.fe8, form.fe9, form.couple};
    edits_ = answerEdits_;
    edits_.insert(edits_.end(), {form.Edit1, form.Edit2, form.Edit3});
    clickables_ = {form.Button2,     form.Button3,      form.Button4,      form.Button5,
                   form.Button6,     form.M1,           form.M2,           form.eq1,
                   form.eq2,         form.RG1->item(0), form.RG1->item(1), form.RG2->item(0),
                   form.RG2->item(1)};
    calculator_ = {form.Button7, form.Button8, form.Button9, form.Button10, form.Button11};
    // The pupil knows which validate button it pressed and which choice it
    // made, however it did it (a click, Return, Space, an arrow key).
    QObject::connect(form.Button2, &QPushButton::clicked, [this] { pressed_.insert("Button2"); });
    QObject::connect(form.Button4, &QPushButton::clicked, [this] { pressed_.insert("Button4"); });
    QObject::connect(form.RG1, &ui::RadioGroup::clicked, [this, &form] {
      pressed_.insert("RG1");
      chosenOperation_ = form.RG1->itemIndex();
    });
  }

  /// Runs `actions` random actions; false with `failure_` set on the first fault.
  bool Run(int actions, int finishEvery) {
    for (int i = 0; i < actions; ++i) {
      if (!Act()) return false;
      ++actionsDone_;
      if ((i + 1) % finishEvery == 0 && !FinishExercise()) return false;
    }
    return FinishExercise();
  }

  const QString& failure() const { return failure_; }
  const QStringList& log() const { return log_; }
  int exercisesFinished() const { return finished_; }
  int actionsDone() const { return actionsDone_; }
  /// The distinct screens the walk went through.
  std::size_t screensVisited() const { return visited_.size(); }

 private:
  // What a calculator action must do, worked out before it runs.
  struct Prediction {
    QString edit3;
    QStringList boxes;
  };

  struct Action {
    QString what;
    std::function<void()> run;
    bool computes = false;  // "=" of the calculator runs
    bool newExercise = false;
  };

  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  T Pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
  }

  bool Fail(const QString& what) {
    if (failure_.isEmpty()) failure_ = what;
    return false;
  }

  template <typename W>
  std::vector<W*> VisibleOf(const std::vector<W*>& widgets) const {
    std::vector<W*> visible;
    for (W* widget : widgets) {
      if (widget->isVisible() && widget->isEnabled()) visible.push_back(widget);
    }
    return visible;
  }

  // --- Choosing an action -----------------------------------------------------

  Action Choose() {
    const int r = Below(1000);
    if (!started_ ? r < 100 : r < 7) return NewExercise();
    if (r < 300) return AnswerStep();
    if (r < 370) return GoBack();
    if (r < 580) return ClickSomething();
    if (r < 750) return TypeSomething();
    if (r < 830) return ReturnInEdit();
    if (r < 910) return KeyOnFocus();
    if (r < 940) return CopyShortcut();
    return PasteSomething();
  }

  Action NewExercise() { return {QStringLiteral("Nouveau système"), {}, false, true}; }

  // Types the right answer of the first answer edit in view that does not
  // hold it yet (the step the pupil is at), sometimes validating with Return.
  Action AnswerStep() {
    for (QLineEdit* edit : VisibleOf(answerEdits_)) {
      const std::optional<QString> answer = RightAnswer(edit);
      if (!answer || edit->text() == *answer) continue;
      const bool validate = Chance(50);
      return {QStringLiteral("type the answer %1 in %2%3")
                  .arg(Shown(*answer), Name(edit),
                       validate ? QStringLiteral(" and press Return") : QString()),
              [edit, text = *answer, validate] {
                drive::Type(edit, text);
                if (validate) QTest::keyClick(edit, Qt::Key_Return);
              }};
    }
    return ClickSomething();
  }

  // The choices made again once later rows stand on the screen: the other
  // operation after the column was validated, the other equation after the
  // substitution went on.
  Action GoBack() {
    const auto other = [](ui::RadioGroup* group) { return group->itemIndex() == 0 ? 1 : 0; };
    if (!form_.Lin1->isHidden() && Chance(50)) {
      QRadioButton* item = form_.RG1->item(other(form_.RG1));
      return {QStringLiteral("go back: click %1").arg(Name(item)), [item] { drive::Click(item); }};
    }
    if (!form_.eq5->isHidden()) {
      QRadioButton* item = form_.RG2->item(other(form_.RG2));
      return {QStringLiteral("go back: click %1").arg(Name(item)), [item] { drive::Click(item); }};
    }
    if (!form_.Lin1->isHidden()) {
      QRadioButton* item = form_.RG1->item(other(form_.RG1));
      return {QStringLiteral("go back: click %1").arg(Name(item)), [item] { drive::Click(item); }};
    }
    return AnswerStep();
  }

  Action ClickSomething() {
    std::vector<QWidget*> targets = VisibleOf(Chance(20) ? calculator_ : clickables_);
    if (Chance(5)) targets = VisibleOf(std::vector<QWidget*>(edits_.begin(), edits_.end()));
    if (targets.empty()) targets = VisibleOf(calculator_);
    QWidget* target = Pick(targets);
    return {QStringLiteral("click %1").arg(Name(target)), [target] { drive::Click(target); },
            target == form_.Button7};
  }

  QString RandomNumberText() {
    switch (Below(4)) {
      case 0:
        return QString::number(Below(61) - 30);
      case 1:
        return QString::number(static_cast<Int>(random_()) >> Below(64));
      case 2: {
        // One draw per statement: the order of the draws must not depend on the compiler.
        static const char* const prefixes[] = {"$", "x", "X", "0x", "0X"};
        const QString prefix = QString::fromLatin1(prefixes[Below(5)]);
        return prefix + QString::number(random_() >> Below(64), 16).toUpper();
      }
      default:
        return QString::number(Below(2001) - 1000);
    }
  }

  QString RandomText() {
    const int r = Below(10);
    if (r < 4) return AdversarialTexts()[Below(static_cast<int>(AdversarialTexts().size()))];
    if (r < 7) return RandomNumberText();
    static const QString alphabet = QStringLiteral("0123456789+-x$:()=;, yXé");
    QString text;
    for (int n = Below(12); n > 0; --n) text += alphabet[Below(static_cast<int>(alphabet.size()))];
    return text;
  }

  Action TypeSomething() {
    std::vector<QLineEdit*> targets = VisibleOf(
        Chance(25) ? std::vector<QLineEdit*>{form_.Edit1, form_.Edit2, form_.Edit3} : answerEdits_);
    if (targets.empty()) targets = {form_.Edit1, form_.Edit2};
    QLineEdit* edit = Pick(targets);
    const QString text = RandomText();
    if (Chance(25)) {
      return {QStringLiteral("append %1 to %2").arg(Shown(text), Name(edit)), [edit, text] {
                QTest::keyClick(edit, Qt::Key_End);
                TypeKeys(edit, text);
              }};
    }
    return {QStringLiteral("type %1 in %2").arg(Shown(text), Name(edit)),
            [edit, text] { Retype(edit, text); }};
  }

  Action PasteSomething() {
    std::vector<QLineEdit*> targets = VisibleOf(edits_);
    QLineEdit* edit = Pick(targets);
    const QString text =
        Chance(60) ? PastedTexts()[Below(static_cast<int>(PastedTexts().size()))] : RandomText();
    return {QStringLiteral("paste %1 over %2").arg(Shown(text), Name(edit)), [edit, text] {
              QApplication::clipboard()->setText(text);
              QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
              QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }};
  }

  Action ReturnInEdit() {
    QLineEdit* edit = Pick(VisibleOf(edits_));
    const Qt::Key key = Chance(80) ? Qt::Key_Return : Qt::Key_Enter;
    return {QStringLiteral("%1 in %2")
                .arg(key == Qt::Key_Return ? QStringLiteral("Return") : QStringLiteral("Enter"),
                     Name(edit)),
            [edit, key] { QTest::keyClick(edit, key); },
            edit == form_.Edit1 || edit == form_.Edit2};
  }

  // Keys to whatever has the focus, as on a real keyboard; "Nouveau système"
  // goes through the pupil only, and "Quitter" would end the program.
  Action KeyOnFocus() {
    QWidget* focus = QApplication::focusWidget();
    static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab,  Qt::Key_Space, Qt::Key_Space,
                                   Qt::Key_Up,   Qt::Key_Down,     Qt::Key_Left,  Qt::Key_Right,
                                   Qt::Key_Home, Qt::Key_Backspace};
    Qt::Key key = keys[Below(10)];
    if (!focus) return ClickSomething();
    if ((focus == form_.Button1 || focus == form_.Button12) && key == Qt::Key_Space) {
      key = Qt::Key_Tab;
    }
    const QString keyName = QKeySequence(key).toString();
    return {QStringLiteral("%1 on %2").arg(keyName, Name(focus)),
            [focus, key] { QTest::keyClick(focus, key); },
            focus == form_.Button7 && key == Qt::Key_Space};
  }

  Action CopyShortcut() {
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus ? focus : &form_;
    const Qt::Key key = Chance(50) ? Qt::Key_1 : Qt::Key_2;
    return {QStringLiteral("Alt+%1 on %2").arg(key == Qt::Key_1 ? 1 : 2).arg(Name(target)),
            [target, key] { QTest::keyClick(target, key, Qt::AltModifier); }};
  }

  // --- The pupil's answers ----------------------------------------------------

  // The answer the pupil works out for an edit, from the system read on the
  // screen and the choices it saw accepted: the multipliers it had typed when
  // "continuer" went through, the operation it last chose without a refusal,
  // the question it is at, the equation ticked. Never from the program's
  // record nor from a caption the program writes.
  std::optional<QString> RightAnswer(QLineEdit* edit) {
    if (!started_) return std::nullopt;
    const Pupil::System& s = pupil_.system();
    if (edit == form_.co1 || edit == form_.co2) {
      Pupil::Plan plan;
      const bool m1 = form_.M1->isChecked(), m2 = form_.M2->isChecked();
      plan.multiply = m1 && m2 ? Pupil::Multiply::Both
                      : m1     ? Pupil::Multiply::First
                      : m2     ? Pupil::Multiply::Second
                               : Pupil::Multiply::Neither;
      if (!Pupil::Feasible(s, plan)) plan.multiply = Pupil::Multiply::Both;
      if (!pupil_.Decide(plan)) return std::nullopt;
      return Pupil::Number(edit == form_.co1 ? pupil_.answers().k1 : pupil_.answers().k2);
    }
    const Pupil::Answers* known = Known();
    if (!known) return std::nullopt;
    const Pupil::Answers& a = *known;
    if (edit == form_.rep) {
      if (question_ == 0) return std::nullopt;
      return question_ == 1 ? a.rewritten1 : a.rewritten2;
    }
    if (edit == form_.fe1) return a.fe1;
    if (edit == form_.fe2) return a.fe2;
    if (edit == form_.fe3) return a.fe3;
    if (!operation_) return std::nullopt;
    if (edit == form_.fe4) return a.division.isEmpty() ? std::nullopt : std::optional(a.division);
    if (edit == form_.fe5) return a.value;
    if (edit == form_.fe6) return a.substitution.transpose;
    if (edit == form_.fe7) return a.substitution.sum;
    if (edit == form_.fe8) return a.substitution.division;
    if (edit == form_.fe9) return a.substitution.value;
    if (edit == form_.couple) return a.couple;
    return std::nullopt;
  }

  // What the pupil works out from the multipliers and operation it saw
  // accepted and the equation ticked; null before the multipliers are.
  const Pupil::Answers* Known() {
    if (!multipliers_) return nullptr;
    const Pupil::System& s = pupil_.system();
    Pupil::Plan plan;
    plan.multipliers = multipliers_;
    plan.operation = operation_ ? (*operation_ ? Pupil::Operation::Add : Pupil::Operation::Subtract)
                                : Pupil::Operation::Auto;
    plan.equation = form_.RG2->itemIndex() == 0 ? 0 : 1;
    if (!Pupil::Feasible(s, plan)) plan.operation = Pupil::Operation::Auto;
    if (!Pupil::Feasible(s, plan) || !pupil_.Decide(plan)) return nullptr;
    return &pupil_.answers();
  }

  // After an action: what the pupil learnt from its presses and the boxes.
  void Learn(const std::vector<ModalCatcher::Box>& boxes) {
    const bool refused = !boxes.empty();
    if (pressed_.count("Button2") && !refused && form_.Button2->isHidden()) {
      const auto multiplier = [](const QCheckBox* box, const QLineEdit* edit) -> Int {
        if (!box->isChecked()) return 1;
        return exercise::reference::ReferenceStrToInt(edit->text().toStdString()).value_or(0);
      };
      multipliers_ =
          std::make_pair(multiplier(form_.M1, form_.co1), multiplier(form_.M2, form_.co2));
      question_ = 1;
    }
    if (pressed_.count("Button4") && !refused && question_ > 0) question_ = question_ == 1 ? 2 : 0;
    if (pressed_.count("RG1") && !refused && chosenOperation_ >= 0) {
      operation_ = chosenOperation_ == 1;
    }
    pressed_.clear();
    chosenOperation_ = -1;
  }

  // --- Running an action and checking what it left -----------------------------

  // On a desktop the window manager gives the focus back to the window once a
  // message box closes; the offscreen platform does not, so the test does.
  bool Reactivate() {
    if (form_.isActiveWindow()) return true;
    form_.activateWindow();
    // The activation usually arrives with the next events; waiting sleeps
    // 10 ms a turn, which thousands of boxes would add up.
    QCoreApplication::processEvents();
    return form_.isActiveWindow() || QTest::qWaitForWindowActive(&form_) ||
           Fail(QStringLiteral("the window is not active"));
  }

  bool Act() {
    if (!Reactivate()) return false;
    const Action action = Choose();
    const QString edit3 = form_.Edit3->text();
    const std::optional<Prediction> predicted =
        action.computes ? std::optional<Prediction>(PredictCalculation()) : std::nullopt;
    if (action.newExercise) {
      log_ << action.what;
      return StartExercise() && CheckScreen(QStringLiteral("after ") + action.what);
    }
    std::vector<ModalCatcher::Box> boxes;
    pressed_.clear();
    {
      ModalCatcher catcher;
      action.run();
      boxes = catcher.boxes();
    }
    Learn(boxes);
    QString entry = action.what;
    for (const ModalCatcher::Box& box : boxes)
      entry += QStringLiteral(" -> box ") + Shown(box.text);
    log_ << entry;
    if (!form_.isVisible()) return Fail(QStringLiteral("the window closed"));
    if (predicted) {
      QStringList seen;
      for (const ModalCatcher::Box& box : boxes) seen << box.text;
      if (seen != predicted->boxes) {
        return Fail(QStringLiteral("the calculator showed [%1], expected [%2]")
                        .arg(seen.join(QStringLiteral(" | ")),
                             predicted->boxes.join(QStringLiteral(" | "))));
      }
      if (form_.Edit3->text() != predicted->edit3) {
        return Fail(QStringLiteral("Edit3 reads %1, expected %2")
                        .arg(Shown(form_.Edit3->text()), Shown(predicted->edit3)));
      }
    } else if (form_.Edit3->text() != edit3) {
      return Fail(QStringLiteral("Edit3 changed from %1 to %2 without \"=\"")
                      .arg(Shown(edit3), Shown(form_.Edit3->text())));
    }
    return CheckBoxes(boxes, action.computes) && CheckScreen(QStringLiteral("after ") + entry);
  }

  // "=": nothing when an operand is empty; the second operand converted
  // first; a missing operator and a zero divisor are reported; otherwise
  // the exact result.
  Prediction PredictCalculation() const {
    Prediction p{form_.Edit3->text(), {}};
    const QString first = form_.Edit1->text(), second = form_.Edit2->text();
    if (first.isEmpty() || second.isEmpty()) return p;
    const auto error = [](const QString& text) {
      return QString::fromStdString(exercise::reference::ReferenceMessage(text.toStdString())) +
             QLatin1Char('.');
    };
    const std::optional<std::int32_t> b =
        exercise::reference::ReferenceStrToInt(second.toStdString());
    if (!b) return {p.edit3, {error(second)}};
    const std::optional<std::int32_t> a =
        exercise::reference::ReferenceStrToInt(first.toStdString());
    if (!a) return {p.edit3, {error(first)}};
    const QString op = form_.Label1->text();
    const Int x = *a, y = *b;
    if (op == QLatin1String("+")) return {QString::number(x + y), {}};
    if (op == QLatin1String("-")) return {QString::number(x - y), {}};
    if (op == QLatin1String("x")) return {QString::number(x * y), {}};
    if (op == QLatin1String(":")) {
      if (y == 0) return {p.edit3, {QStringLiteral("Division by zero.")}};
      return {QString::number(x / y), {}};
    }
    return {p.edit3, {QString::fromUtf8(msg::kNoOperator)}};
  }

  // Every box is one of the program's messages, in the program's box; the
  // error report names the very text of the multiplier that failed.
  bool CheckBoxes(const std::vector<ModalCatcher::Box>& boxes, bool computes) {
    static const QStringList plain = [] {
      QStringList texts;
      for (const char* text :
           {msg::kNoCancellation, msg::kZeroMultiplier, msg::kRewriteWrong, msg::kSubtractRefused,
            msg::kAddRefused, msg::kXCoefficientWrong, msg::kYCoefficientWrong,
            msg::kRightSideWrong, msg::kDivisionWrong, msg::kValueWrong, msg::kSumWrong,
            msg::kSecondDivisionWrong, msg::kCoupleWrong, msg::kBravo}) {
        texts << QString::fromUtf8(text);
      }
      return texts;
    }();
    static const QRegularExpression transpose(QStringLiteral(
        "^Le nombre à ajouter ou à soustraire à (-?[0-9]+) n'est pas correct\\. N'oubliez pas le "
        "signe\\.$"));
    if (boxes.size() > 1) return Fail(QStringLiteral("%1 boxes for one action").arg(boxes.size()));
    for (const ModalCatcher::Box& box : boxes) {
      if (box.title != QLatin1String("Duvara") || box.buttonCount != 1 || !box.hasOk) {
        return Fail(QStringLiteral("the box %1 is not the program's box").arg(Shown(box.text)));
      }
      if (computes) continue;  // predicted exactly
      const Pupil::System& s = pupil_.system();
      const QRegularExpressionMatch match = transpose.match(box.text);
      bool known =
          box.icon == QMessageBox::NoIcon &&
          (plain.contains(box.text) || (match.hasMatch() && (match.captured(1).toInt() == s.c1 ||
                                                             match.captured(1).toInt() == s.c2)));
      for (const QLineEdit* multiplier : {form_.co1, form_.co2}) {
        const QString error = QString::fromStdString(exercise::reference::ReferenceMessage(
                                  multiplier->text().toStdString())) +
                              QLatin1Char('.');
        known = known ||
                (box.icon == QMessageBox::Critical && !multiplier->isHidden() && box.text == error);
      }
      if (!known) return Fail(QStringLiteral("unknown box %1").arg(Shown(box.text)));
    }
    return true;
  }

  // "Nouveau système", from wherever the window is: the pupil presses it and
  // reads the new system; the screen is back at the multiplier step.
  bool StartExercise() {
    const QStringList calculator = {form_.Edit1->text(), form_.Edit2->text(), form_.Label1->text(),
                                    form_.Edit3->text()};
    if (!pupil_.NewExercise()) return Fail(QStringLiteral("Nouveau système: ") + pupil_.error());
    started_ = true;
    Forget();
    if (VisibleScreen() != Normal("system M1 M2 continue")) {
      return Fail(
          QStringLiteral("Nouveau système shows %1").arg(QString::fromStdString(VisibleScreen())));
    }
    for (const QLineEdit* emptied : {form_.co1, form_.co2, form_.rep, form_.fe4, form_.fe5}) {
      if (!emptied->text().isEmpty()) {
        return Fail(QStringLiteral("%1 not emptied by Nouveau système").arg(Name(emptied)));
      }
    }
    if (form_.RG1->itemIndex() != -1 || form_.RG2->itemIndex() != -1 || form_.M1->isChecked() ||
        form_.M2->isChecked() || !form_.res3->text().isEmpty() || !form_.eq3->text().isEmpty()) {
      return Fail(QStringLiteral("a choice of the last exercise survived Nouveau système"));
    }
    if (QStringList{form_.Edit1->text(), form_.Edit2->text(), form_.Label1->text(),
                    form_.Edit3->text()} != calculator) {
      return Fail(QStringLiteral("Nouveau système changed the calculator"));
    }
    return true;
  }

  void Forget() {
    multipliers_.reset();
    operation_.reset();
    question_ = 0;
  }

  bool FinishExercise() {
    if (!Reactivate()) return false;
    log_ << QStringLiteral("the pupil starts a new exercise and finishes it");
    if (!pupil_.Play())
      return Fail(QStringLiteral("the pupil could not finish: ") + pupil_.error());
    started_ = true;
    // The automated pupil played its own plan: what it saw accepted is its own.
    Forget();
    const Pupil::Answers& played = pupil_.answers();
    multipliers_ = std::make_pair(played.k1, played.k2);
    operation_ = played.adding;
    ++finished_;
    return CheckScreen(QStringLiteral("after the pupil's exercise"));
  }

  std::string VisibleScreen() {
    Screen shown;
    for (const Block& block : blocks_) {
      if (!block.members.front()->isHidden()) shown.insert(block.name);
    }
    return Join(shown);
  }

  bool CheckScreen(const QString& when) {
    const QString where = QStringLiteral(" (%1)").arg(when);
    for (const Block& block : blocks_) {
      for (const QWidget* member : block.members) {
        if (member->isHidden() != block.members.front()->isHidden()) {
          return Fail(QStringLiteral("%1 and %2 should show together")
                          .arg(Name(member), Name(block.members.front())) +
                      where);
        }
      }
    }
    // Whatever the pupil did, the widgets show the progress model's state.
    if (form_.progress().row() != exercise::Row::None) {
      const QString differences = ScreenDifferences(form_, form_.progress().screen());
      if (!differences.isEmpty())
        return Fail(QStringLiteral("not the model's screen: ") + differences + where);
    }
    const std::string screen = VisibleScreen();
    if (!LegalScreens().count(screen)) {
      return Fail(QStringLiteral("no step shows [%1]").arg(QString::fromStdString(screen)) + where);
    }
    visited_.insert(screen);
    const auto shown = [&screen](const char* block) {
      return (QLatin1Char(' ') + QString::fromStdString(screen) + QLatin1Char(' '))
          .contains(QStringLiteral(" %1 ").arg(QLatin1String(block)));
    };

    // The shared validate buttons stand on their row.
    const QPoint b5 = form_.Button5->pos();
    if (b5.x() != 344 || (b5.y() != 296 && b5.y() != 344) || (b5.y() == 344) != shown("value")) {
      return Fail(QStringLiteral("Button5 at (%1, %2)").arg(b5.x()).arg(b5.y()) + where);
    }
    const QPoint b6 = form_.Button6->pos();
    const QPoint row6 = shown("conclusion") ? QPoint(712, 456)
                        : shown("val2")     ? QPoint(312, 648)
                        : shown("div2")     ? QPoint(312, 608)
                        : shown("sum")      ? QPoint(312, 568)
                                            : QPoint(312, 528);
    if (b6 != row6) {
      return Fail(QStringLiteral("Button6 at (%1, %2), its row is at (%3, %4)")
                      .arg(b6.x())
                      .arg(b6.y())
                      .arg(row6.x())
                      .arg(row6.y()) +
                  where);
    }
    static const QStringList operators = {QStringLiteral("*"), QStringLiteral("+"),
                                          QStringLiteral("-"), QStringLiteral("x"),
                                          QStringLiteral(":")};
    if (!operators.contains(form_.Label1->text()) || !form_.Edit3->isReadOnly()) {
      return Fail(
          QStringLiteral("the calculator's operator reads %1").arg(Shown(form_.Label1->text())) +
          where);
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && !focus->isVisible())
      return Fail(QStringLiteral("the focus is on hidden %1").arg(Name(focus)) + where);
    if (!started_) return true;

    // The system shown is the exercise's, and a valid one.
    const exercise::Exercise& ex = form_.Exercise();
    const QString fault = RecordFault(ex);
    if (!fault.isEmpty()) return Fail(QStringLiteral("the exercise record: ") + fault + where);
    const Pupil::System& s = pupil_.system();
    if (form_.eq1->text() != Pupil::Equation(ex.a1, ex.b1, ex.c1) ||
        form_.eq2->text() != Pupil::Equation(ex.a2, ex.b2, ex.c2) || s.a1 != ex.a1 ||
        s.b1 != ex.b1 || s.c1 != ex.c1 || s.a2 != ex.a2 || s.b2 != ex.b2 || s.c2 != ex.c2 ||
        s.x != ex.xsol || s.y != ex.ysol) {
      return Fail(QStringLiteral("the system shown is not the exercise's") + where);
    }
    if (shown("continue")) return true;

    // Accepted multipliers cancel an unknown; what follows uses them.
    if (!multipliers_) return Fail(QStringLiteral("the multipliers went through unseen") + where);
    const auto [k1, k2] = *multipliers_;
    const bool cancels = k1 * s.a1 == k2 * s.a2 || k1 * s.b1 == k2 * s.b2 ||
                         k1 * s.a1 == -k2 * s.a2 || k1 * s.b1 == -k2 * s.b2;
    if (k1 == 0 || k2 == 0 || !cancels) {
      return Fail(QStringLiteral("multipliers %1 and %2 were accepted").arg(k1).arg(k2) + where);
    }
    if (shown("question")) {
      const QString asked =
          QStringLiteral("Quelle sera la %1 équation ?")
              .arg(question_ == 1 ? QStringLiteral("première") : QStringLiteral("seconde"));
      if (question_ == 0 || form_.que->text() != asked) {
        return Fail(QStringLiteral("the question reads %1 at question %2")
                        .arg(Shown(form_.que->text()))
                        .arg(question_) +
                    where);
      }
    }
    if (!shown("rewritten")) return true;
    const Pupil::Answers* known = Known();
    if (!known) return Fail(QStringLiteral("the pupil: ") + pupil_.error() + where);
    const Pupil::Answers& a = *known;
    if (form_.eq3->text() != a.rewritten1 || form_.eq4->text() != a.rewritten2) {
      return Fail(QStringLiteral("the rewritten system reads %1, %2")
                      .arg(Shown(form_.eq3->text()), Shown(form_.eq4->text())) +
                  where);
    }
    if (shown("column")) {
      if (!operation_) return Fail(QStringLiteral("the column shows a refused operation") + where);
      const QStringList seen = {form_.sgn1->text(), form_.coe1->text(), form_.coe3->text(),
                                form_.res1->text(), form_.coe2->text(), form_.coe4->text(),
                                form_.res2->text()};
      const QStringList expected = {a.sign, a.x1, a.y1, a.rhs1, a.x2, a.y2, a.rhs2};
      if (seen != expected) {
        return Fail(QStringLiteral("the column reads [%1], expected [%2]")
                        .arg(seen.join(QStringLiteral(", ")), expected.join(QStringLiteral(", "))) +
                    where);
      }
    }
    if (!shown("Lin1")) return true;
    // The combined equation and the rows under it follow the operation the
    // pupil last chose: nothing of another operation stays.
    const QString unknown = a.label + QLatin1Char('=');
    if (form_.res3->text() != a.combined || (shown("division") && form_.res4->text() != unknown) ||
        (shown("value") && form_.res5->text() != unknown)) {
      return Fail(QStringLiteral("the combined equation reads %1 (%2, %3), expected %4 (%5)")
                      .arg(Shown(form_.res3->text()), Shown(form_.res4->text()),
                           Shown(form_.res5->text()), Shown(a.combined), Shown(unknown)) +
                  where);
    }
    if (shown("division") && a.division.isEmpty()) {
      return Fail(QStringLiteral("a division row for a coefficient of 1 or -1") + where);
    }
    if (!shown("transpose")) return true;
    // Every substitution row speaks of the equation ticked now.
    const Pupil::Substitution& sub = a.substitution;
    QStringList wrong;
    if (form_.eq5->text() != sub.whole) wrong << QStringLiteral("eq5 ") + Shown(form_.eq5->text());
    if (form_.eq6->text() != sub.unknownEquation) {
      wrong << QStringLiteral("eq6 ") + Shown(form_.eq6->text());
    }
    if (shown("sum") && form_.eq7->text() != sub.unknownTerm) {
      wrong << QStringLiteral("eq7 ") + Shown(form_.eq7->text());
    }
    if (shown("div2") && form_.eq8->text() != sub.soughtLabel) {
      wrong << QStringLiteral("eq8 ") + Shown(form_.eq8->text());
    }
    if (shown("val2") && form_.eq9->text() != sub.soughtLabel) {
      wrong << QStringLiteral("eq9 ") + Shown(form_.eq9->text());
    }
    if (!wrong.isEmpty()) {
      return Fail(QStringLiteral("for equation %1: %2")
                      .arg(a.equation + 1)
                      .arg(wrong.join(QStringLiteral(", "))) +
                  where);
    }
    return true;
  }

  Tfm& form_;
  Pupil pupil_;
  std::mt19937_64 random_;
  std::vector<Block> blocks_;
  std::vector<QLineEdit*> answerEdits_;
  std::vector<QLineEdit*> edits_;
  std::vector<QWidget*> clickables_;
  std::vector<QWidget*> calculator_;
  bool started_ = false;
  // What the pupil saw accepted in the current exercise.
  std::optional<std::pair<Int, Int>> multipliers_;
  std::optional<bool> operation_;  // true: adding
  int question_ = 0;               // the rewritten equation asked: 1, 2, or 0 for none
  std::set<std::string> pressed_;
  int chosenOperation_ = -1;
  int finished_ = 0;
  int actionsDone_ = 0;
  std::set<std::string> visited_;
  QString failure_;
  QStringList log_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Actions per seed in ctest: the sanitizer build runs everything several
// times slower and shares CI's time with the whole suite.
int ActionsPerSeed() {
  bool set = false;
  const int actions = qEnvironmentVariableIntValue("DUVARA_RANDOM_ACTIONS", &set);
  if (set && actions > 0) return actions;
  return kSanitized ? 2000 : 6000;
}

}  // namespace

class RandomActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void legalScreensAreWellFormed();
  void randomActions_data();
  void randomActions();
};

// The table of screens names only real blocks, and the step table's main
// screens are in it, so a typo cannot make the check vacuous.
void RandomActionsTest::legalScreensAreWellFormed() {
  Tfm form(TestDialogs());
  std::set<std::string> names;
  std::set<QWidget*> controls;
  for (const Block& block : BlocksOf(form)) {
    names.insert(block.name);
    controls.insert(block.members.begin(), block.members.end());
  }
  // Every control once, but the calculator's, "Nouveau système" and "Quitter".
  QCOMPARE(controls.size(), std::size_t{55});
  for (const std::string& screen : LegalScreens()) {
    for (const QString& name : QString::fromStdString(screen).split(QLatin1Char(' '))) {
      QVERIFY2(names.count(name.toStdString()), qPrintable(name));
    }
  }
  for (const char* screen :
       {"res3", "system M1 M2 continue", "system question", "system rewritten",
        "system rewritten column", "system rewritten Lin1 res3 division button5",
        "system M1 pt1 rewritten Lin1 res3 value button5",
        "system rewritten Lin1 res3 division value choice transpose sum div2 val2 conclusion"}) {
    QVERIFY2(LegalScreens().count(Normal(screen)), screen);
  }
  for (const char* screen :
       {"system M1", "system M1 M2 continue pt1", "system rewritten Lin1 res3 value choice sum",
        "system rewritten column Lin1 res3 division button5"}) {
    QVERIFY2(!LegalScreens().count(Normal(screen)), screen);
  }
}

void RandomActionsTest::randomActions_data() {
  QTest::addColumn<quint64>("seed");
  QTest::addColumn<int>("actions");
  bool set = false;
  const qint64 seed = qEnvironmentVariable("DUVARA_RANDOM_SEED").toLongLong(&set);
  if (set) {
    QTest::addRow("seed %lld", seed) << static_cast<quint64>(seed) << ActionsPerSeed();
    return;
  }
  for (quint64 s = 1; s <= 4; ++s) QTest::addRow("seed %llu", s) << s << ActionsPerSeed();
}

void RandomActionsTest::randomActions() {
  QFETCH(quint64, seed);
  QFETCH(int, actions);
  SeededRandom systems(seed);
  Tfm form(TestDialogs(), systems);
  form.resize(1032, 746);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  RandomPupil pupil(form, seed);
  const bool ok = pupil.Run(actions, 400);
  qInfo("seed %llu: %d actions, %d exercises finished by the pupil, %d of %d screens seen",
        static_cast<unsigned long long>(seed), pupil.actionsDone(), pupil.exercisesFinished(),
        static_cast<int>(pupil.screensVisited()), static_cast<int>(LegalScreens().size()));
  if (!ok) {
    // The whole list goes to a file; the end of it, where the fault shows, to the log.
    const QString path =
        QDir::temp().filePath(QStringLiteral("duvara-random-actions-%1.txt").arg(seed));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
      file.write(pupil.log().join(QLatin1Char('\n')).toUtf8());
    }
    const QStringList tail = pupil.log().mid(std::max<qsizetype>(0, pupil.log().size() - 60));
    QFAIL(
        qPrintable(QStringLiteral("seed %1, after %2 actions: %3\nreplay: DUVARA_RANDOM_SEED=%1 "
                                  "DUVARA_RANDOM_ACTIONS=%4\nall actions: %5\nlast actions:\n  %6")
                       .arg(seed)
                       .arg(pupil.actionsDone())
                       .arg(pupil.failure())
                       .arg(actions)
                       .arg(path, tail.join(QStringLiteral("\n  ")))));
  }
}

QTEST_MAIN(RandomActionsTest)
#include "random_actions_test.moc"
