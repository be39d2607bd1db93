#include "jeu/jeu.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include "exercise/calculator.h"
#include "exercise/conversion.h"
#include "exercise/messages.h"
#include "exercise/steps.h"
#include "exercise/texts.h"
#include "ui/message_box.h"

namespace msg = exercise::messages;
using exercise::DecimalText;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}
std::string S(const QString& text) {
  return text.toStdString();
}
std::string TextOf(const QLineEdit* edit) {
  return edit->text().toStdString();
}

// A control's own visibility flag, whether or not the window is on screen.
bool Shown(const QWidget* widget) {
  return !widget->isHidden();
}

void MoveTop(QWidget* widget, int top) {
  widget->move(widget->x(), top);
}

// Shows or hides a step's controls together, in the order given.
void SetVisible(bool visible, std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) widget->setVisible(visible);
}

// Rows of the shared validate buttons: the button's height on the screen is
// the state of its step.
constexpr int kDivisionRow = 296;
constexpr int kValueRow = 344;
constexpr int kTransposeRow = 528;
constexpr int kSumRow = 568;
constexpr int kSecondDivisionRow = 608;
constexpr int kSecondValueRow = 648;
constexpr int kConclusionRow = 456;
constexpr int kButton6Left = 312;
constexpr int kConclusionLeft = 712;

}  // namespace

Tfm::Tfm(QWidget* parent) : QWidget(parent) {
  BuildControls();
  ConnectHandlers();
  ConnectKeyboard();
  FormCreate(this);
}

Tfm::~Tfm() = default;

void Tfm::SetRandomSource(exercise::RandomSource* random) {
  random_ = random ? random : &clockRandom_;
}

template <typename Sender, typename Signal>
void Tfm::OnSignal(Sender* sender, Signal signal, void (Tfm::*handler)(QObject*)) {
  connect(sender, signal, this,
          [this, sender, handler] { ui::RunHandler(this, [&] { (this->*handler)(sender); }); });
}

void Tfm::ConnectHandlers() {
  OnSignal(Button1, &QPushButton::clicked, &Tfm::Button1Click);
  // A check box's handler runs on every change of its state, by the pupil or by code.
  OnSignal(M1, &QCheckBox::toggled, &Tfm::M1Click);
  OnSignal(M2, &QCheckBox::toggled, &Tfm::M1Click);
  OnSignal(Button2, &QPushButton::clicked, &Tfm::Button2Click);
  OnSignal(RG1, &ui::RadioGroup::clicked, &Tfm::RG1Click);
  OnSignal(Button4, &QPushButton::clicked, &Tfm::Button4Click);
  OnSignal(Button3, &QPushButton::clicked, &Tfm::Button3Click);
  OnSignal(Button5, &QPushButton::clicked, &Tfm::Button5Click);
  OnSignal(RG2, &ui::RadioGroup::clicked, &Tfm::RG2Click);
  OnSignal(Button6, &QPushButton::clicked, &Tfm::Button6Click);
  for (QPushButton* operatorButton : {Button8, Button9, Button10, Button11}) {
    OnSignal(operatorButton, &QPushButton::clicked, &Tfm::Button8Click);
  }
  OnSignal(Button7, &QPushButton::clicked, &Tfm::Button7Click);
  OnSignal(Button12, &QPushButton::clicked, &Tfm::Button12Click);
  OnSignal(eq1, &ui::Label::clicked, &Tfm::eq1Click);
  OnSignal(eq2, &ui::Label::clicked, &Tfm::eq1Click);
}

