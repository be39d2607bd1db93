// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/screen_check.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "jeu/jeu.h"
#include "support/drive.h"

using exercise::Row;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The validate buttons' places, row by row, as the window's layout puts them.
QPoint Button5At(Row row) {
  // One x and two heights: 344 for the Value row, 296 for any other row, so a state that has not
  // reached the button still has a place to compare.
  return {344, row == Row::Value ? 344 : 296};
}
// The default place, 528, also serves the rows that come before the substitution, because the
// caller compares the position even while the button is hidden.
QPoint Button6At(Row row) {
  switch (row) {
    case Row::Sum:
      return {312, 568};
    case Row::SecondDivision:
      return {312, 608};
    case Row::SecondValue:
      return {312, 648};
    case Row::Couple:
      return {712, 456};
    default:
      return {312, 528};
  }
}

}  // namespace

// Goes through the areas from the system down to the conclusion and collects each mismatch instead
// of stopping at the first, so one failing test reports them together. Captions and places that
// mean something only while their row is open are compared under that row's flag; the others are
// compared in any state.
QString ScreenDifferences(Tfm& form, const exercise::Screen& s, bool opened) {
  QStringList wrong;
  // A widget is wrong when its hidden flag equals the expected visibility. The word reported is
  // what the window has, not what was expected. isHidden() is used rather than isVisible(), which
  // would also be false for a child of a window not yet shown.
  const auto shown = [&](bool expected, std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
      if (w->isHidden() == expected) {
        wrong << QStringLiteral("%1 %2").arg(
            w->objectName(), expected ? QStringLiteral("hidden") : QStringLiteral("shown"));
      }
    }
  };
  const auto caption = [&](const QLabel* label, const std::string& expected) {
    if (label->text() != Q(expected)) {
      wrong << QStringLiteral("%1 \"%2\" instead of \"%3\"")
                   .arg(label->objectName(), label->text(), Q(expected));
    }
  };
  shown(s.system, {form.acco1, form.eq1, form.eq2});
  caption(form.eq1, s.equation1);
  caption(form.eq2, s.equation2);
  shown(s.box[0], {form.M1});
  shown(s.box[1], {form.M2});
  shown(s.ticked[0], {form.par1, form.co1});
  shown(s.ticked[1], {form.par2, form.co2});
  // The same two flags decide the tick and, above, whether the par and co widgets of that equation
  // show, so a box ticked without its row opening is caught.
  if (form.M1->isChecked() != s.ticked[0] || form.M2->isChecked() != s.ticked[1]) {
    wrong << QStringLiteral("boxes ticked otherwise");
  }
  shown(s.dot[0], {form.pt1});
  shown(s.dot[1], {form.pt2});
  shown(s.continueButton, {form.Button2});
  shown(s.question, {form.que, form.rep, form.Button4});
  if (s.question) caption(form.que, s.questionText);
  shown(s.rewritten, {form.acco2, form.eq3, form.eq4, form.RG1});
  caption(form.eq3, s.rewritten1);
  caption(form.eq4, s.rewritten2);
  // Compared even while RG1 is hidden, so a choice left over from an earlier exercise counts as a
  // difference.
  if (form.RG1->itemIndex() != s.operationTicked) wrong << QStringLiteral("RG1 ticked otherwise");
  shown(s.column,
        {form.lin2, form.sgn1, form.sgn2, form.coe1, form.coe2, form.coe3, form.coe4, form.res1,
         form.res2, form.fe1, form.fe2, form.fe3, form.x1, form.y1, form.Button3});
  if (s.column) {
    caption(form.sgn1, s.columnTexts.sign);
    caption(form.coe1, s.columnTexts.x1);
    caption(form.coe3, s.columnTexts.y1);
    caption(form.res1, s.columnTexts.rhs1);
    caption(form.coe2, s.columnTexts.x2);
    caption(form.coe4, s.columnTexts.y2);
    caption(form.res2, s.columnTexts.rhs2);
  }
  shown(s.combined, {form.Lin1, form.res3});
  caption(form.res3, s.combinedText);
  // Both flags are needed: with the division flag set but no combined row yet, res4 and fe4 must
  // still be hidden.
  shown(s.combined && s.division, {form.res4, form.fe4});
  if (s.combined && s.division) caption(form.res4, s.unknownLabel + "=");
  shown(s.value, {form.res5, form.fe5});
  if (s.value) caption(form.res5, s.unknownLabel + "=");
  shown(s.solveButton, {form.Button5});
  if (form.Button5->pos() != Button5At(s.solveButtonRow)) wrong << QStringLiteral("Button5 place");
  shown(s.substitution, {form.RG2});
  if (s.substitution) {
    for (int i = 0; i < 2; ++i) {
      if (form.RG2->itemText(i) != Q(s.substitutionItems[i])) wrong << QStringLiteral("RG2 item");
    }
  }
  if (form.RG2->itemIndex() != s.equationTicked) wrong << QStringLiteral("RG2 ticked otherwise");
  shown(s.transpose, {form.eq5, form.croix, form.eq6, form.fe6});
  shown(s.substitutionButton, {form.Button6});
  if (form.Button6->pos() != Button6At(s.substitutionButtonRow)) {
    wrong << QStringLiteral("Button6 place");
  }
  if (s.transpose) {
    caption(form.eq5, s.substitutedText);
    caption(form.eq6, s.unknownEquation);
    // The sign stands in the gap after the head, measured in eq5's font.
    const int head = QFontMetrics(form.eq5->font()).horizontalAdvance(Q(s.substitutedHead));
    // With a head 40 pixels wide, croix must stand at x = 75.
    if (form.croix->x() != head + 35) wrong << QStringLiteral("croix place");
    // The label is right-aligned by its place: its right edge stays at 192 whatever its width, so
    // 50 pixels of text start at x = 142.
    if (form.eq6->x() + form.eq6->width() != 192) wrong << QStringLiteral("eq6 place");
  }
  shown(s.sum, {form.eq7, form.fe7});
  if (s.sum) {
    caption(form.eq7, s.sumLabel);
    if (form.eq7->x() + form.eq7->width() != 136) wrong << QStringLiteral("eq7 place");
  }
  shown(s.secondDivision, {form.eq8, form.fe8});
  if (s.secondDivision) caption(form.eq8, s.soughtLabel);
  shown(s.secondValue, {form.eq9, form.fe9});
  if (s.secondValue) caption(form.eq9, s.soughtLabel);
  shown(s.conclusion, {form.conclusion, form.couple});

  QWidget* focus = nullptr;
  // Finds the widget that should hold the focus for the open row. Both equation rows share rep,
  // and the two choice rows expect the first item of their group. None and Multipliers leave the
  // pointer null, which turns the focus check off.
  switch (s.focus) {
    case Row::None:
      break;
    case Row::FirstEquation:
    case Row::SecondEquation:
      focus = form.rep;
      break;
    case Row::Operation:
      focus = form.RG1->item(0);
      break;
    case Row::Column:
      focus = form.fe1;
      break;
    case Row::Division:
      focus = form.fe4;
      break;
    case Row::Value:
      focus = form.fe5;
      break;
    case Row::Equation:
      focus = form.RG2->item(0);
      break;
    case Row::Transpose:
      focus = form.fe6;
      break;
    case Row::Sum:
      focus = form.fe7;
      break;
    case Row::SecondDivision:
      focus = form.fe8;
      break;
    case Row::SecondValue:
      focus = form.fe9;
      break;
    case Row::Couple:
      focus = form.couple;
      break;
    case Row::Multipliers:
      break;
  }
  if (opened && focus && drive::Focused(&form) != focus) {
    wrong << QStringLiteral("focus not on %1").arg(focus->objectName());
  }
  return wrong.join(QStringLiteral("; "));
}
