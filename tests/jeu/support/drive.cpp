// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/drive.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <set>

#include "jeu/jeu.h"

namespace drive {
namespace {

// Gives the point to click, in the widget's own coordinates. SE_CustomBase stands for "no
// indicator" and leads to the middle of the widget.
QPoint PressPoint(QWidget* widget) {
  // A check box or radio button reacts to a click on its indicator or its
  // text only; the middle of a wide one may be empty space.
  QStyle::SubElement indicator = QStyle::SE_CustomBase;
  if (qobject_cast<QCheckBox*>(widget)) indicator = QStyle::SE_CheckBoxIndicator;
  if (qobject_cast<QRadioButton*>(widget)) indicator = QStyle::SE_RadioButtonIndicator;
  if (indicator == QStyle::SE_CustomBase) return widget->rect().center();
  QStyleOptionButton option;
  // Takes over the widget's rectangle, state and direction, from which the style works out where
  // the indicator lies.
  option.initFrom(widget);
  // The cast is sound because only check boxes and radio buttons get past the return above.
  option.text = static_cast<QAbstractButton*>(widget)->text();
  return widget->style()->subElementRect(indicator, &option, widget).center();
}

}  // namespace

void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, PressPoint(widget));
}

void ClickItem(ui::RadioGroup* group, int index) {
  Click(group->item(index));
}

// Replaces the content by key events, as a pupil would: select all, delete, then type. The
// deletion matters because some boxes start with a space. An empty text leaves the box empty.
void Type(QLineEdit* edit, const QString& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// Returns null when the window is hidden, does not become active within two seconds, or has no
// focused widget. The focus is asked of the application, so the window must be active first.
QWidget* Focused(QWidget* window) {
  if (!window->isVisible()) return nullptr;
  if (!window->isActiveWindow()) {
    // A window manager hands the activation back to the window when its
    // message box closes; the offscreen platform leaves no window active.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000)) return nullptr;
  }
  return QApplication::focusWidget();
}

// Draws the text black on white and looks for its last dark column, counted from the pen's start.
// Leading spaces therefore count and trailing ones do not. A last dark column at 55 gives 55 - 16
// + 1 = 40.
int InkWidth(const QLabel* label, const QString& text) {
  const QFont font = label->font();
  // A font set in points reports -1; the floor keeps the image from having a negative size.
  const int size = std::max(font.pixelSize(), 8);
  constexpr int kPad = 16;
  QImage image(static_cast<int>(text.size() + 2) * size * 2 + 2 * kPad, size * 3,
               QImage::Format_Grayscale8);
  image.fill(255);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(kPad, size * 2), text);
  }
  for (int x = image.width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.height(); ++y) {
      // The threshold passes over the faint grey that smoothing leaves at the edge of a letter.
      if (qGray(image.pixel(x, y)) < 160) return x - kPad + 1;
    }
  }
  return 0;
}

bool FitsInk(int width, const QLabel* label, const QString& text) {
  constexpr int kSlack = 4;
  const int ink = InkWidth(label, text);
  // An ink of 40 accepts widths from 36 to 44. Text that leaves no ink never fits.
  return ink > 0 && width >= ink - kSlack && width <= ink + kSlack;
}

// Describes each named widget in one string, keyed by its name, for Changed to compare. If two
// widgets share a name, the later one replaces the earlier.
std::map<QString, QString> Snapshot(const Tfm& form) {
  std::map<QString, QString> seen;
  const auto widgets = form.findChildren<QWidget*>();
  for (const QWidget* widget : widgets) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    const QRect r = widget->geometry();
    QString text;
    // The feedback panel's text is meant to change after every refusal; its
    // place and visibility are still watched.
    if (auto* label = qobject_cast<const QLabel*>(widget); label && name != "conseil") {
      text = label->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) text = edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      text = button->text() + (button->isChecked() ? QStringLiteral(" [ticked]") : QString());
    }
    if (auto* group = qobject_cast<const ui::RadioGroup*>(widget)) {
      text = QStringLiteral("%1 | %2 | item %3")
                 .arg(group->itemText(0), group->itemText(1))
                 .arg(group->itemIndex());
    }
    // The text goes in last, so a "%1" inside it is not taken for a marker by a later arg().
    seen[name] = QStringLiteral("%1 (%2,%3 %4x%5) \"%6\"")
                     .arg(widget->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(text);
  }
  return seen;
}

// Lists the widgets that differ, in name order, including those present on one side only, which
// show "-" for the other.
QStringList Changed(const std::map<QString, QString>& before,
                    const std::map<QString, QString>& after) {
  std::set<QString> names;
  for (const auto& entry : before) names.insert(entry.first);
  for (const auto& entry : after) names.insert(entry.first);
  QStringList changed;
  for (const QString& name : names) {
    const auto b = before.find(name);
    const auto a = after.find(name);
    // The tests for a missing entry come first, so neither end iterator is dereferenced.
    if (b == before.end() || a == after.end() || b->second != a->second) {
      changed << QStringLiteral("%1: %2 -> %3")
                     .arg(name, b == before.end() ? QStringLiteral("-") : b->second,
                          a == after.end() ? QStringLiteral("-") : a->second);
    }
  }
  return changed;
}

}  // namespace drive