void Tfm::ConnectKeyboard() {
  // Return in an answer edit does what a click on its row's validate button
  // does, and only while that button stands on that row.
  const auto validateWith = [this](QLineEdit* edit, QPushButton* button, int row) {
    connect(edit, &QLineEdit::returnPressed, this, [button, row] {
      if (Shown(button) && button->isEnabled() && (row < 0 || button->y() == row)) button->click();
    });
  };
  validateWith(co1, Button2, -1);
  validateWith(co2, Button2, -1);
  validateWith(rep, Button4, -1);
  validateWith(fe1, Button3, -1);
  validateWith(fe2, Button3, -1);
  validateWith(fe3, Button3, -1);
  validateWith(fe4, Button5, kDivisionRow);
  validateWith(fe5, Button5, kValueRow);
  validateWith(fe6, Button6, kTransposeRow);
  validateWith(fe7, Button6, kSumRow);
  validateWith(fe8, Button6, kSecondDivisionRow);
  validateWith(fe9, Button6, kSecondValueRow);
  validateWith(couple, Button6, kConclusionRow);
  validateWith(Edit1, Button7, -1);
  validateWith(Edit2, Button7, -1);

  // Alt+1 and Alt+2 copy an equation into the answer, as a click on it does.
  const auto copyWith = [this](const QKeySequence& keys, ui::Label* equation) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, equation] { ui::RunHandler(this, [&] { eq1Click(equation); }); });
  };
  copyWith(QKeySequence(Qt::ALT | Qt::Key_1), eq1);
  copyWith(QKeySequence(Qt::ALT | Qt::Key_2), eq2);
  rep->setAccessibleDescription(QStringLiteral(
      "Alt+1 copie la première équation du système, Alt+2 la seconde, pour les modifier ici."));

  // Whatever gets the focus is scrolled wholly into view on a small screen.
  // ensureWidgetVisible() would settle for an edit's text cursor and leave the
  // rest of the edit, with the number typed in it, outside the view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || !client_->isAncestorOf(now)) return;
    const QRect area(now->mapTo(client_, QPoint(0, 0)), now->size());
    constexpr int kMargin = 8;
    scrollArea_->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + kMargin,
                               area.height() / 2 + kMargin);
  });
}

void Tfm::Focus(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
}

void Tfm::Message(const char* text) {
  ui::ShowMessage(this, QString::fromUtf8(text));
}

void Tfm::Message(const std::string& text) {
  ui::ShowMessage(this, Q(text));
}

// --- Start, new exercise, quit -------------------------------------------------

void Tfm::FormCreate(QObject*) {
  clockRandom_.SeedFromClock();
}

void Tfm::Button12Click(QObject*) {
  close();
}

void Tfm::Button1Click(QObject*) {
  ResetScreen();
  ShowMultipliers(true);
  exercise::GenerateSystem(exercise_, *random_);
  ShowSystem();
}

void Tfm::ResetScreen() {
  co1->clear();
  co2->clear();
  SetVisible(false, {pt1, pt2, res4, fe4});
  ShowMultipliers(false);
  ShowRewritten(false);
  ShowCombined(false);
  ShowSubstitution(false, "");
  ShowTranspose(false);
  ShowSum(false);
  ShowSecondDivision(false);
  ShowSecondValue(false);
  ShowConclusion(false);
}

void Tfm::ShowMultipliers(bool visible) {
  SetVisible(visible, {acco1, eq1, eq2, M1, M2});
  // Unticking runs M1Click, which hides the multiplier of a box that was ticked.
  M1->setChecked(false);
  M2->setChecked(false);
  Button2->setVisible(visible);
}

void Tfm::ShowSystem() {
  eq1->setCaption(Q(exercise::EquationText(exercise_.a1, exercise_.b1, exercise_.c1)));
  eq2->setCaption(Q(exercise::EquationText(exercise_.a2, exercise_.b2, exercise_.c2)));
}

// --- Multipliers ---------------------------------------------------------------

void Tfm::M1Click(QObject* Sender) {
  if (Sender == M1) {
    par1->setVisible(M1->isChecked());
    co1->setVisible(M1->isChecked());
  } else {
    par2->setVisible(M2->isChecked());
    co2->setVisible(M2->isChecked());
  }
}

