#include "ui/radio_group.h"

#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  for (QRadioButton*& item : items_) {
    item = new QRadioButton(this);
    connect(item, &QRadioButton::clicked, this, &RadioGroup::onItemClicked);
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
