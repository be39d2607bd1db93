// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The print module itself: built as a library of its own, linked with Qt's
// Print Support, and opened by PrintDocument (print_loader.cpp) on demand.
#include <QPrintDialog>
#include <QPrinter>

#include "worksheets/print_module.h"

extern "C" Q_DECL_EXPORT int DuvaraPrintDocument(const worksheets::PrintRequest* request) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(request->documentName);
  bool confirmed = false;
  if (request->choose) {
    confirmed = request->choose(request->parent, printer);
  } else {
    QPrintDialog dialog(&printer, request->parent);
    dialog.setWindowTitle(QStringLiteral("Imprimer la fiche"));
    confirmed = dialog.exec() == QDialog::Accepted;
  }
  if (!confirmed) return static_cast<int>(worksheets::PrintOutcome::Cancelled);
  const bool twoSided = printer.duplex() == QPrinter::DuplexLongSide ||
                        printer.duplex() == QPrinter::DuplexShortSide ||
                        printer.duplex() == QPrinter::DuplexAuto;
  request->paint(printer, twoSided);
  return static_cast<int>(printer.printerState() == QPrinter::Error
                              ? worksheets::PrintOutcome::Failed
                              : worksheets::PrintOutcome::Printed);
}