void Tfm::Button2Click(QObject*) {
  // A multiplier is read only while its edit is shown; a conversion error
  // stops here, after the first multiplier may already have been stored.
  exercise_.k1 = Shown(co1) ? exercise::StrToInt(TextOf(co1)) : 1;
  exercise_.k2 = Shown(co2) ? exercise::StrToInt(TextOf(co2)) : 1;
  // Multiplying by 0 wipes an equation out: the combination would "work" on
  // 0x0y=0 and teach nothing, so it is refused outright.
  if (exercise_.k1 == 0 || exercise_.k2 == 0) {
    Message(msg::kZeroMultiplier);
    return;
  }
  if (!exercise::CanSubtract(exercise_) && !exercise::CanAdd(exercise_)) {
    Message(msg::kNoCancellation);
    return;
  }
  pt1->setVisible(Shown(co1));
  M1->setVisible(Shown(co1));
  pt2->setVisible(Shown(co2));
  M2->setVisible(Shown(co2));
  Button2->hide();
  ShowQuestion("première", true);
}

void Tfm::ShowQuestion(const std::string& word, bool visible) {
  que->setCaption(Q(exercise::QuestionCaption(word)));
  rep->clear();
  Button4->setVisible(visible);
  que->setVisible(visible);
  rep->setVisible(visible);
  if (visible) Focus(rep);
}

// --- Rewritten equations ---------------------------------------------------------

void Tfm::eq1Click(QObject* Sender) {
  if (!Shown(Button4)) return;
  rep->setText(Sender == eq1 ? eq1->text() : eq2->text());
}

void Tfm::Button4Click(QObject*) {
  if (exercise::AsksFirstEquation(S(que->text()))) {
    if (TextOf(rep) == exercise::RewrittenText(exercise_, 1)) {
      ShowQuestion("seconde", true);
    } else {
      Message(msg::kRewriteWrong);
      ShowQuestion("première", true);
    }
  } else {
    if (TextOf(rep) == exercise::RewrittenText(exercise_, 2)) {
      ShowRewritten(true);
    } else {
      Message(msg::kRewriteWrong);
      ShowQuestion("seconde", true);
    }
  }
}

void Tfm::ShowRewritten(bool visible) {
  ShowQuestion("", false);
  Button4->hide();
  SetVisible(visible, {acco2, eq3, eq4, RG1});
  RG1->setItemIndex(-1);
  if (visible) {
    eq3->setCaption(Q(exercise::RewrittenText(exercise_, 1)));
    eq4->setCaption(Q(exercise::RewrittenText(exercise_, 2)));
  } else {
    eq3->setCaption(QString());
    eq4->setCaption(QString());
  }
}

// --- Adding or subtracting -------------------------------------------------------

void Tfm::RG1Click(QObject*) {
  if (RG1->itemIndex() == 0) {
    if (exercise::CanSubtract(exercise_)) {
      exercise_.adding = false;
      ShowColumns(true);
    } else {
      Message(msg::kSubtractRefused);
    }
  } else {
    if (exercise::CanAdd(exercise_)) {
      exercise_.adding = true;
      ShowColumns(true);
    } else {
      Message(msg::kAddRefused);
    }
  }
}

void Tfm::ShowColumns(bool visible) {
  SetVisible(visible, {lin2, sgn1, sgn2, coe1, coe2, coe3, coe4, res1, res2, fe1, fe2, fe3, x1, y1,
                       Button3});
  if (!visible) return;
  const exercise::ColumnTexts column = exercise::ColumnOf(exercise_);
  sgn1->setCaption(Q(column.sign));
  coe1->setCaption(Q(column.x1));
  coe2->setCaption(Q(column.x2));
  res1->setCaption(Q(column.rhs1));
  res2->setCaption(Q(column.rhs2));
  coe3->setCaption(Q(column.y1));
  coe4->setCaption(Q(column.y2));
  fe1->clear();
  fe2->clear();
  fe3->clear();
  Focus(fe1);
}

