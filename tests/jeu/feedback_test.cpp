// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The side column: a pupil who makes a mistake of each kind reads, after
// each refusal, what was wrong in the answer typed; hints come in three
// levels for the open row; the calculator remarks on what it cannot say; and
// the column never covers a control, in a window that fits 1366 x 700.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <vector>

#include "feedback/diagnosis.h"
#include "jeu/feedback_panel.h"
#include "systems.h"

#include "exercise/row.h"
#include "jeu/jeu.h"
#include "support/drive.h"
#include "support/modal_catcher.h"
#include "support/pupil.h"
#include "support/quiet.h"
#include "support/scene.h"
#include "support/scripted_random.h"

using Step = Pupil::Step;
using exercise::Row;

namespace {

// The hints the record of the session counts at a row of the current exercise.
int HintsAt(Tfm& form, Row row) {
  return form.sessionRecord().Exercises().back().steps[static_cast<std::size_t>(row)].hints;
}

}  // namespace

namespace {

QLabel* Panel(Tfm& form) {
  return form.findChild<QLabel*>(QStringLiteral("conseil"));
}

// The panel's text as it reads on the screen: a short quotation's spaces
// are no-break ones there (the word joiners are invisible).
QString Shown(const QLabel* panel) {
  return FeedbackPanel::AsLaidOut(panel->text()).remove(QChar(0x2060));
}

QPushButton* HintButton(Tfm& form) {
  return form.findChild<QPushButton*>(QStringLiteral("indice"));
}

// One wrong answer: what the pupil types in the open row (several texts for
// the multipliers and the column), and what the panel must then say.
struct Mistake {
  Step step;
  QStringList typed;
  QStringList says;
};

// Types the mistake into the open row and validates it as the pupil would.
void Give(Tfm& form, const Mistake& m) {
  const auto type = [](QLineEdit* edit, const QString& text) { drive::Type(edit, text); };
  switch (m.step) {
    case Step::Multipliers: {
      // typed: the first multiplier or "-" for an unticked box, then the second.
      const QCheckBox* boxes[2] = {form.M1, form.M2};
      QLineEdit* edits[2] = {form.co1, form.co2};
      for (int i = 0; i < 2; ++i) {
        const bool tick = m.typed.value(i) != QLatin1String("-");
        if (boxes[i]->isChecked() != tick) drive::Click(const_cast<QCheckBox*>(boxes[i]));
        if (tick) type(edits[i], m.typed.value(i));
      }
      drive::Click(form.Button2);
      break;
    }
    case Step::FirstEquation:
    case Step::SecondEquation:
      type(form.rep, m.typed.value(0));
      drive::Click(form.Button4);
      break;
    case Step::Operation:
      drive::ClickItem(form.RG1, m.typed.value(0).toInt());
      break;
    case Step::Column:
      type(form.fe1, m.typed.value(0));
      type(form.fe2, m.typed.value(1));
      type(form.fe3, m.typed.value(2));
      drive::Click(form.Button3);
      break;
    case Step::Division:
      type(form.fe4, m.typed.value(0));
      drive::Click(form.Button5);
      break;
    case Step::Value:
      type(form.fe5, m.typed.value(0));
      drive::Click(form.Button5);
      break;
    case Step::Transpose:
      type(form.fe6, m.typed.value(0));
      drive::Click(form.Button6);
      break;
    case Step::Sum:
      type(form.fe7, m.typed.value(0));
      drive::Click(form.Button6);
      break;
    case Step::SecondDivision:
      type(form.fe8, m.typed.value(0));
      drive::Click(form.Button6);
      break;
    case Step::SecondValue:
      type(form.fe9, m.typed.value(0));
      drive::Click(form.Button6);
      break;
    case Step::Couple:
      type(form.couple, m.typed.value(0));
      drive::Click(form.Button6);
      break;
    case Step::Equation:
    case Step::Done:
      break;
  }
}

Row RowOf(Step step) {
  // The two enumerations list the rows in the same order.
  return static_cast<Row>(static_cast<int>(step) + 1);
}

}  // namespace

class FeedbackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IgnorePlatformChatter();
    RefuseUnexpectedBoxes();
  }
  void aMistakeOfEachKindIsExplained();
  void hintsComeInThreeLevelsForTheOpenRow();
  void calculatorRemarks();
  void panelIsNamedAndAnnounced();
  void sideColumnCoversNothingAndFits();
  void quotationsStayOnOneLine();
};

