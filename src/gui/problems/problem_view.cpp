// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "probleme/problem_view.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

#include "cahier/notebook_view.h"
#include "mastery/problem_skills.h"
#include "probleme/problem_record.h"
#include "problems/answer.h"
#include "problems/bank.h"
#include "problems/session.h"
#include "problems/teacher.h"
#include "pupils/pupil_store.h"
#include "shell/window.h"
#include "ui/announce.h"
#include "ui/message_box.h"
#include "ui/program_settings.h"

namespace probleme {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The hint's text with the words naming the quantities underlined; the
// marks are byte offsets in the UTF-8 text, so it is cut before converting.
QString MarkedHtml(const problems::Hint& hint) {
  QString html;
  std::size_t at = 0;
  const auto plain = [&html](const std::string& part) {
    html += Q(part).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  };
  for (const problems::Marked& mark : hint.marked) {
    if (mark.begin < at || mark.end > hint.text.size() || mark.end < mark.begin) continue;
    plain(hint.text.substr(at, mark.begin - at));
    html += QStringLiteral("<u>");
    plain(hint.text.substr(mark.begin, mark.end - mark.begin));
    html += QStringLiteral("</u>");
    at = mark.end;
  }
  plain(hint.text.substr(at));
  return html;
}

problems::Skill SkillOfPhase(problems::Phase phase) {
  switch (phase) {
    case problems::Phase::ChooseUnknowns:
      return problems::Skill::ChooseUnknowns;
    case problems::Phase::WriteSystem:
    case problems::Phase::Solve:
      return problems::Skill::TranslateSentence;
    case problems::Phase::Answer:
    case problems::Phase::Done:
      break;
  }
  return problems::Skill::AnswerQuestion;
}

// The problem's part of the notebook: the statement and the choice of x and
// y above the page, the answer below it. Made once, reused by every problem.
class ProblemView : public QObject {
 public:
  explicit ProblemView(shell::Window& form) : QObject(&form), form_(form), record_(form) {
    setObjectName(QStringLiteral("vueProbleme"));
    above_ = new QWidget;
    statement_ = new QLabel(above_);
    statement_->setObjectName(QStringLiteral("enonce"));
    statement_->setTextFormat(Qt::PlainText);
    statement_->setWordWrap(true);
    // Named by the statement it shows, as the other labels are by what they
    // show: a screen reader then reads the problem, and says what it is.
    statement_->setAccessibleDescription(QStringLiteral("Énoncé"));
    // As large as the page's own writing: the statement is read again and
    // again while the system is written.
    const QFont big = cahier::PageHand(statement_->font());
    statement_->setFont(big);
    for (QComboBox** combo : {&chooseX_, &chooseY_}) {
      *combo = new QComboBox(above_);
      (*combo)->setPlaceholderText(QStringLiteral("Choisissez une quantité"));
      (*combo)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    chooseX_->setObjectName(QStringLiteral("choixInconnueX"));
    chooseY_->setObjectName(QStringLiteral("choixInconnueY"));
    chooseX_->setAccessibleName(QStringLiteral("Ce que désigne x"));
    chooseY_->setAccessibleName(QStringLiteral("Ce que désigne y"));
    auto* labelX = new QLabel(QStringLiteral("&x désigne\u00a0:"), above_);
    labelX->setBuddy(chooseX_);
    auto* labelY = new QLabel(QStringLiteral("&y désigne\u00a0:"), above_);
    labelY->setBuddy(chooseY_);
    auto* choice = new QHBoxLayout;
    choice->addWidget(labelX);
    choice->addWidget(chooseX_);
    choice->addSpacing(16);
    choice->addWidget(labelY);
    choice->addWidget(chooseY_);
    choice->addStretch(1);
    auto* top = new QVBoxLayout(above_);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(statement_);
    top->addLayout(choice);

    below_ = new QWidget;
    answer_ = new QLineEdit(below_);
    answer_->setObjectName(QStringLiteral("reponseProbleme"));
    answer_->setAccessibleName(QStringLiteral("Réponse au problème"));
    answer_->setMaxLength(300);
    answer_->setFont(big);
    validateAnswer_ = new QPushButton(QStringLiteral("Valider la &réponse"), below_);
    validateAnswer_->setObjectName(QStringLiteral("validerReponse"));
    auto* labelAnswer = new QLabel(QStringLiteral("Ré&ponse\u00a0:"), below_);
    labelAnswer->setBuddy(answer_);
    auto* bottom = new QHBoxLayout(below_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(labelAnswer);
    bottom->addWidget(answer_, 1);
    bottom->addWidget(validateAnswer_);

    for (QComboBox* combo : {chooseX_, chooseY_}) {
      connect(combo, &QComboBox::activated, this, [this, combo] { Chosen(combo); });
    }
    connect(answer_, &QLineEdit::returnPressed, this, [this] { ValidateAnswer(); });
    connect(validateAnswer_, &QPushButton::clicked, this, [this] { ValidateAnswer(); });
  }

  /// `again`: what "Nouveau système" starts while this problem is shown.
  void Start(problems::Problem problem, std::function<void()> again) {
    again_ = std::move(again);
    session_.emplace(std::move(problem));
    hintPhase_ = problems::Phase::Done;
    const problems::Problem& p = session_->problem();
    statement_->setText(Q(problems::Statement(p)));
    for (QComboBox* combo : {chooseX_, chooseY_}) {
      combo->clear();
      for (const problems::Quantity& quantity : p.quantities) {
        combo->addItem(Q(problems::Label(quantity)));
      }
      combo->setCurrentIndex(-1);
      combo->setEnabled(true);
    }
    answer_->clear();
    SetAnswering(false);
    cahier::NotebookGuest guest;
    guest.takeLine = [this](const QString& typed) { return TakeLine(typed); };
    guest.solved = [this] { Solved(); };
    guest.takeHint = [this] { return TakeHint(); };
    guest.spoken = [this] { return Spoken(); };
    guest.awaited = [this] { return AwaitedBox(); };
    guest.again = [this] {
      // A copy: the next problem replaces this one while it runs.
      const std::function<void()> again = again_;
      if (again) again();
    };
    cahier::WelcomeGuest(form_, std::move(guest), above_, below_);
    // Tab follows the work: x, y, the line, then the answer.
    auto* line = form_.findChild<QLineEdit*>(QStringLiteral("ligneCahier"));
    auto* validateLine = form_.findChild<QPushButton*>(QStringLiteral("validerLigne"));
    if (line && validateLine) {
      QWidget* const order[] = {chooseX_, chooseY_, line, validateLine, answer_, validateAnswer_};
      for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
      }
    }
    cahier::SetNotebookCaption(form_,
                               QStringLiteral("Choisissez x et y, puis écrivez le système."));
    record_.Start(p);
    // The panel says what to do first, as the notebook's page does.
    Say(QStringLiteral("Lisez l'énoncé, puis choisissez dans les listes ce que désignent x et y."));
    chooseX_->setFocus(Qt::OtherFocusReason);
    // After the focus has moved, so that saying the list does not cut it:
    // the pupil who does not see the screen hears the problem at once.
    ui::Announce(&form_,
                 QStringLiteral("Problème\u00a0: %1 %2").arg(statement_->text(), StepQuestion()));
  }

  /// What F3 reads: the statement, then where the work stands.
  QString Spoken() const {
    if (!session_) return QString();
    QString said = QStringLiteral("Problème\u00a0: %1").arg(statement_->text());
    if (chooseX_->currentIndex() >= 0 && chooseY_->currentIndex() >= 0) {
      said += QStringLiteral(" x désigne %1, y désigne %2.")
                  .arg(chooseX_->currentText(), chooseY_->currentText());
    }
    return said + QLatin1Char(' ') + StepQuestion();
  }

  /// The box the step waits for, for F4; none once the problem is done.
  QWidget* AwaitedBox() const {
    if (!session_) return nullptr;
    switch (session_->phase()) {
      case problems::Phase::ChooseUnknowns:
        return chooseX_;
      case problems::Phase::WriteSystem:
      case problems::Phase::Solve:
        return form_.findChild<QLineEdit*>(QStringLiteral("ligneCahier"));
      case problems::Phase::Answer:
        return answer_;
      case problems::Phase::Done:
        break;
    }
    return nullptr;
  }

 private:
  void Say(const QString& text) { form_.SideNotice(text); }

  // The step as a sentence to be heard; while solving, the page's own
  // reading says the lines.
  QString StepQuestion() const {
    switch (session_->phase()) {
      case problems::Phase::ChooseUnknowns:
        return QStringLiteral("Choisissez ce que désignent x et y.");
      case problems::Phase::WriteSystem:
        return session_->system().empty()
                   ? QStringLiteral("Écrivez la première équation du système.")
                   : QStringLiteral("Première équation\u00a0: %1. Écrivez la seconde équation.")
                         .arg(ui::Spoken(Q(session_->systemText().front())));
      case problems::Phase::Solve:
        return cahier::NotebookPageSpoken(form_);
      case problems::Phase::Answer:
        return QStringLiteral(
            "Le système est résolu. Répondez à la question par une phrase, dans la case "
            "«\u00a0Réponse\u00a0».");
      case problems::Phase::Done:
        break;
    }
    return QStringLiteral("Le problème est résolu.");
  }

  void SetAnswering(bool open) {
    answer_->setEnabled(open);
    validateAnswer_->setEnabled(open);
  }

  // One choice made: the other quantity goes to the other unknown when it
  // has none yet or the same one (two quantities, two unknowns), and the pair is judged as soon as
  // both are named. Until the first line is accepted the pupil may change their mind.
  void Chosen(QComboBox* combo) {
    if (!session_ || !session_->system().empty()) return;
    QComboBox* other = combo == chooseX_ ? chooseY_ : chooseX_;
    if (combo->currentIndex() >= 0 &&
        (other->currentIndex() < 0 || other->currentIndex() == combo->currentIndex())) {
      other->setCurrentIndex(1 - combo->currentIndex());
    }
    if (chooseX_->currentIndex() < 0 || chooseY_->currentIndex() < 0) return;
    const problems::Choice choice{chooseX_->currentIndex(), chooseY_->currentIndex()};
    if (session_->phase() != problems::Phase::ChooseUnknowns) {
      session_.emplace(problems::Problem(session_->problem()));
    }
    const problems::ModellingVerdict verdict = session_->ChooseUnknowns(choice);
    record_.Step(problems::Skill::ChooseUnknowns, verdict.right,
                 problems::ModellingMistakeKey(verdict.mistake),
                 QStringLiteral("x = %1\u00a0; y = %2")
                     .arg(chooseX_->currentText(), chooseY_->currentText()));
    Say(Q(verdict.message));
    if (verdict.right) {
      cahier::SetNotebookCaption(form_, QStringLiteral("Écrivez les deux équations du système."));
      // The next thing to do is the first line.
      if (auto* line = form_.findChild<QLineEdit*>(QStringLiteral("ligneCahier"))) {
        line->setFocus(Qt::OtherFocusReason);
      }
    }
  }

  bool TakeLine(const QString& typed) {
    if (!session_) return false;
    switch (session_->phase()) {
      case problems::Phase::ChooseUnknowns:
        Say(QStringLiteral("Choisissez d'abord ce que désignent x et y, au-dessus du système."));
        return true;
      case problems::Phase::WriteSystem:
        break;
      case problems::Phase::Solve:
        return false;
      case problems::Phase::Answer:
      case problems::Phase::Done:
        return true;
    }
    const problems::ModellingVerdict verdict = session_->WriteEquation(typed.toStdString());
    record_.Step(problems::Skill::TranslateSentence, verdict.right,
                 verdict.right ? "none" : problems::ModellingMistakeKey(verdict.mistake), typed);
    Say(Q(verdict.message));
    if (!verdict.right) return true;
    cahier::AddGuestLine(form_, typed);
    // The system is judged under this choice from its first line on.
    chooseX_->setEnabled(false);
    chooseY_->setEnabled(false);
    if (session_->phase() == problems::Phase::Solve) {
      const std::vector<std::string>& lines = session_->systemText();
      QString refusal;
      if (!cahier::SolveGuestSystem(form_, Q(lines[0]), Q(lines[1]), &refusal)) {
        Say(refusal);
        return true;
      }
      Say(QStringLiteral("Le système est écrit. Résolvez-le maintenant, ligne par ligne."));
    }
    return true;
  }

  void Solved() {
    if (!session_) return;
    session_->Solved();
    SetAnswering(true);
    answer_->setFocus(Qt::OtherFocusReason);
    Say(QStringLiteral(
        "Le système est résolu. Répondez maintenant à la question par une phrase, dans la case "
        "«\u00a0Réponse\u00a0»."));
  }

  void ValidateAnswer() {
    if (!session_ || session_->phase() != problems::Phase::Answer) return;
    const problems::AnswerVerdict verdict = session_->Answer(answer_->text().toStdString());
    if (verdict.mistake != problems::AnswerMistake::Empty) {
      record_.Step(problems::Skill::AnswerQuestion, verdict.right,
                   problems::AnswerMistakeKey(verdict.mistake), answer_->text());
    }
    if (!verdict.right) {
      Say(Q(verdict.message));
      return;
    }
    SetAnswering(false);
    // The couple checked in the statement's own words.
    const std::vector<std::string> check = problems::CoupleCheck(session_->problem());
    QStringList shown;
    if (check.empty()) {
      // No couple to check: the model answer says why there is none.
      shown << Q(problems::ModelAnswer(session_->problem()));
    } else {
      shown << QStringLiteral("Vérification avec l'énoncé\u00a0:");
      for (const std::string& line : check) shown << Q(line);
      // Which tariff is cheaper, the number the digits make…
      if (!session_->problem().conclusion.empty()) shown << Q(session_->problem().conclusion);
    }
    Say(shown.join(QLatin1Char('\n')).trimmed());
    record_.Bravo();
    ui::ShowMessage(form_.dialogs(), &form_, QStringLiteral("Bravo !"));
    cahier::OfferNextExercise(form_);
  }

  bool TakeHint() {
    if (!session_ || session_->phase() == problems::Phase::Solve) return false;
    const problems::Hint hint = session_->NextHint();
    if (hint.text.empty()) return false;
    // The session's levels start again at each step, as these do.
    if (session_->phase() != hintPhase_ || session_->system().size() != hintLines_) {
      hintPhase_ = session_->phase();
      hintLines_ = session_->system().size();
      hintLevel_ = 0;
    }
    hintLevel_ = std::min(3, hintLevel_ + 1);
    record_.Hint(SkillOfPhase(session_->phase()), hintLevel_);
    if (hint.marked.empty()) {
      Say(Q(hint.text));
    } else {
      form_.SideNoticeMarked(MarkedHtml(hint), Q(hint.text));
    }
    return true;
  }

  shell::Window& form_;
  ProblemRecord record_;
  QWidget* above_ = nullptr;
  QWidget* below_ = nullptr;
  QLabel* statement_ = nullptr;
  QComboBox* chooseX_ = nullptr;
  QComboBox* chooseY_ = nullptr;
  QLineEdit* answer_ = nullptr;
  QPushButton* validateAnswer_ = nullptr;
  std::optional<problems::ProblemSession> session_;
  std::function<void()> again_;
  problems::Phase hintPhase_ = problems::Phase::Done;
  std::size_t hintLines_ = 0;
  int hintLevel_ = 0;
};

ProblemView& View(shell::Window& form) {
  if (auto* view = form.findChild<ProblemView*>(QStringLiteral("vueProbleme"))) return *view;
  return *new ProblemView(form);
}

// "Saisir un problème…": the teacher's statement, quantities, model and
// question, refused with the reason and the focus on the field at fault.
class TeacherProblemDialog : public QDialog {
 public:
  explicit TeacherProblemDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Saisir un problème"));
    setModal(true);
    statement_ = new QPlainTextEdit(this);
    statement_->setObjectName(QStringLiteral("problemeEnonce"));
    statement_->setTabChangesFocus(true);
    QLineEdit** edits[] = {&quantityX_, &quantityY_, &equation1_, &equation2_, &question_};
    for (int i = 0; i < 5; ++i) {
      *edits[i] = new QLineEdit(this);
      (*edits[i])->setObjectName(QString::fromLatin1(ui::kTeacherKeys[i + 1]));
    }
    // One worked example across every field, so that the teacher sees how a
    // statement, its quantities, its model and its question fit together.
    statement_->setPlaceholderText(
        QStringLiteral("Trois croissants et deux pains au chocolat coûtent 6,50\u00a0€. Un "
                       "croissant et quatre pains au chocolat coûtent 7\u00a0€."));
    quantityX_->setPlaceholderText(QStringLiteral("prix d'un croissant (€)"));
    quantityY_->setPlaceholderText(QStringLiteral("prix d'un pain au chocolat (€)"));
    equation1_->setPlaceholderText(QStringLiteral("3x + 2y = 6,50"));
    equation2_->setPlaceholderText(QStringLiteral("x + 4y = 7"));
    question_->setPlaceholderText(
        QStringLiteral("Quel est le prix d'un croissant, et celui d'un pain au chocolat\u00a0?"));
    error_ = ui::MakeRefusalLabel(this, QStringLiteral("problemeErreur"));
    QDialogButtonBox* buttons = ui::MakeOkCancel(this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Énoncé\u00a0:"), statement_);
    form->addRow(QStringLiteral("x désigne\u00a0:"), quantityX_);
    form->addRow(QStringLiteral("y désigne\u00a0:"), quantityY_);
    form->addRow(QStringLiteral("Première équation\u00a0:"), equation1_);
    form->addRow(QStringLiteral("Seconde équation\u00a0:"), equation2_);
    form->addRow(QStringLiteral("Question\u00a0:"), question_);
    form->addRow(error_);
    form->addRow(buttons);
    resize(560, sizeHint().height());

    QSettings settings = ui::ProgramSettings();
    statement_->setPlainText(settings.value(QString::fromLatin1(ui::kTeacherKeys[0])).toString());
    for (int i = 0; i < 5; ++i) {
      (*edits[i])->setText(settings.value(QString::fromLatin1(ui::kTeacherKeys[i + 1])).toString());
    }
  }

