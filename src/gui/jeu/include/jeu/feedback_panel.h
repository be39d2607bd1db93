// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The side column's feedback: the "Indice" button and the "conseil" panel
// that explains each refused answer and shows the hints asked for. The
// texts come from the exercise library; this only shows them, counts them
// for the record of a session and tells screen readers when they change.
#pragma once

#include <QObject>
#include <QString>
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
  QLabel* title() const { return title_; }

  /// The panel's text as it is laid out: each quotation « … » held on one
  /// line. The label's own text stays the message as written, so that
  /// whatever reads it (a screen reader, a test, a copy) gets no invisible
  /// character; only the painting uses this form.
  static QString AsLaidOut(const QString& text);

  /// A new exercise (or none yet): the panel is emptied, and the word of
  /// welcome is gone once an exercise has begun.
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
  /// Shows again what the panel said before another screen used it (the
  /// notebook), the word of welcome included when no exercise has begun.
  void Restore(const QString& text);
  /// The same, with words underlined: `html` is the rich form of `plain`,
  /// which screen readers are given.
  void NoticeMarked(const QString& html, const QString& plain);
  /// Off while another exercise (the notebook's) covers the guided screen:
  /// there the word of welcome, which points at the guided start, is false.
  void SetWelcomeWanted(bool wanted);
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
  /// The panel's title, and what to do before the first exercise: labels of
  /// their own, so that the panel's text stays the feedback alone.
  QLabel* title_ = nullptr;
  QLabel* welcome_ = nullptr;
  bool started_ = false;
  bool welcomeWanted_ = true;
  bool remarkShown_ = false;
};
