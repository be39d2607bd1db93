// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "ui/radio_group.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  for (QRadioButton*& item : items_) {
    item = new QRadioButton(this);
    connect(item, &QRadioButton::clicked, this, &RadioGroup::onItemClicked);
    item->installEventFilter(this);
  }
  layoutItems();
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < 2; ++i) {
    if (items_[i]->isChecked()) return i;
  }
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  for (int i = 0; i < 2; ++i) {
    QRadioButton* item = items_[i];
    if (item->isChecked() == (i == index)) continue;
    // Exclusive radio buttons refuse to be unticked; lift that for the change.
    item->setAutoExclusive(false);
    item->setChecked(i == index);
    item->setAutoExclusive(true);
  }
  lastIndex_ = itemIndex();
}

QString RadioGroup::itemText(int index) const {
  return items_[index]->text();
}

void RadioGroup::setItemText(int index, const QString& text) {
  items_[index]->setText(text);
}

QRadioButton* RadioGroup::item(int index) const {
  return items_[index];
}

void RadioGroup::onItemClicked() {
  // A click on the item already ticked changes nothing and reports nothing.
  const int index = itemIndex();
  if (index == lastIndex_) return;
  lastIndex_ = index;
  emit clicked();
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  // The arrow keys go to the other item and tick it when the item left was
  // ticked. Qt's own handling ticks first and moves the focus after, which
  // would take the focus back from the edit that clicked() has just focused.
  if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  int step = 0;
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      step = -1;
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      step = 1;
      break;
    default:
      return false;
  }
  const int from = watched == items_[0] ? 0 : 1;
  const int to = from + step;
  if (to < 0 || to > 1 || !items_[to]->isVisibleTo(this)) return false;
  const bool tick = items_[from]->isChecked();
  items_[to]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  if (tick) items_[to]->click();
  return true;
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  layoutItems();
}

void RadioGroup::layoutItems() {
  // The items share the frame's height evenly, one under the other.
  const int margin = 8;
  const int rowHeight = (height() - 2 * margin) / 2;
  for (int i = 0; i < 2; ++i) {
    items_[i]->setGeometry(margin, margin + i * rowHeight, width() - 2 * margin, rowHeight);
  }
}

}  // namespace ui