void Tfm::Button3Click(QObject*) {
  const exercise::Equation combined = exercise::Combined(exercise_);
  if (TextOf(fe1) != DecimalText(combined.a)) {
    Message(msg::kXCoefficientWrong);
  } else if (TextOf(fe2) != exercise::SignedText(combined.b)) {
    Message(msg::kYCoefficientWrong);
  } else if (TextOf(fe3) != DecimalText(combined.c)) {
    Message(msg::kRightSideWrong);
  } else {
    ShowCombined(true);
  }
}

void Tfm::ShowCombined(bool visible) {
  ShowColumns(false);
  Lin1->setVisible(visible);
  if (visible) {
    const exercise::Equation combined = exercise::Combined(exercise_);
    res3->setCaption(Q(exercise::CombinedText(exercise_, combined.a, combined.b, combined.c)));
  } else {
    res3->setCaption(QString());
  }
  res3->setVisible(visible);
  if (visible) {
    const std::int64_t remaining = exercise::RemainingCoefficient(exercise_);
    const std::string label = exercise::UnknownLabel(exercise_);
    if (remaining == 1 || remaining == -1) {
      ShowValue(true, label);
    } else {
      ShowDivision(true, label);
    }
  } else {
    ShowDivision(false, "");
    ShowValue(false, "");
  }
}

void Tfm::ShowDivision(bool visible, const std::string& label) {
  SetVisible(visible, {res4, fe4, Button5});
  if (visible) {
    res4->setCaption(Q(label + "="));
    Focus(fe4);
  } else {
    fe4->clear();
  }
}

void Tfm::ShowValue(bool visible, const std::string& label) {
  SetVisible(visible, {Button5, res5, fe5});
  if (visible) {
    res5->setCaption(Q(label + "="));
    Focus(fe5);
    MoveTop(Button5, kValueRow);
  } else {
    fe5->clear();
    MoveTop(Button5, kDivisionRow);
  }
}

// --- Solving the combined equation -----------------------------------------------

void Tfm::Button5Click(QObject*) {
  const std::string label = exercise::UnknownLabel(exercise_);
  if (Button5->y() == kDivisionRow) {
    const exercise::Equation combined = exercise::Combined(exercise_);
    if (exercise::QuotientMatches(exercise::RemainingCoefficient(exercise_), combined.c,
                                  TextOf(fe4))) {
      ShowValue(true, label);
    } else {
      Message(msg::kDivisionWrong);
    }
  } else if (TextOf(fe5) == exercise::FirstValueText(exercise_)) {
    ShowSubstitution(true, label);
  } else {
    Message(msg::kValueWrong);
  }
}

void Tfm::ShowSubstitution(bool visible, const std::string& label) {
  Button5->hide();
  RG2->setVisible(visible);
  if (visible) {
    RG2->setItemText(0, Q(exercise::SubstitutionItem(label, 0)));
    RG2->setItemText(1, Q(exercise::SubstitutionItem(label, 1)));
  }
  RG2->setItemIndex(-1);
}

// --- Substituting back and concluding --------------------------------------------

void Tfm::RG2Click(QObject*) {
  ShowTranspose(true);
  const int index = RG2->itemIndex();
  eq5->setCaption(Q(SubstitutedText(index)));
  eq6->setCaption(Q(exercise::UnknownEquationText(exercise_, index)));
  eq6->move(192 - eq6->width(), eq6->y());
}

std::string Tfm::SubstitutedText(int index) {
  croix->setCaption(QStringLiteral(" "));
  const std::string head = exercise::SubstitutedHead(exercise_, index);
  eq5->setCaption(Q(head));
  // The sign sits in the three spaces that follow the head in the whole text.
  croix->move(eq5->width() + 35, croix->y());
  croix->setCaption(croix->text() + QStringLiteral(" x"));
  return exercise::SubstitutedText(exercise_, index);
}

