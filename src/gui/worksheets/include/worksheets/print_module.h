// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Sending a sheet to a printer. Qt's Print Support (and the printing system
// behind it) is a large library that the pupil's window never needs, so it
// lives in a module of its own, opened only when a teacher prints.
#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace worksheets {

/// Paints the document on the printer; `twoSided` when the printer prints
/// on both sides of the sheet.
using SheetPainter = std::function<void(QPagedPaintDevice& device, bool twoSided)>;
/// Shows the print dialog for printer; true when the teacher confirms.
using PrinterChooser = std::function<bool(QWidget* parent, QPrinter& printer)>;

struct PrintRequest {
  QWidget* parent = nullptr;
  QString documentName;
  /// The print dialog of the window's dialogs; empty for the platform's own.
  PrinterChooser choose;
  SheetPainter paint;
};

enum class PrintOutcome { Printed, Cancelled, Failed, Unavailable };

/// Opens the print module (once) and prints. Unavailable when the module
/// cannot be found or opened; *why then says so in French.
PrintOutcome PrintDocument(const PrintRequest& request, QString* why);

/// Whether the print module has been opened in this process.
bool PrintModuleLoaded();

}  // namespace worksheets

/// The module's one entry point, found by name.
extern "C" int DuvaraPrintDocument(const worksheets::PrintRequest* request);