void FeedbackTest::aMistakeOfEachKindIsExplained() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QLabel* panel = Panel(form);
  QVERIFY(panel);
  QCOMPARE(panel->text(), QString());

  const std::vector<Mistake> mistakes = {
      {Step::Multipliers, {"2,5", "-"}, {"«\u00A02,5\u00A0» n'est pas un nombre entier"}},
      {Step::Multipliers, {"", "-"}, {"La case est vide"}},
      {Step::Multipliers, {"0", "-"}, {"par 0"}},
      {Step::Multipliers, {"3", "-"}, {"3\u00A0×\u00A03\u00A0=\u00A09", "ni égaux ni opposés"}},
      {Step::Multipliers, {"-", "-"}, {"Sans multiplier"}},
      {Step::FirstEquation,
       {"6x + 10y = -18"},
       {"«\u00A06x\u00A0+\u00A010y\u00A0=\u00A0-18\u00A0» est refusée pour son écriture seulement",
        "sans espace", "«\u00A06x+10y=-18\u00A0»"}},
      {Step::FirstEquation, {"10y+6x=-18"}, {"le terme en x s'écrit en premier"}},
      {Step::FirstEquation, {"6x+10y=-9"}, {"«\u00A06x+10y=-9\u00A0»", "pas le second membre -9"}},
      {Step::FirstEquation, {"3x+10y=-18"}, {"le terme 3x n'a pas été multiplié par 2"}},
      {Step::FirstEquation, {"6x-10y=-18"}, {"le coefficient de y n'a pas le bon signe"}},
      {Step::FirstEquation, {"3x+5y=-9"}, {"telle qu'elle est écrite"}},
      {Step::SecondEquation, {"6x+10y=-18"}, {"vient de la première équation"}},
      {Step::SecondEquation, {"12x-14y=66"}, {"le multiplicateur de la première"}},
      {Step::Operation, {"1"}, {"En additionnant", "6\u00A0+\u00A06\u00A0=\u00A012"}},
      {Step::Column,
       {"0", "17", "-51"},
       {"«\u00A017\u00A0» est refusée pour son écriture", "Écrivez «\u00A0+17\u00A0»"}},
      {Step::Column, {"-0", "+17", "-51"}, {"votre réponse «\u00A0-0\u00A0» est refusée"}},
      // The box names the first wrong number; the panel names every one.
      {Step::Column,
       {"1", "+17", "51"},
       {"Coefficient de x", "Le second membre est à revoir lui aussi."}},
      {Step::Column,
       {"1", "17", "51"},
       {"Le coefficient de y et le second membre sont à revoir eux aussi."}},
      {Step::Column, {"0", "+3", "-51"}, {"Coefficient de y", "-(-7y) donne +7y"}},
      {Step::Column,
       {"12", "+17", "-51"},
       {"la somme 6\u00A0+\u00A06", "vous avez choisi de soustraire"}},
      {Step::Column,
       {"0", "+17", "51"},
       {"«\u00A0résultat\u00A0final\u00A0» est le second membre", "n'a pas le bon signe",
        "la première ligne moins la seconde"}},
      {Step::Division, {"17:-51"}, {"c'est l'inverse"}},
      {Step::Division, {"-3"}, {"est bien la valeur de y"}},
      {Step::Division, {"-51:10"}, {"le diviseur 10 n'est pas le coefficient de y"}},
      {Step::Division,
       {"-51/17"},
       {"«\u00A0-51/17\u00A0» est refusée pour son écriture", "«\u00A0-51:17\u00A0»"}},
      {Step::Value, {"3"}, {"«\u00A03\u00A0» n'a pas le bon signe"}},
      {Step::Value, {"-51:17"}, {"est une division"}},
      {Step::Transpose,
       {"15"},
       {"«\u00A015\u00A0» est refusée pour son écriture", "«\u00A0+15\u00A0»"}},
      {Step::Transpose, {"-15"}, {"son signe de départ"}},
      {Step::Transpose, {"-3"}, {"ne tient compte que de la valeur de y"}},
      {Step::Sum, {"-24"}, {"est égal à -9\u00A0-\u00A015"}},
      {Step::Sum, {"15"}, {"n'est que le terme qui a changé de membre"}},
      {Step::Sum, {"2"}, {"«\u00A02\u00A0» est la valeur de x"}},
      {Step::SecondDivision, {"3:6"}, {"c'est l'inverse"}},
      {Step::SecondDivision, {"6:(3)"}, {"un diviseur positif s'écrit ici sans parenthèses"}},
      {Step::SecondValue, {"-3"}, {"est la valeur de y, trouvée plus haut"}},
      {Step::SecondValue, {"5"}, {"3\u00A0×\u00A05\u00A0=\u00A015"}},
      {Step::Couple, {"(-3;2)"}, {"inversées"}},
      {Step::Couple,
       {"(2 ; -3)"},
       {"«\u00A0(2\u00A0;\u00A0-3)\u00A0» est refusé pour son écriture", "«\u00A0(2;-3)\u00A0»"}},
      {Step::Couple, {"(2,-3)"}, {"point-virgule"}},
      {Step::Couple, {"2;-3"}, {"entre parenthèses"}},
      {Step::Couple, {"(2;3)"}, {"la valeur de y n'a pas le bon signe"}},
  };

  int counts[exercise::kRowCount] = {};
  Step open = Step::Multipliers;
  for (const Mistake& m : mistakes) {
    // The right answers of the rows before the mistake's, by the pupil.
    while (open != m.step) {
      if (open == Step::Multipliers) {
        if (form.M1->isChecked()) drive::Click(form.M1);
        if (form.M2->isChecked()) drive::Click(form.M2);
      }
      QVERIFY2(scene.pupil.Answer(open), qPrintable(scene.pupil.error()));
      open = static_cast<Step>(static_cast<int>(open) + 1);
    }
    const QString what = m.typed.join(QStringLiteral(" | "));
    ModalCatcher catcher;
    Give(form, m);
    QVERIFY2(catcher.boxes().size() == 1, qPrintable(what));
    ++counts[static_cast<int>(RowOf(m.step))];
    for (const QString& said : m.says) {
      QVERIFY2(
          Shown(panel).contains(said),
          qPrintable(QStringLiteral("%1: \"%2\" not in \"%3\"").arg(what, said, Shown(panel))));
    }
    // The box has just refused the answer: the panel never calls it right.
    QVERIFY2(!Shown(panel).contains(QStringLiteral("juste")) &&
                 !Shown(panel).contains(QStringLiteral("est bien un nombre")),
             qPrintable(QStringLiteral("%1: \"%2\"").arg(what, Shown(panel))));
  }
  QVERIFY2(scene.pupil.Answer(Step::Couple), qPrintable(scene.pupil.error()));

  // Every refusal was counted on its row in the record of the session, with
  // its diagnosis; the pupil went row after row, so row order is time order.
  const exercise::ExerciseRecord& record = form.sessionRecord().Exercises().back();
  std::vector<std::string> diagnoses;
  for (int row = 0; row < exercise::kRowCount; ++row) {
    const exercise::StepRecord& step = record.steps[static_cast<std::size_t>(row)];
    QCOMPARE(step.refusals(), counts[row]);
    diagnoses.insert(diagnoses.end(), step.diagnoses.begin(), step.diagnoses.end());
  }
  QCOMPARE(diagnoses.size(), mistakes.size());
  QCOMPARE(diagnoses.front(),
           std::string(exercise::DiagnosisKindName(exercise::DiagnosisKind::ConversionDecimal)));
  QCOMPARE(diagnoses.back(),
           std::string(exercise::DiagnosisKindName(exercise::DiagnosisKind::SignError)));

  // "Nouveau système" empties the panel and starts the counts again.
  ScriptedRandom again = ScriptedRandom::System(2, -3, 3, 5, 6, -7);
  scene.source.DrawFrom(&again);
  QVERIFY2(scene.pupil.NewExercise(), qPrintable(scene.pupil.error()));
  QCOMPARE(panel->text(), QString());
  for (const exercise::StepRecord& step : form.sessionRecord().Exercises().back().steps) {
    QCOMPARE(step.refusals(), 0);
    QVERIFY(step.diagnoses.empty());
  }
}

