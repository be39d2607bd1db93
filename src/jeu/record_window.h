// "Bilan de la séance": what the pupils did since the program started, for
// the teacher: exercises started and finished, a bar chart of the refused
// answers at each step, the table of exercises, and saving it all as PDF or
// CSV. Nothing is written anywhere unless the teacher saves.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "documents/session_record.h"
#include "exercise/row.h"

class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;

namespace jeu {

/// Draws the horizontal bars of refused answers by step in box (device pixels):
/// the step's name, its bar, its count. Shared by the window and the PDF.
void PaintRefusalChart(QPainter& painter, const QRectF& box,
                       const std::array<int, exercise::kRowCount>& refusals);

/// The bar chart as a widget; its accessible description reads the counts.
class RefusalChart : public QWidget {
  Q_OBJECT

 public:
  explicit RefusalChart(QWidget* parent = nullptr);
  void SetCounts(const std::array<int, exercise::kRowCount>& refusals);
  const std::array<int, exercise::kRowCount>& Counts() const { return counts_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int, exercise::kRowCount> counts_{};
};

/// The record as CSV (SessionCsv), written through a save file.
bool WriteSessionCsv(const exercise::SessionRecord& record, const QString& path,
                     int utcOffsetMinutes, QString* error);
/// The record as an A4 PDF: the counts, the chart and the table of exercises.
bool WriteSessionPdf(const exercise::SessionRecord& record, const QString& path,
                     int utcOffsetMinutes, QString* error);

class SessionRecordWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SessionRecordWindow(const exercise::SessionRecord& record, QWidget* parent = nullptr);

  /// Reads the record again (the window may stay open while pupils work).
  void Refresh();

  /// Asks where to save; the path's suffix (.csv or .pdf) chooses the format.
  using PathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
  void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }

 public slots:
  void Save();

 private:
  const exercise::SessionRecord& record_;
  QLabel* summary_ = nullptr;
  RefusalChart* chart_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* save_ = nullptr;
  PathChooser choosePath_;
};

}  // namespace jeu
