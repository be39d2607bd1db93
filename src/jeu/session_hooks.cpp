// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's side of worksheets and of the record of the session: the two
// commands that open their windows, and the record fed as the pupil works.
#include <utility>

#include "feedback/writing.h"
#include "jeu/jeu.h"
#include "jeu/pupil_store.h"
#include "jeu/record_window.h"
#include "jeu/solution_plot.h"
#include "jeu/worksheet_dialog.h"
#include "storage/local_time.h"

jeu::SessionRecordWindow* Tfm::sessionRecordWindow() const {
  return sessionRecordWindow_.data();
}

void Tfm::OpenWorksheetDialog() {
  auto* dialog = new jeu::WorksheetDialog(level_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &jeu::WorksheetDialog::done, feedback_, &FeedbackPanel::Notice);
  if (pupilStore_) dialog->PreferPupil(pupilStore_->name());
  // Window-modal without a nested event loop: the pupil's window waits, and
  // whoever opened the dialog (a menu, a test) gets control back at once.
  dialog->open();
}

void Tfm::OpenSessionRecord() {
  if (sessionRecordWindow_ == nullptr) {
    sessionRecordWindow_ = new jeu::SessionRecordWindow(sessionRecord_, this);
    sessionRecordWindow_->setAttribute(Qt::WA_DeleteOnClose);
    ConnectStoredRecord(sessionRecordWindow_);
  }
  sessionRecordWindow_->Refresh();
  sessionRecordWindow_->show();
  sessionRecordWindow_->raise();
  sessionRecordWindow_->activateWindow();
}

void Tfm::RecordStart(std::optional<exercise::Level> level) {
  // A system drawn for the pupil is recorded as such, with the level it was
  // drawn at.
  const auto adapted = std::exchange(adaptedLevel_, std::nullopt);
  if (adapted && level) level = adapted;
  sessionRecord_.Start(progress_.exercise(), level, storage::NowMs(), adapted && level);
  pupilStore_->Start(progress_.exercise(), level);
  RecordChanged();
}

void Tfm::ConnectRecord() {
  // The panel diagnoses every refusal (conversion errors of the multipliers
  // included), so the record learns of them from it, kind and all.
  connect(feedback_, &FeedbackPanel::refusalRecorded, this,
          [this](exercise::Row row, exercise::DiagnosisKind kind) { RecordRefusal(row, kind); });
  connect(feedback_, &FeedbackPanel::hintShown, this,
          [this](exercise::Row row, int) { RecordHint(row); });
}

void Tfm::RecordRefusal(exercise::Row row, exercise::DiagnosisKind kind) {
  // A right answer refused for its writing (or an empty box) is counted
  // apart: it says nothing of the step's mathematics.
  sessionRecord_.Refuse(
      row, exercise::DiagnosisKindName(kind),
      exercise::IsWritingRefusal(kind) ? exercise::Refusal::Writing : exercise::Refusal::Mistake);
  PupilRefusal(row, kind);
  RecordChanged();
}

void Tfm::RecordHint(exercise::Row row) {
  sessionRecord_.Hint(row);
  RecordChanged();
}

void Tfm::RecordBravo() {
  sessionRecord_.Bravo(storage::NowMs());
  jeu::ShowSolutionPlot(*this);
  pupilStore_->Bravo();
  RecordChanged();
}

void Tfm::RecordChanged() {
  // A teacher may keep the record open beside the exercise.
  if (sessionRecordWindow_ != nullptr && sessionRecordWindow_->isVisible()) {
    sessionRecordWindow_->Refresh();
  }
}
