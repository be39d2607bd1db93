#include "jeu/jeu.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <optional>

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

void Place(QWidget* widget, exercise::Place place) {
  widget->move(place.left, place.top);
}

// Shows or hides a step's controls together, in the order given.
void SetVisible(bool visible, std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) widget->setVisible(visible);
}

using exercise::Row;

}  // namespace

Tfm::Tfm(QWidget* parent) : QWidget(parent) {
  BuildControls();
  BuildFeedback();
  ConnectRecord();
  BuildCommands();
  BuildPupils();
  BuildClass();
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
  // does, and only while that row is open (Row::None: whenever the button is
  // shown).
  const auto validateWith = [this](QLineEdit* edit, QPushButton* button, Row row,
                                   Row otherRow = Row::None) {
    connect(edit, &QLineEdit::returnPressed, this, [this, button, row, otherRow] {
      const Row open = progress_.row();
      const bool rowOpen = row == Row::None || open == row || open == otherRow;
      if (Shown(button) && button->isEnabled() && rowOpen) button->click();
    });
  };
  validateWith(co1, Button2, Row::Multipliers);
  validateWith(co2, Button2, Row::Multipliers);
  validateWith(rep, Button4, Row::FirstEquation, Row::SecondEquation);
  validateWith(fe1, Button3, Row::Column);
  validateWith(fe2, Button3, Row::Column);
  validateWith(fe3, Button3, Row::Column);
  validateWith(fe4, Button5, Row::Division);
  validateWith(fe5, Button5, Row::Value);
  validateWith(fe6, Button6, Row::Transpose);
  validateWith(fe7, Button6, Row::Sum);
  validateWith(fe8, Button6, Row::SecondDivision);
  validateWith(fe9, Button6, Row::SecondValue);
  validateWith(couple, Button6, Row::Couple);
  validateWith(Edit1, Button7, Row::None);
  validateWith(Edit2, Button7, Row::None);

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

// --- Verdicts ------------------------------------------------------------------

bool Tfm::Settle(Row row, const exercise::Verdict& verdict) {
  switch (verdict.outcome) {
    case exercise::Outcome::Refused:
      Refuse(row, verdict.message);
      return false;
    case exercise::Outcome::Accepted:
      Accept(row, verdict.message);
      return true;
    case exercise::Outcome::Ignored:
      break;
  }
  return false;
}

void Tfm::Refuse(Row row, const std::string& message) {
  Message(message);
  ExplainRefusal(row);
}

void Tfm::Accept(Row answered, const std::string& message) {
  const exercise::Exercise& ex = progress_.exercise();
  RecordAccepted(answered);
  feedback_->Accepted();
  switch (answered) {
    case Row::Multipliers:
      pt1->setVisible(progress_.multiplies(1));
      M1->setVisible(progress_.multiplies(1));
      pt2->setVisible(progress_.multiplies(2));
      M2->setVisible(progress_.multiplies(2));
      Button2->hide();
      ShowQuestion("première", true);
      break;
    case Row::FirstEquation:
      ShowQuestion("seconde", true);
      break;
    case Row::SecondEquation:
      ShowRewritten(true);
      break;
    case Row::Operation:
      WithdrawAfterColumn();
      ShowColumns(true);
      break;
    case Row::Column:
      ShowCombined(true);
      break;
    case Row::Division:
      ShowValue(true, exercise::UnknownLabel(ex));
      break;
    case Row::Value:
      ShowSubstitution(true, exercise::UnknownLabel(ex));
      break;
    case Row::Equation: {
      WithdrawAfterTranspose();
      ShowTranspose(true);
      const int index = progress_.equation();
      eq5->setCaption(Q(SubstitutedText(index)));
      eq6->setCaption(Q(exercise::UnknownEquationText(ex, index)));
      eq6->move(192 - eq6->width(), eq6->y());
      break;
    }
    case Row::Transpose:
      ShowSum(true);
      break;
    case Row::Sum:
      ShowSecondDivision(true);
      break;
    case Row::SecondDivision:
      ShowSecondValue(true);
      break;
    case Row::SecondValue:
      ShowConclusion(true);
      break;
    case Row::Couple:
      RecordBravo();
      break;
    case Row::None:
      break;
  }
  if (!message.empty()) Message(message);
}

void Tfm::WithdrawAfterColumn() {
  ShowCombined(false);
  ShowSubstitution(false, "");
  ShowTranspose(false);
  WithdrawAfterTranspose();
}

void Tfm::WithdrawAfterTranspose() {
  ShowSum(false);
  ShowSecondDivision(false);
  ShowSecondValue(false);
  ShowConclusion(false);
}

// --- Start, new exercise, quit -------------------------------------------------

void Tfm::FormCreate(QObject*) {
  clockRandom_.SeedFromClock();
}

void Tfm::Button12Click(QObject*) {
  close();
}

void Tfm::Button1Click(QObject*) {
  BeginExercise(nullptr);
}

void Tfm::BeginExercise(const exercise::Exercise* typed) {
  // Chosen by its shortcut, from the menu or by typing a system, the command
  // may withdraw the control that holds the focus: the focus then goes to
  // "Nouveau système", where a click on the button leaves it, rather than
  // falling on to the calculator's "=".
  QWidget* const focused = focusWidget();
  feedback_->Restart();
  ResetScreen();
  ShowMultipliers(true);
  if (typed) {
    progress_.Start(*typed);
  } else if (!StartAdapted()) {
    progress_.Start(*random_, level_);
  }
  // A typed system belongs to no level: the record says so.
  RecordStart(typed ? std::nullopt : std::optional<exercise::Level>(level_));
  ShowSystem();
  if (focused && !focused->isVisibleTo(this)) Button1->setFocus(Qt::OtherFocusReason);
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
  WithdrawAfterTranspose();
}

void Tfm::ShowMultipliers(bool visible) {
  SetVisible(visible, {acco1, eq1, eq2, M1, M2});
  // Unticking runs M1Click, which hides the multiplier of a box that was ticked.
  M1->setChecked(false);
  M2->setChecked(false);
  Button2->setVisible(visible);
}

void Tfm::ShowSystem() {
  const exercise::Exercise& ex = progress_.exercise();
  eq1->setCaption(Q(exercise::EquationText(ex.a1, ex.b1, ex.c1)));
  eq2->setCaption(Q(exercise::EquationText(ex.a2, ex.b2, ex.c2)));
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
  // A multiplier is read only while its box is ticked; a conversion error
  // stops here, after the first multiplier may already have been stored.
  const auto multiplier = [](const QCheckBox* box, const QLineEdit* edit) {
    return box->isChecked() ? std::optional<std::string>(TextOf(edit)) : std::nullopt;
  };
  try {
    Settle(Row::Multipliers, progress_.SubmitMultipliers(multiplier(M1, co1), multiplier(M2, co2)));
  } catch (const exercise::ConversionError& error) {
    // Reported as any handler's error is, then explained in French.
    ui::ShowErrorReport(this, QString::fromUtf8(error.what()));
    ExplainRefusal(Row::Multipliers);
  }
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
  const Row row = progress_.row();
  if (row != Row::FirstEquation && row != Row::SecondEquation) return;
  const exercise::Verdict verdict = progress_.Submit(TextOf(rep));
  // A wrong equation is asked again, emptied, once the box is closed.
  if (!Settle(row, verdict) && verdict.refused()) {
    ShowQuestion(row == Row::FirstEquation ? "première" : "seconde", true);
  }
}

void Tfm::ShowRewritten(bool visible) {
  ShowQuestion("", false);
  Button4->hide();
  SetVisible(visible, {acco2, eq3, eq4, RG1});
  RG1->setItemIndex(-1);
  if (visible) {
    eq3->setCaption(Q(exercise::RewrittenText(progress_.exercise(), 1)));
    eq4->setCaption(Q(exercise::RewrittenText(progress_.exercise(), 2)));
    // The next answer is a choice: the keyboard user chooses with Space or
    // the arrow keys, nothing ticked yet.
    RG1->item(0)->setFocus(Qt::OtherFocusReason);
  } else {
    eq3->setCaption(QString());
    eq4->setCaption(QString());
  }
}

// --- Adding or subtracting -------------------------------------------------------

void Tfm::RG1Click(QObject*) {
  Settle(Row::Operation, progress_.ChooseOperation(RG1->itemIndex() != 0));
}

void Tfm::ShowColumns(bool visible) {
  SetVisible(visible, {lin2, sgn1, sgn2, coe1, coe2, coe3, coe4, res1, res2, fe1, fe2, fe3, x1, y1,
                       Button3});
  if (!visible) return;
  const exercise::ColumnTexts column = exercise::ColumnOf(progress_.exercise());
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
  Settle(Row::Column, progress_.SubmitColumn({TextOf(fe1), TextOf(fe2), TextOf(fe3)}));
}

void Tfm::ShowCombined(bool visible) {
  ShowColumns(false);
  Lin1->setVisible(visible);
  res3->setCaption(visible ? Q(progress_.combinedText()) : QString());
  res3->setVisible(visible);
  if (visible) {
    const std::string label = exercise::UnknownLabel(progress_.exercise());
    if (progress_.row() == Row::Value) {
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
    Place(Button5, exercise::Button5Place(Row::Value));
  } else {
    fe5->clear();
    Place(Button5, exercise::Button5Place(Row::Division));
  }
}

// --- Solving the combined equation -----------------------------------------------

void Tfm::Button5Click(QObject*) {
  const Row row = progress_.row();
  if (row != Row::Division && row != Row::Value) return;
  Settle(row, progress_.Submit(TextOf(row == Row::Division ? fe4 : fe5)));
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
  Settle(Row::Equation, progress_.ChooseEquation(RG2->itemIndex()));
}

std::string Tfm::SubstitutedText(int index) {
  croix->setCaption(QStringLiteral(" "));
  const std::string head = exercise::SubstitutedHead(progress_.exercise(), index);
  eq5->setCaption(Q(head));
  // The sign sits in the three spaces that follow the head in the whole text.
  croix->move(eq5->width() + 35, croix->y());
  croix->setCaption(croix->text() + QStringLiteral(" x"));
  return exercise::SubstitutedText(progress_.exercise(), index);
}

void Tfm::ShowTranspose(bool visible) {
  SetVisible(visible, {Button6, eq5, croix, eq6, fe6});
  if (!visible) return;
  fe6->clear();
  Focus(fe6);
}

void Tfm::OpenSubstitutionRow(ui::Label* label, QLineEdit* edit, const std::string& caption,
                              Row row) {
  label->setCaption(Q(caption));
  edit->clear();
  Focus(edit);
  Place(Button6, exercise::Button6Place(row));
}

void Tfm::ShowSum(bool visible) {
  SetVisible(visible, {eq7, fe7});
  if (!visible) return;
  OpenSubstitutionRow(
      eq7, fe7, exercise::UnknownTermText(progress_.exercise(), progress_.equation()), Row::Sum);
  // The term ends eight pixels before the edit, whatever its width.
  eq7->move(136 - eq7->width(), eq7->y());
}

void Tfm::ShowSecondDivision(bool visible) {
  SetVisible(visible, {eq8, fe8});
  if (visible) {
    OpenSubstitutionRow(eq8, fe8, exercise::SoughtLabel(progress_.exercise()), Row::SecondDivision);
  }
}

void Tfm::ShowSecondValue(bool visible) {
  SetVisible(visible, {eq9, fe9});
  if (visible) {
    OpenSubstitutionRow(eq9, fe9, exercise::SoughtLabel(progress_.exercise()), Row::SecondValue);
  }
}

void Tfm::ShowConclusion(bool visible) {
  SetVisible(visible, {conclusion, couple});
  if (visible) {
    couple->clear();
    Focus(couple);
    Place(Button6, exercise::Button6Place(Row::Couple));
  } else {
    Place(Button6, exercise::Button6Place(Row::Transpose));
  }
}

void Tfm::Button6Click(QObject*) {
  const Row row = progress_.row();
  QLineEdit* edit = nullptr;
  switch (row) {
    case Row::Transpose:
      edit = fe6;
      break;
    case Row::Sum:
      edit = fe7;
      break;
    case Row::SecondDivision:
      edit = fe8;
      break;
    case Row::SecondValue:
      edit = fe9;
      break;
    case Row::Couple:
      edit = couple;
      break;
    default:
      return;
  }
  Settle(row, progress_.Submit(TextOf(edit)));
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
  std::optional<std::int64_t> result;
  try {
    // The second operand is converted first, so its error is the one reported.
    const std::int32_t b = exercise::StrToInt(TextOf(Edit2));
    const std::int32_t a = exercise::StrToInt(TextOf(Edit1));
    result = exercise::Calculate(S(Label1->text()), a, b);
  } catch (const exercise::PlatformError& error) {
    // Reported as any handler's error is, then explained in French.
    ui::ShowErrorReport(this, QString::fromUtf8(error.what()));
    ExplainCalculation();
    return;
  }
  if (!result) {
    Message(msg::kNoOperator);
    ExplainCalculation();
    return;
  }
  Edit3->setText(Q(DecimalText(*result)));
  ExplainCalculation();
}
