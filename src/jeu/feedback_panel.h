// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The side column's feedback: the "Indice" button and the "conseil" panel
// that explains each refused answer and shows the hints asked for. The
// texts come from the exercise library; this only shows them, counts them
// for the record of a session and tells screen readers when they change.
#pragma once

#include <QObject>
#include <string>

#include "exercise/exercise.h"
#include "exercise/row.h"
#include "feedback/diagnosis.h"

class QLabel;
class QPushButton;
class QWidget;

class FeedbackPanel : public QObject {
  Q_OBJECT

 public:
  /// Builds `indice` and `conseil` on the client widget, in the side column.
  explicit FeedbackPanel(QWidget* client);

  QPushButton* hintButton() const { return hintButton_; }
  QLabel* panel() const { return panel_; }

  /// A new exercise (or none yet): the panel is emptied.
  void Restart();
  /// A refused answer at `row`: its diagnosis is shown.
  void Refused(exercise::Row row, const exercise::Diagnosis& diagnosis);
  /// An accepted answer: the next row is open, so what the panel said about
  /// the previous one (a refusal, a hint, its expected answer) is emptied
  /// rather than left beside a question it no longer answers.
  void Accepted();
  /// A remark that refuses nothing (the calculator's).
  void Remark(const exercise::Diagnosis& diagnosis);
  /// Empties the panel if it still shows a remark, which a later calculation
  /// with nothing to remark would otherwise leave standing.
  void ForgetRemark();
  /// A word from the program that judges nothing (where a sheet was saved):
  /// shown like a remark, and gone with the next answer or calculation.
  void Notice(const QString& text);
  /// The hint of `level` (the session's ladder: 1 to 3) for `row`.
  void ShowHint(const exercise::Exercise& ex, exercise::Row row, int equationIndex, int level);

 signals:
  /// Emitted for every refusal shown.
  void refusalRecorded(exercise::Row row, exercise::DiagnosisKind kind);
  /// Emitted for every hint shown, with its level (1 to 3).
  void hintShown(exercise::Row row, int level);
  /// Emitted each time screen readers are told the panel's text changed.
  void announced(const QString& text);

 private:
  void Say(const std::string& text);

  QPushButton* hintButton_ = nullptr;
  QLabel* panel_ = nullptr;
  bool remarkShown_ = false;
};