void FeedbackTest::hintsComeInThreeLevelsForTheOpenRow() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::Multipliers), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QLabel* panel = Panel(form);
  QPushButton* hint = HintButton(form);
  QVERIFY(panel && hint);
  QCOMPARE(hint->text(), QStringLiteral("&Indice"));

  const QStringList levels = {
      QStringLiteral("égaux ou opposés"),
      QStringLiteral("Les coefficients de x sont 3 et 6\u00A0: 6 est déjà un multiple de 3"),
      QStringLiteral("Une réponse possible\u00A0: multipliez la première équation par 2"),
      QStringLiteral("Une réponse possible\u00A0: multipliez la première équation par 2")};
  for (const QString& level : levels) {
    drive::Click(hint);
    QVERIFY2(Shown(panel).contains(level), qPrintable(Shown(panel)));
  }
  QCOMPARE(HintsAt(form, Row::Multipliers), 4);

  // A new row starts again at the method, here by the keyboard; the focus
  // stays in the answer.
  QVERIFY2(scene.pupil.Answer(Step::Multipliers), qPrintable(scene.pupil.error()));
  // The expected answer of the row just passed no longer stands beside the
  // next question.
  QCOMPARE(panel->text(), QString());
  QVERIFY(QApplication::focusWidget());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
  // A mnemonic presses the button the way a click does, after a short animation.
  QTRY_VERIFY2(Shown(panel).contains(QStringLiteral("sans oublier le second membre")),
               qPrintable(Shown(panel)));
  QCOMPARE(drive::Focused(&form), static_cast<QWidget*>(form.rep));
  drive::Click(hint);
  drive::Click(hint);
  QCOMPARE(Shown(panel),
           QStringLiteral("La réponse attendue est\u00A0: «\u00A06x+10y=-18\u00A0»."));
  QCOMPARE(HintsAt(form, Row::FirstEquation), 3);

  // Hints changed nothing: the pupil still types the answer, which passes,
  // and carries the exercise to "Bravo !".
  QCOMPARE(form.rep->text(), QString());
  QVERIFY2(scene.pupil.Finish(Step::FirstEquation), qPrintable(scene.pupil.error()));
}