  const std::optional<problems::Problem>& problem() const { return problem_; }

  void accept() override {
    problems::TeacherInput input;
    input.statement = statement_->toPlainText().toStdString();
    input.quantityX = quantityX_->text().toStdString();
    input.quantityY = quantityY_->text().toStdString();
    input.equation1 = equation1_->text().toStdString();
    input.equation2 = equation2_->text().toStdString();
    input.question = question_->text().toStdString();
    problems::TeacherProblem made = problems::MakeTeacherProblem(input);
    if (!made.problem) {
      const QString sentence = Q(made.refusal);
      error_->setText(sentence);
      // Heard as the typed system's refusal is: the sentence appears away
      // from the focus, and is said once the focus is on the field at fault.
      error_->setAccessibleDescription(sentence);
      if (QWidget* field = Field(made.field)) field->setFocus(Qt::OtherFocusReason);
      ui::Announce(this, sentence);
      return;
    }
    error_->clear();
    error_->setAccessibleDescription(QString());
    QSettings settings = ui::ProgramSettings();
    const QString values[] = {statement_->toPlainText(), quantityX_->text(), quantityY_->text(),
                              equation1_->text(),        equation2_->text(), question_->text()};
    for (int i = 0; i < 6; ++i)
      settings.setValue(QString::fromLatin1(ui::kTeacherKeys[i]), values[i]);
    problem_ = std::move(made.problem);
    QDialog::accept();
  }

