// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Bilan de la séance": what the pupils did since the program started, for
// the teacher: exercises started and finished, a bar chart of the refused
// answers at each step (mistakes apart from answers refused only for their
// writing), the table of exercises, and saving it all as PDF or CSV. Nothing
// is written anywhere unless the teacher saves.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "documents/session_record.h"
#include "exercise/row.h"
#include "render/record_pdf.h"
#include "ui/message_box.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace records {

using StepCounts = render::StepCounts;

/// The bar chart as a widget; its accessible description reads the counts.
class RefusalChart : public QWidget {
  Q_OBJECT

 public:
  explicit RefusalChart(QWidget* parent = nullptr);
  void SetCounts(const StepCounts& mistakes, const StepCounts& writings);
  const StepCounts& Mistakes() const { return mistakes_; }
  const StepCounts& Writings() const { return writings_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StepCounts mistakes_{};
  StepCounts writings_{};
};

/// The machine's offset from UTC, in minutes, at that time: times of one
/// session may fall on both sides of a change to or from summer time.
int LocalUtcOffsetMinutes(std::int64_t ms);

/// The record as CSV (SessionCsv), written through a save file.
bool WriteSessionCsv(const exercise::SessionRecord& record, const QString& path,
                     const exercise::UtcOffsetAt& offsetAt, QString* error,
                     const exercise::RecordOwner& owner = {});
class SessionRecordWindow : public QDialog {
  Q_OBJECT

 public:
  /// Asks where to save, and whether to replace a file, through `dialogs`.
  SessionRecordWindow(const exercise::SessionRecord& record, ui::Dialogs& dialogs,
                      QWidget* parent = nullptr);

  /// Reads the record again (the window may stay open while pupils work).
  void Refresh();

  /// The file dialog's two filters.
  static QString PdfFilter();
  static QString CsvFilter();

  /// The record of the current pupil's sessions kept in the pupils' file:
  /// today's, or all of them. Given, it adds the choice (`bilanPortee`)
  /// between this session, today and all the pupil's sessions.
  using StoredRecord = std::function<exercise::SessionRecord(bool allSessions)>;
  void SetStoredRecord(StoredRecord stored);

  /// Whose record it is, asked at each refresh: the pupil may change while
  /// the window stays open.
  using Owner = std::function<exercise::RecordOwner()>;
  void SetOwner(Owner owner);

  /// What the window shows: this session, today or all the pupil's sessions.
  exercise::RecordScope Scope() const;
 public slots:
  /// "Enregistrer…": the chosen filter gives the format, unless the name
  /// typed ends in ".pdf" or ".csv"; a name ending in neither gets the
  /// filter's suffix. An existing file is replaced only if the teacher says so.
  void Save();

 private:
  const exercise::SessionRecord& live_;
  /// What is shown: the live record, or `stored_`.
  const exercise::SessionRecord* record_ = &live_;
  exercise::SessionRecord stored_;
  StoredRecord readStored_;
  QComboBox* scope_ = nullptr;
  Owner owner_;
  QLabel* heading_ = nullptr;
  QLabel* summary_ = nullptr;
  RefusalChart* chart_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* save_ = nullptr;
  ui::Dialogs& dialogs_;
};

}  // namespace records