void FeedbackTest::calculatorRemarks() {
  Tfm form(TestDialogs());
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QLabel* panel = Panel(form);
  QVERIFY(panel);
  struct Calculation {
    const char* a;
    QPushButton* op;
    const char* b;
    int boxes;
    const char* result;
    const char* says;
  };
  const std::vector<Calculation> calculations = {
      {"7", nullptr, "2", 1, "", "Aucune opération n'est choisie"},
      {"7", form.Button11, "2", 0, "3", "7\u00A0:\u00A02\u00A0=\u00A03, reste 1"},
      {"-7", form.Button11, "2", 0, "-3", "-7\u00A0:\u00A02\u00A0=\u00A0-3, reste -1"},
      {"6", form.Button11, "3", 0, "2", ""},  // exact: the old remark goes
      {"7", form.Button11, "0", 1, "2", "on ne peut pas diviser par zéro"},
      {"7", form.Button10, "2,5", 1, "2", "«\u00A02,5\u00A0» n'est pas un nombre entier"},
      {"3 ", form.Button8, "2", 1, "2", "«\u00A03\u00A0\u00A0» est suivi d'un espace"},
  };
  for (const Calculation& c : calculations) {
    if (c.op) drive::Click(c.op);
    drive::Type(form.Edit1, QString::fromUtf8(c.a));
    drive::Type(form.Edit2, QString::fromUtf8(c.b));
    ModalCatcher catcher;
    drive::Click(form.Button7);
    QCOMPARE(static_cast<int>(catcher.boxes().size()), c.boxes);
    QCOMPARE(form.Edit3->text(), QString::fromUtf8(c.result));
    if (*c.says == '\0') {
      QCOMPARE(panel->text(), QString());
    } else {
      QVERIFY2(Shown(panel).contains(QString::fromUtf8(c.says)), qPrintable(Shown(panel)));
    }
  }
}

void FeedbackTest::panelIsNamedAndAnnounced() {
  Scene scene = WorkedExample();
  QVERIFY2(scene.Reach(Step::FirstEquation), qPrintable(scene.error()));
  Tfm& form = scene.form;
  QLabel* panel = Panel(form);
  QCOMPARE(panel->accessibleName(), QStringLiteral("Conseil"));
  QCOMPARE(HintButton(form)->accessibleName(), QStringLiteral("Indice"));
  // The hint button comes after "Quitter" in the focus chain.
  // After the described controls come the menu, then the hint button.
  QCOMPARE(form.Button12->nextInFocusChain(), static_cast<QWidget*>(form.menu));
  QCOMPARE(form.menu->nextInFocusChain(), static_cast<QWidget*>(HintButton(form)));

  // The offscreen platform has no screen reader to hear the accessibility
  // events; the panel reports each one it sends.
  QSignalSpy announced(form.FeedbackSide(), &FeedbackPanel::announced);
  {
    ModalCatcher catcher;
    drive::Type(form.rep, QStringLiteral("1x+1y=1"));
    drive::Click(form.Button4);
  }
  QCOMPARE(announced.count(), 1);
  QCOMPARE(announced.front().front().toString(), panel->text());
  // The description a screen reader reads is the text shown.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(panel);
  QVERIFY(iface);
  QCOMPARE(iface->text(QAccessible::Description), panel->text());
  QVERIFY(!panel->text().isEmpty());
}

