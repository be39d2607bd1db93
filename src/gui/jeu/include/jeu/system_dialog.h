// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Saisir un système": a teacher or a pupil types the system of the
// textbook or of the board; a system the guided method cannot carry is
// refused with its reason under the edits, and the dialog stays open.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "exercise/exercise.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace jeu {

class SystemDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SystemDialog(QWidget* parent = nullptr);

  /// Fills the two edits (the system typed last time, for instance).
  void SetTexts(const QString& first, const QString& second);
  QString FirstText() const;
  QString SecondText() const;

  /// The system read when OK was accepted; empty otherwise.
  const std::optional<exercise::Exercise>& System() const { return system_; }

  /// OK: reads both equations; a refusal is written under the edits and the
  /// dialog stays open, the keyboard focus on the equation at fault.
  void accept() override;

 private:
  void ShowRefusal(const QString& sentence, QLineEdit* atFault);

  QLineEdit* saisie1_;
  QLineEdit* saisie2_;
  QLabel* saisieErreur_;
  QDialogButtonBox* buttons_;
  std::optional<exercise::Exercise> system_;
};

/// Opens the dialog modally over parent, filled with the given texts; returns
/// the accepted system, or nothing when the user cancels. The texts typed
/// are written back either way, so the next opening shows them again.
std::optional<exercise::Exercise> AskForSystem(QWidget* parent, QString& first, QString& second);

}  // namespace jeu
