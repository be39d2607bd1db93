// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's side of worksheets and of the record of the session: the two
// commands that open their windows, and the record computed from the
// session's events as the pupil works.
#include <utility>

#include "jeu/jeu.h"
#include "jeu/solution_plot.h"
#include "pupils/pupil_store.h"
#include "records/record_window.h"
#include "storage/local_time.h"
#include "worksheets/worksheet_dialog.h"

records::SessionRecordWindow* Tfm::sessionRecordWindow() const {
  return sessionRecordWindow_.data();
}

void Tfm::OpenWorksheetDialog() {
  auto* dialog = new worksheets::WorksheetDialog(CurrentLevel(), dialogs_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &worksheets::WorksheetDialog::done, feedback_, &FeedbackPanel::Notice);
  if (pupilStore_) dialog->PreferPupil(pupilStore_->name());
  // The sheet is of the systems the pupil works on.
  if (SecondeLevel()) dialog->PreferSeconde();
  // Window-modal without a nested event loop: the pupil's window waits, and
  // whoever opened the dialog (a menu, a test) gets control back at once.
  dialog->open();
}

void Tfm::OpenSessionRecord() {
  if (sessionRecordWindow_ == nullptr) {
    sessionRecordWindow_ = new records::SessionRecordWindow(session_.record(), dialogs_, this);
    sessionRecordWindow_->setAttribute(Qt::WA_DeleteOnClose);
    ConnectStoredRecord(sessionRecordWindow_);
  }
  sessionRecordWindow_->Refresh();
  sessionRecordWindow_->show();
  sessionRecordWindow_->raise();
  sessionRecordWindow_->activateWindow();
}

void Tfm::RecordStart(std::optional<exercise::Level> level) {
  // A system drawn for the pupil is recorded as such, at the level it was
  // drawn at.
  const auto adapted = std::exchange(adaptedLevel_, std::nullopt);
  if (adapted && level) level = adapted;
  pupilStore_->Start(progress_.exercise(), level, adapted && level);
}

void Tfm::ConnectRecord() {
  // The record of the session is what this run's events make of it, whoever
  // the pupil: each event the store writes is the session's too.
  connect(pupilStore_, &pupils::PupilStore::added, &session_, &session::Session::Append);
  connect(&session_, &session::Session::recorded, this, &Tfm::RecordChanged);
}

void Tfm::RecordRefusal(exercise::Row row, exercise::DiagnosisKind kind) {
  if (session_.finished()) return;
  PupilRefusal(row, kind);
}

void Tfm::RecordBravo() {
  jeu::ShowSolutionPlot(*this);
  pupilStore_->Bravo();
}

void Tfm::RecordChanged() {
  // A teacher may keep the record open beside the exercise.
  if (sessionRecordWindow_ != nullptr && sessionRecordWindow_->isVisible()) {
    sessionRecordWindow_->Refresh();
  }
}
