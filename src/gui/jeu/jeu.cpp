// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/jeu.h"
#include "cahier/notebook_view.h"
#include "jeu/accessibility.h"
#include "jeu/solution_plot.h"
#include "probleme/problem_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <optional>
#include <utility>

#include "exercise/calculator.h"
#include "exercise/conversion.h"
#include "exercise/messages.h"
#include "exercise/steps.h"
#include "exercise/texts.h"
#include "ui/message_box.h"
#include "ui/window_keys.h"
#include "writings.h"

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

// Shows or hides a step's controls together, in the order given.
void SetVisible(bool visible, std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) widget->setVisible(visible);
}

using exercise::Row;

// Tells whether a check box's next toggle comes from a mouse click: true on
// the button's release, which toggles it, false on any press before.
class MouseToggle : public QObject {
 public:
  MouseToggle(QObject* parent, bool& flag) : QObject(parent), flag_(flag) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
        flag_ = true;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
        flag_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool& flag_;
};

}  // namespace

Tfm::Tfm(QWidget* parent) : Tfm(desktopDialogs_, clockRandom_, parent) {}

Tfm::Tfm(ui::Dialogs& dialogs, QWidget* parent) : Tfm(dialogs, clockRandom_, parent) {}

Tfm::Tfm(ui::Dialogs& dialogs, exercise::RandomSource& random, QWidget* parent)
    : shell::Window(parent), dialogs_(dialogs), random_(random) {
  BuildControls();
  BuildFeedback();
  BuildCommands();
  FitNarrowScreens();
  BuildPupils();
  ConnectRecord();
  BuildClass();
  LayOutSideColumn();
  cahier::InstallNotebook(*this);
  probleme::InstallProblems(*this);
  ConnectHandlers();
  ConnectKeyboard();
  jeu::InstallAccessibility(*this, findChild<QMenu*>(QStringLiteral("menuCommandes")));
  FormCreate(this);
}

Tfm::~Tfm() = default;

template <typename Sender, typename Signal>
void Tfm::OnSignal(Sender* sender, Signal signal, void (Tfm::*handler)(QObject*)) {
  connect(sender, signal, this, [this, sender, handler] {
    ui::RunHandler(dialogs_, this, [&] { (this->*handler)(sender); });
  });
}

void Tfm::ConnectHandlers() {
  OnSignal(Button1, &QPushButton::clicked, &Tfm::Button1Click);
  // A check box's handler runs on every change of its state, by the pupil or by code.
  OnSignal(M1, &QCheckBox::toggled, &Tfm::MultiplierBoxToggled);
  OnSignal(M2, &QCheckBox::toggled, &Tfm::MultiplierBoxToggled);
  auto* mouseToggle = new MouseToggle(this, tickByMouse_);
  M1->installEventFilter(mouseToggle);
  M2->installEventFilter(mouseToggle);
  OnSignal(Button2, &QPushButton::clicked, &Tfm::Button2Click);
  OnSignal(RG1, &ui::RadioGroup::clicked, &Tfm::RG1Click);
  OnSignal(Button4, &QPushButton::clicked, &Tfm::Button4Click);
  OnSignal(Button3, &QPushButton::clicked, &Tfm::Button3Click);
  OnSignal(Button5, &QPushButton::clicked, &Tfm::Button5Click);
  OnSignal(RG2, &ui::RadioGroup::clicked, &Tfm::RG2Click);
  OnSignal(Button6, &QPushButton::clicked, &Tfm::Button6Click);
  for (QPushButton* operatorButton : {Button8, Button9, Button10, Button11}) {
    OnSignal(operatorButton, &QPushButton::clicked, &Tfm::OperatorClick);
  }
  OnSignal(Button7, &QPushButton::clicked, &Tfm::Button7Click);
  OnSignal(Button12, &QPushButton::clicked, &Tfm::Button12Click);
  OnSignal(eq1, &ui::Label::clicked, &Tfm::EquationClick);
  OnSignal(eq2, &ui::Label::clicked, &Tfm::EquationClick);
}