 private:
  QWidget* Field(problems::TeacherField field) const {
    switch (field) {
      case problems::TeacherField::None:
        return nullptr;
      case problems::TeacherField::Statement:
        return statement_;
      case problems::TeacherField::QuantityX:
        return quantityX_;
      case problems::TeacherField::QuantityY:
        return quantityY_;
      case problems::TeacherField::Equation1:
        return equation1_;
      case problems::TeacherField::Equation2:
        return equation2_;
      case problems::TeacherField::Question:
        return question_;
    }
    return nullptr;
  }

  QPlainTextEdit* statement_ = nullptr;
  QLineEdit* quantityX_ = nullptr;
  QLineEdit* quantityY_ = nullptr;
  QLineEdit* equation1_ = nullptr;
  QLineEdit* equation2_ = nullptr;
  QLineEdit* question_ = nullptr;
  QLabel* error_ = nullptr;
  std::optional<problems::Problem> problem_;
};

void OpenDrawnProblem(shell::Window& form) {
  static std::mt19937_64 random(std::random_device{}());
  // "Adapté à l'élève" picks the problem for the weakest step of the
  // pupil's problems; otherwise any problem of the bank, as before.
  const mastery::ProblemMastery mastery = form.Adapted()
                                              ? mastery::TraceProblems(form.pupilStore()->Events())
                                              : mastery::ProblemMastery();
  OpenProblem(form, mastery::DrawProblemFor(mastery, random));
}

}  // namespace

void InstallProblems(shell::Window& form) {
  QAction* probleme = ui::MakeAction(&form, "actionProbleme",
                                     QStringLiteral("Problème\u00a0: mettre en &équations"),
                                     QKeySequence(Qt::CTRL | Qt::Key_M));
  QAction* saisir =
      ui::MakeAction(&form, "actionSaisirProbleme", QStringLiteral("Saisir un probl&ème…"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
  QObject::connect(probleme, &QAction::triggered, &form, [&form] { OpenDrawnProblem(form); });
  QObject::connect(saisir, &QAction::triggered, &form, [&form] { AskForProblem(form); });
  if (auto* popup = form.findChild<QMenu*>(QStringLiteral("menuCommandes"))) {
    // After the notebook's ways of working.
    QAction* before = nullptr;
    bool next = false;
    for (QAction* action : popup->actions()) {
      if (next) {
        before = action;
        break;
      }
      next = action->objectName() == QLatin1String("actionLectureGraphique");
    }
    popup->insertAction(before, probleme);
    popup->insertAction(before, saisir);
  }
  form.addActions({probleme, saisir});
}

void OpenProblem(shell::Window& form, problems::Problem problem) {
  View(form).Start(std::move(problem), [&form] { OpenDrawnProblem(form); });
}

void AskForProblem(shell::Window& form) {
  TeacherProblemDialog dialog(&form);
  if (dialog.exec() == QDialog::Accepted && dialog.problem()) OpenProblem(form, *dialog.problem());
}

}  // namespace probleme
