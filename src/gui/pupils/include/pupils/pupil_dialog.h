// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Changer d'élève…": the name typed or chosen among the pupils known on
// this computer, for machines shared by several pupils under one account.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "storage/database.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace pupils {

class PupilDialog : public QDialog {
  Q_OBJECT

 public:
  /// `known`: the pupils of this computer; `current`: the name shown first.
  PupilDialog(const std::vector<storage::PupilEntry>& known, const QString& current,
              QWidget* parent = nullptr);

  /// The name accepted (trimmed), once the dialog is accepted.
  const QString& chosenName() const { return chosen_; }

  QLineEdit* nameEdit() const { return name_; }
  QListWidget* list() const { return list_; }
  QLabel* errorLabel() const { return error_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Shows only the pupils whose name holds what is typed (case and accents aside).
  void Filter(const QString& typed);

  QLineEdit* name_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* error_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QString chosen_;
};

}  // namespace pupils