void Tfm::ConnectKeyboard() {
  // Return in an answer edit does what a click on its row's validate button
  // does, and only while that row is open: the button is then on the screen.
  const auto validateWith = [this](QLineEdit* edit, QPushButton* button, Row row,
                                   Row otherRow = Row::None) {
    connect(edit, &QLineEdit::returnPressed, this, [this, button, row, otherRow] {
      const Row open = progress_.row();
      if (open == row || open == otherRow) button->click();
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
  // The calculator is always there.
  for (QLineEdit* operand : {Edit1, Edit2}) {
    connect(operand, &QLineEdit::returnPressed, Button7, &QPushButton::click);
  }

  // The commands' shortcuts work in the answer edits too, and Return presses
  // a focused button.
  new ui::WindowKeys(this, client_);

  // Alt+1 and Alt+2 copy an equation into the answer, as a click on it does.
  const auto copyWith = [this](const QKeySequence& keys, ui::Label* equation) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, equation] { ui::RunHandler(dialogs_, this, [&] { EquationClick(equation); }); });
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

void Tfm::Message(const char* text) {
  ui::ShowMessage(dialogs_, this, QString::fromUtf8(text));
}

void Tfm::Message(const std::string& text) {
  ui::ShowMessage(dialogs_, this, Q(text));
}

// --- Verdicts ------------------------------------------------------------------

bool Tfm::Settle(Row row, const exercise::Verdict& judged) {
  switch (judged.outcome) {
    case exercise::Outcome::Refused:
      Refuse(row, judged.message);
      return false;
    case exercise::Outcome::Accepted:
      ShowWritten(row, judged.written);
      Accept(row, judged.message);
      if (!judged.remark.empty()) {
        exercise::Diagnosis said;
        said.kind = exercise::DiagnosisKind::Correct;
        said.text = judged.remark;
        feedback_->Remark(said);
      }
      return true;
    case exercise::Outcome::Ignored:
      break;
  }
  return false;
}

exercise::Diagnosis Tfm::NoteRefusal(Row row) {
  // The diagnosis reads the answer as typed, before a question asked again
  // is emptied by the render; the refusal is recorded as it happens, not
  // when the pupil closes its box, so that the teacher sees it at once.
  const exercise::Diagnosis diagnosis = DiagnoseRefusal(row);
  RecordRefusal(row, diagnosis.kind);
  session_.Tell(diagnosis);
  return diagnosis;
}

void Tfm::Refuse(Row row, const std::string& message) {
  const exercise::Diagnosis diagnosis = NoteRefusal(row);
  Message(message);
  feedback_->Refused(row, diagnosis);
  Render();
  FocusAtFault(row);
}

void Tfm::FocusAtFault(Row row) {
  QLineEdit* edit = nullptr;
  const std::vector<QLineEdit*> edits = EditsOf(row);
  if (row == Row::Column) {
    // The box the message names: the first whose number differs.
    const exercise::ColumnAnswer expected = progress_.ExpectedColumn();
    const std::string texts[] = {expected.x, expected.y, expected.rhs};
    for (std::size_t i = 0; i < 3 && !edit; ++i) {
      if (TextOf(edits[i]) != texts[i]) edit = edits[i];
    }
  } else if (row == Row::Multipliers) {
    // The first multiplier typed that is not a whole number other than 0,
    // else the first one typed.
    QLineEdit* firstTyped = nullptr;
    QLineEdit* unusable = nullptr;
    for (int which = 1; which <= 2; ++which) {
      QLineEdit* typed = which == 1 ? co1 : co2;
      if (!progress_.ticked(which)) continue;
      if (!firstTyped) firstTyped = typed;
      bool usable = false;
      try {
        usable = exercise::StrToInt(TextOf(typed)) != 0;
      } catch (const exercise::ConversionError&) {
      }
      if (!usable && !unusable) unusable = typed;
    }
    edit = unusable ? unusable : firstTyped;
  } else if (row != Row::FirstEquation && row != Row::SecondEquation && !edits.empty()) {
    // A row's one edit (a rewrite question asked again was emptied and
    // focused as it reopened, and keeps that).
    edit = edits.front();
  }
  if (!edit || !edit->isVisibleTo(this)) return;
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void Tfm::Accept(Row answered, const std::string& message) {
  if (!session_.finished()) RecordAccepted(answered);
  feedback_->Accepted();
  Render();
  if (answered == Row::Couple) {
    if (session_.Finish()) RecordBravo();
    // Return now starts the next exercise, rather than checking the couple
    // again; the box gives the focus back to the window's focus widget.
    Button1->setFocus(Qt::OtherFocusReason);
  }
  if (!message.empty()) Message(message);
}

// --- Rendering -------------------------------------------------------------------

void Tfm::Render() {
  const exercise::Screen screen = progress_.screen();
  // Before the first exercise the controls stand as the layout built them.
  if (screen.open == Row::None) return;
  RenderMultipliers(screen);
  RenderRewritten(screen);
  RenderSolve(screen);
  RenderSubstitution(screen);
  PlaceButtons(screen);
  Label1->setCaption(operator_);
  if (screen.opening != renderedOpening_) {
    renderedOpening_ = screen.opening;
    OpenRow(screen.open);
    switch (screen.focus) {
      case Row::None:
        break;
      case Row::Operation:
        // A choice: the keyboard user chooses with Space or the arrow keys,
        // nothing ticked yet.
        RG1->item(0)->setFocus(Qt::OtherFocusReason);
        break;
      case Row::Equation:
        RG2->item(0)->setFocus(Qt::OtherFocusReason);
        break;
      default:
        if (const std::vector<QLineEdit*> edits = EditsOf(screen.focus); !edits.empty()) {
          edits.front()->setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    // After the focus has moved, so that the step is said after the box.
    jeu::RowOpened(*this, screen.open);
  }
}

std::vector<QLineEdit*> Tfm::EditsOf(Row row) const {
  switch (row) {
    case Row::Multipliers:
      return {co1, co2};
    case Row::FirstEquation:
    case Row::SecondEquation:
      return {rep};
    case Row::Column:
      return {fe1, fe2, fe3};
    case Row::Division:
      return {fe4};
    case Row::Value:
      return {fe5};
    case Row::Transpose:
      return {fe6};
    case Row::Sum:
      return {fe7};
    case Row::SecondDivision:
      return {fe8};
    case Row::SecondValue:
      return {fe9};
    case Row::Couple:
      return {couple};
    case Row::None:
    case Row::Operation:
    case Row::Equation:
      break;
  }
  return {};
}

void Tfm::ShowWritten(Row row, const std::vector<std::string>& written) {
  const std::vector<QLineEdit*> edits = EditsOf(row);
  for (std::size_t i = 0; i < edits.size() && i < written.size(); ++i) {
    if (!written[i].empty() && TextOf(edits[i]) != written[i]) edits[i]->setText(Q(written[i]));
  }
}

void Tfm::OpenRow(Row row) {
  for (QLineEdit* edit : EditsOf(row)) edit->clear();
}

void Tfm::RenderMultipliers(const exercise::Screen& screen) {
  SetVisible(screen.system, {acco1, eq1, eq2});
  eq1->setCaption(Q(screen.equation1));
  eq2->setCaption(Q(screen.equation2));
  QCheckBox* const boxes[] = {M1, M2};
  QWidget* const pars[] = {par1, par2};
  QLineEdit* const edits[] = {co1, co2};
  QWidget* const dots[] = {pt1, pt2};
  for (int i = 0; i < 2; ++i) {
    boxes[i]->setVisible(screen.box[i]);
    {
      // The tick comes from the model: writing it back is not the pupil's.
      const QSignalBlocker blocker(boxes[i]);
      boxes[i]->setChecked(screen.ticked[i]);
    }
    pars[i]->setVisible(screen.ticked[i]);
    edits[i]->setVisible(screen.ticked[i]);
    dots[i]->setVisible(screen.dot[i]);
  }
  Button2->setVisible(screen.continueButton);

  que->setCaption(Q(screen.questionText));
  SetVisible(screen.question, {Button4, que, rep});
  // A question closed leaves no answer behind for the next one.
  if (!screen.question) rep->clear();
}

void Tfm::RenderRewritten(const exercise::Screen& screen) {
  SetVisible(screen.rewritten, {acco2, eq3, eq4, RG1});
  eq3->setCaption(Q(screen.rewritten1));
  eq4->setCaption(Q(screen.rewritten2));
  RG1->setItemIndex(screen.operationTicked);

  SetVisible(screen.column, {lin2, sgn1, sgn2, coe1, coe2, coe3, coe4, res1, res2, fe1, fe2, fe3,
                             x1, y1, Button3});
  if (!screen.column) return;
  const exercise::ColumnTexts& column = screen.columnTexts;
  sgn1->setCaption(Q(column.sign));
  coe1->setCaption(Q(column.x1));
  coe2->setCaption(Q(column.x2));
  res1->setCaption(Q(column.rhs1));
  res2->setCaption(Q(column.rhs2));
  coe3->setCaption(Q(column.y1));
  coe4->setCaption(Q(column.y2));
}

void Tfm::RenderSolve(const exercise::Screen& screen) {
  Lin1->setVisible(screen.combined);
  res3->setCaption(Q(screen.combinedText));
  res3->setVisible(screen.combined);
  const bool division = screen.combined && screen.division;
  SetVisible(division, {res4, fe4});
  if (division) {
    res4->setCaption(Q(screen.unknownLabel + "="));
  } else {
    fe4->clear();
  }
  SetVisible(screen.value, {res5, fe5});
  if (screen.value) {
    res5->setCaption(Q(screen.unknownLabel + "="));
  } else {
    fe5->clear();
  }
  Button5->setVisible(screen.solveButton);
}

void Tfm::RenderSubstitution(const exercise::Screen& screen) {
  RG2->setVisible(screen.substitution);
  if (screen.substitution) {
    RG2->setItemText(0, Q(screen.substitutionItems[0]));
    RG2->setItemText(1, Q(screen.substitutionItems[1]));
  }
  RG2->setItemIndex(screen.equationTicked);

  SetVisible(screen.transpose, {eq5, croix, eq6, fe6});
  Button6->setVisible(screen.substitutionButton);
  SetVisible(screen.sum, {eq7, fe7});
  SetVisible(screen.secondDivision, {eq8, fe8});
  SetVisible(screen.secondValue, {eq9, fe9});
  SetVisible(screen.conclusion, {conclusion, couple});
  if (!screen.transpose) return;
  PlaceMultiplicationSign(Q(screen.substitutedHead));
  eq5->setCaption(Q(screen.substitutedText));
  eq6->setCaption(Q(screen.unknownEquation));
  if (screen.sum) eq7->setCaption(Q(screen.sumLabel));
  if (screen.secondDivision) eq8->setCaption(Q(screen.soughtLabel));
  if (screen.secondValue) eq9->setCaption(Q(screen.soughtLabel));
  AlignTermsBeforeEdits();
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
  jeu::HideSolutionPlot(*this);
  if (typed) {
    session_.Begin(*typed, true);
  } else if (!StartAdapted()) {
    session_.Begin(random_, CurrentLevel());
  }
  // A typed system belongs to no level: the record says so.
  RecordStart(typed ? std::nullopt : std::optional<exercise::Level>(CurrentLevel()));
  Render();
  if (focused && !focused->isVisibleTo(this)) Button1->setFocus(Qt::OtherFocusReason);
}

// --- Multipliers ---------------------------------------------------------------

void Tfm::MultiplierBoxToggled(QObject* Sender) {
  const QCheckBox* box = Sender == M1 ? M1 : M2;
  const bool byMouse = std::exchange(tickByMouse_, false);
  progress_.Tick(box == M1 ? 1 : 2, box->isChecked());
  Render();
  // A box ticked with the mouse asks for its multiplier next; ticked with
  // Space, the focus stays for the keyboard's Tab.
  QLineEdit* edit = box == M1 ? co1 : co2;
  if (byMouse && box->isChecked() && edit->isVisibleTo(this)) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
  }
}

void Tfm::Button2Click(QObject*) {
  // A multiplier is read only while its box is ticked; a conversion error
  // stops here, after the first multiplier may already have been stored.
  const auto multiplier = [this](int which, const QLineEdit* edit) {
    return progress_.ticked(which) ? std::optional<std::string>(TextOf(edit)) : std::nullopt;
  };
  try {
    Settle(Row::Multipliers, session_.SubmitMultipliers(multiplier(1, co1), multiplier(2, co2)));
  } catch (const exercise::ConversionError& error) {
    // Recorded before its box, as every refusal; reported as any handler's
    // error is, then explained in French.
    const exercise::Diagnosis diagnosis = NoteRefusal(Row::Multipliers);
    ui::ShowErrorReport(
        dialogs_, this,
        jeu::ErrorReportFor(session_.settings().writing(), error,
                            {M1->isChecked() ? co1 : nullptr, M2->isChecked() ? co2 : nullptr}));
    feedback_->Refused(Row::Multipliers, diagnosis);
    FocusAtFault(Row::Multipliers);
  }
}

// --- Rewritten equations ---------------------------------------------------------

void Tfm::EquationClick(QObject* Sender) {
  const Row row = progress_.row();
  if (row != Row::FirstEquation && row != Row::SecondEquation) return;
  rep->setText(Sender == eq1 ? eq1->text() : eq2->text());
}

void Tfm::Button4Click(QObject*) {
  const Row row = progress_.row();
  if (row != Row::FirstEquation && row != Row::SecondEquation) return;
  Settle(row, session_.Submit(row, {TextOf(rep)}));
}

// --- Adding or subtracting -------------------------------------------------------

void Tfm::RG1Click(QObject*) {
  Settle(Row::Operation, progress_.ChooseOperation(RG1->itemIndex() != 0));
}

void Tfm::Button3Click(QObject*) {
  Settle(Row::Column, session_.Submit(Row::Column, {TextOf(fe1), TextOf(fe2), TextOf(fe3)}));
}

// --- Solving the combined equation -----------------------------------------------

void Tfm::Button5Click(QObject*) {
  const Row row = progress_.row();
  if (row != Row::Division && row != Row::Value) return;
  Settle(row, session_.Submit(row, {TextOf(row == Row::Division ? fe4 : fe5)}));
}

// --- Substituting back and concluding --------------------------------------------

void Tfm::RG2Click(QObject*) {
  Settle(Row::Equation, progress_.ChooseEquation(RG2->itemIndex()));
}

void Tfm::Button6Click(QObject*) {
  const Row row = progress_.row();
  switch (row) {
    case Row::Transpose:
    case Row::Sum:
    case Row::SecondDivision:
    case Row::SecondValue:
    case Row::Couple:
      Settle(row, session_.Submit(row, {TextOf(EditsOf(row).front())}));
      break;
    default:
      break;
  }
}

// --- Calculator ------------------------------------------------------------------

void Tfm::OperatorClick(QObject* Sender) {
  for (QPushButton* operatorButton : {Button8, Button9, Button10, Button11}) {
    if (Sender == operatorButton) {
      operator_ = operatorButton->text();
      Label1->setCaption(operator_);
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
    result = exercise::Calculate(S(operator_), a, b);
  } catch (const exercise::PlatformError& error) {
    // Reported as any handler's error is, then explained in French.
    ui::ShowErrorReport(dialogs_, this,
                        jeu::ErrorReportFor(session_.settings().writing(), error, {Edit2, Edit1}));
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
