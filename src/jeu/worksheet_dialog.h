// "Imprimer une fiche…": the teacher chooses how many systems, the level,
// whether the answer key follows, the title and the seed, then saves a PDF
// file or sends the sheet to a printer.
#pragma once

#include <QDialog>
#include <functional>

#include "exercise/levels.h"
#include "jeu/worksheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace jeu {

class WorksheetDialog : public QDialog {
  Q_OBJECT

 public:
  /// Opens on level; the seed is drawn anew each time the dialog is built.
  explicit WorksheetDialog(exercise::Level level, QWidget* parent = nullptr);

  /// What the fields say now (a seed that is not a number reads as 0).
  WorksheetOptions Options() const;

  /// Asks for the PDF file's path; empty when the teacher cancels.
  using PathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
  /// Shows the print dialog for printer; true when the teacher confirms.
  using PrinterChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;
  /// Tests replace the platform's file and print dialogs with these.
  void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }
  void SetPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }

 public slots:
  /// Asks for a file, writes the PDF there and closes; an error is shown in
  /// French and the dialog stays open.
  void SaveAsPdf();
  /// Asks for a printer, prints and closes.
  void Print();

 private:
  bool ReadSeed(std::uint64_t* seed);

  QSpinBox* count_ = nullptr;
  QComboBox* level_ = nullptr;
  QCheckBox* withKey_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* print_ = nullptr;
  PathChooser choosePath_;
  PrinterChooser choosePrinter_;
};

}  // namespace jeu
