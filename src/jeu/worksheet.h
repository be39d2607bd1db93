// Worksheets: a sheet of systems to solve on paper, with the worked answer
// key in Duvara's own steps and notation, written as PDF or sent to a printer.
#pragma once

#include <QString>
#include <cstdint>

#include "exercise/levels.h"

class QPagedPaintDevice;

namespace jeu {

/// The longest title printed whole (in characters); a longer one is cut.
inline constexpr int kWorksheetTitleMax = 120;

struct WorksheetOptions {
  /// How many systems, 1 to 40.
  int count = 10;
  exercise::Level level = exercise::kDefaultLevel;
  /// The same seed and level give the same sheet.
  std::uint64_t seed = 0;
  bool withKey = true;
  QString title = QStringLiteral("Systèmes d'équations — méthode de combinaison");
};

/// Paints the sheet (and its answer key, on pages of its own) on a PDF
/// writer or a printer, starting on the device's current page.
void PaintWorksheet(const WorksheetOptions& options, QPagedPaintDevice& device);

/// Writes the sheet as an A4 PDF file. On failure returns false with a French
/// sentence in *error and leaves no file (not even a partial one) at path;
/// a file already there is replaced only once the new one is complete.
/// Needs a QGuiApplication for its fonts, but no display: the offscreen
/// platform will do.
bool WriteWorksheetPdf(const WorksheetOptions& options, const QString& path, QString* error);

}  // namespace jeu
