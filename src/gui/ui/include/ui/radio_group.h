// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A framed choice between two items that reports only a change of choice.
#pragma once

#include <QGroupBox>

class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  /// The ticked item, or -1 when none is.
  int itemIndex() const;
  /// Ticks item index (or none for -1) without emitting clicked().
  void setItemIndex(int index);

  QString itemText(int index) const;
  /// Replaces an item's text; the choice and clicked() are untouched.
  void setItemText(int index, const QString& text);

  QRadioButton* item(int index) const;

 signals:
  /// The pupil ticked an item that was not ticked.
  void clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onItemClicked();
  void layoutItems();

  QRadioButton* items_[2];
  int lastIndex_ = -1;
};

}  // namespace ui
