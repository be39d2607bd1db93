// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Writing a PDF document to a file: the page set-up, the painting, and the
// file replaced only once the new one is whole. The worksheet and the record
// of a session both go through here, each with its own French sentences.
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;

namespace render {

struct PdfSetup {
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  /// The margins of the A4 page, in millimetres.
  QMarginsF margins{15, 14, 15, 12};
  int resolution = 600;
  QString title;
  /// When set, the document's identifiers come from this number instead of
  /// chance, and its dates are fixed at 2000-01-01 00:00 instead of the
  /// clock: the same document then gives the same bytes. A date drawn from
  /// the number would be a made-up day that a reader takes for a real one.
  std::optional<std::uint64_t> reproducibleFrom;
};

enum class PdfOutcome {
  Written,
  CannotOpen,    ///< the file (or the temporary one beside it) could not be created
  NotPainted,    ///< painting on the PDF did not start
  CannotWrite,   ///< writing the bytes failed (disk full, say)
  CannotCommit,  ///< the finished file could not take the place of the old one
};

/// Paints the pages; returns false when painting could not start.
using PdfPainter = std::function<bool(QPdfWriter& writer)>;

/// Writes the PDF painted by `paint` at path. Nothing is left at path unless
/// the whole document was written; a file already there is replaced only then.
PdfOutcome WritePdf(const QString& path, const PdfSetup& setup, const PdfPainter& paint);

/// The small print at the foot of the page on `painter`'s device: `left` at
/// the left margin, `right` (the page number) at the right one, in the
/// last few millimetres of the page, which the document leaves free.
void DrawPageFooter(QPainter& painter, const QString& left, const QString& right);

/// The page number a footer gives: numbered within one pupil's sheet (or
/// its key), so that each sheet of a pile reads whole on its own:
/// "page 1 sur 2", "Corrigé — page 1 sur 2".
QString SheetPageNumber(int page, int pages, bool key = false);

/// The height the footer takes at the bottom of each page, in millimetres.
inline constexpr double kPageFooterMm = 7;

/// Gives the same bytes for the same document: the creation and modification
/// dates a PDF writer stamps on a file become 2000-01-01 00:00, and its
/// identifiers values drawn from `seed`, in place and at the same length.
QByteArray ReproduciblePdf(QByteArray pdf, std::uint64_t seed);

}  // namespace render