void FeedbackTest::sideColumnCoversNothingAndFits() {
  Scene scene = WorkedExample();
  Tfm& form = scene.form;
  QCOMPARE(HintButton(form)->geometry(), QRect(1188, 8, 160, 33));
  // The panel under its title.
  auto* title = form.findChild<QLabel*>(QStringLiteral("conseilTitre"));
  QVERIFY(title);
  QCOMPARE(title->geometry(), QRect(1016, 48, 332, 30));
  QCOMPARE(Panel(form)->geometry(), QRect(1016, 78, 332, 535));
  QCOMPARE(HintButton(form)->parentWidget(), form.ClientArea());
  QCOMPARE(Panel(form)->parentWidget(), form.ClientArea());
  QVERIFY(Panel(form)->wordWrap());

  // At every step, no control shown meets the side column.
  for (Step step : {Step::Multipliers, Step::FirstEquation, Step::Column, Step::Division,
                    Step::Equation, Step::Transpose, Step::SecondValue, Step::Couple, Step::Done}) {
    Scene at = WorkedExample();
    QVERIFY2(at.Reach(step), qPrintable(at.error()));
    const QList<QWidget*> side = {HintButton(at.form), Panel(at.form),
                                  at.form.findChild<QWidget*>(QStringLiteral("conseilTitre"))};
    QStringList found;
    for (QWidget* w : at.form.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (side.contains(w) || w->isHidden() || w->objectName().isEmpty()) continue;
      for (const QWidget* s : side) {
        if (w->geometry().intersects(s->geometry())) found << w->objectName();
      }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
  }

  // The most common classroom screen: the window opens within 1366 x 700,
  // and everything shows in a window of that size.
  QVERIFY2(form.width() <= 1366 && form.height() <= 700,
           qPrintable(QStringLiteral("%1 x %2").arg(form.width()).arg(form.height())));
  form.showNormal();
  auto* area = form.findChild<QScrollArea*>();
  QVERIFY(area);
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());
  form.resize(1366, 700);
  QTRY_COMPARE(form.size(), QSize(1366, 700));
  QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());
  for (const QWidget* s :
       {static_cast<QWidget*>(HintButton(form)), static_cast<QWidget*>(Panel(form))}) {
    const QRect r(s->mapTo(area->viewport(), QPoint(0, 0)), s->size());
    QVERIFY(area->viewport()->rect().contains(r));
  }
}

// Where each line of the panel's text would start, laid out as the panel
// wraps it at `width` pixels.
QList<int> LineStarts(const QLabel* panel, int width) {
  QTextLayout layout(FeedbackPanel::AsLaidOut(panel->text()), panel->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QList<int> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    starts << line.textStart();
  }
  layout.endLayout();
  return starts;
}

// No line of the panel starts inside a quotation, whatever the column's
// width: a writing quoted is read whole ("« 20:(-2) »", never "« 20: » /
// « (-2) »").
void FeedbackTest::quotationsStayOnOneLine() {
  QWidget client;
  FeedbackPanel feedback(&client);
  QLabel* panel = feedback.panel();
  using exercise::Row;
  const exercise::Exercise worked = exercise::fixtures::MakeSystem(3, 5, -9, 6, -7, 33, 2, -3);
  const std::vector<std::pair<Row, std::string>> answers = {
      {Row::Division, "20:(-2)"},
      {Row::Division, "-51 : 17"},
      {Row::FirstEquation, "-16x + 112y = -960"},
      {Row::Couple, "(2 ; -3)"},
      {Row::Value, "-51:17"},
      {Row::Sum, "-9+15"}};
  for (const auto& [row, typed] : answers) {
    exercise::Exercise ex = worked;
    ex.k1 = 2;
    ex.yRemains = true;
    feedback.Remark(exercise::Diagnose(ex, row, 0, {typed}));
    QVERIFY(!panel->text().contains(QChar(0x2060)));
    const QString text = FeedbackPanel::AsLaidOut(panel->text());
    QVERIFY(text.contains(QChar(0x00AB)));
    for (int width = 120; width <= 332; width += 3) {
      for (const int start : LineStarts(panel, width)) {
        if (start == 0) continue;
        const int open = text.lastIndexOf(QChar(0x00AB), start - 1);
        const int close = open < 0 ? -1 : text.indexOf(QChar(0x00BB), open);
        QVERIFY2(open < 0 || close < start,
                 qPrintable(QStringLiteral("%1 pixels: a line starts at \"%2\" in \"%3\"")
                                .arg(width)
                                .arg(text.mid(start, 12), text)));
      }
    }
  }
}

QTEST_MAIN(FeedbackTest)
#include "feedback_test.moc"