void Tfm::ShowTranspose(bool visible) {
  SetVisible(visible, {Button6, eq5, croix, eq6, fe6});
  if (!visible) return;
  fe6->clear();
  Focus(fe6);
}

void Tfm::OpenSubstitutionRow(ui::Label* label, QLineEdit* edit, const std::string& caption,
                              int row) {
  label->setCaption(Q(caption));
  edit->clear();
  Focus(edit);
  MoveTop(Button6, row);
}

void Tfm::ShowSum(bool visible) {
  SetVisible(visible, {eq7, fe7});
  if (!visible) return;
  OpenSubstitutionRow(eq7, fe7, exercise::UnknownTermText(exercise_, RG2->itemIndex()), kSumRow);
  // The term ends eight pixels before the edit, whatever its width.
  eq7->move(136 - eq7->width(), eq7->y());
}

void Tfm::ShowSecondDivision(bool visible) {
  SetVisible(visible, {eq8, fe8});
  if (visible) {
    OpenSubstitutionRow(eq8, fe8, exercise::SoughtLabel(exercise_), kSecondDivisionRow);
  }
}

void Tfm::ShowSecondValue(bool visible) {
  SetVisible(visible, {eq9, fe9});
  if (visible) OpenSubstitutionRow(eq9, fe9, exercise::SoughtLabel(exercise_), kSecondValueRow);
}

void Tfm::ShowConclusion(bool visible) {
  SetVisible(visible, {conclusion, couple});
  if (visible) {
    couple->clear();
    Focus(couple);
    MoveTop(Button6, kConclusionRow);
    Button6->move(kConclusionLeft, Button6->y());
  } else {
    MoveTop(Button6, kTransposeRow);
    Button6->move(kButton6Left, Button6->y());
  }
}

void Tfm::Button6Click(QObject*) {
  const int index = RG2->itemIndex();
  switch (Button6->y()) {
    case kTransposeRow:
      if (TextOf(fe6) == exercise::TransposeAnswer(exercise_, index)) {
        ShowSum(true);
      } else {
        Message(exercise::TransposeMessage(exercise_, index));
      }
      break;
    case kSumRow:
      if (TextOf(fe7) == DecimalText(exercise::SubstitutedSum(exercise_, index))) {
        ShowSecondDivision(true);
      } else {
        Message(msg::kSumWrong);
      }
      break;
    case kSecondDivisionRow:
      if (exercise::QuotientMatches(exercise::SubstitutionOf(exercise_, index).U,
                                    exercise::SubstitutedSum(exercise_, index), TextOf(fe8))) {
        ShowSecondValue(true);
      } else {
        Message(msg::kSecondDivisionWrong);
      }
      break;
    case kSecondValueRow:
      if (TextOf(fe9) == DecimalText(exercise::SubstitutionOf(exercise_, index).W)) {
        ShowConclusion(true);
      } else {
        Message(msg::kValueWrong);
      }
      break;
    case kConclusionRow:
      Message(TextOf(couple) == exercise::CoupleText(exercise_) ? msg::kBravo : msg::kCoupleWrong);
      break;
    default:
      break;
  }
}

// --- Calculator ------------------------------------------------------------------

void Tfm::Button8Click(QObject* Sender) {
  for (QPushButton* operatorButton : {Button8, Button9, Button10, Button11}) {
    if (Sender == operatorButton) {
      Label1->setCaption(operatorButton->text());
      return;
    }
  }
}

void Tfm::Button7Click(QObject*) {
  if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) return;
  // The second operand is converted first, so its error is the one reported.
  const std::int32_t b = exercise::StrToInt(TextOf(Edit2));
  const std::int32_t a = exercise::StrToInt(TextOf(Edit1));
  const std::optional<std::int64_t> result = exercise::Calculate(S(Label1->text()), a, b);
  if (!result) {
    Message(msg::kNoOperator);
    return;
  }
  Edit3->setText(Q(DecimalText(*result)));
}
