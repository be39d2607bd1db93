// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The record of a session on paper: its texts, shared with the window that
// shows it, the bar chart of the refused answers at each step, and the A4
// PDF that holds them all. Qt Gui only, as every painting of `render`.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "documents/session_record.h"
#include "exercise/row.h"

class QPainter;

namespace render {

using StepCounts = std::array<int, exercise::kRowCount>;

/// What the chart's two kinds of bar mean, for a caption beside it.
QString RefusalChartLegend();

/// Draws a split horizontal bar of refused answers by step in box (device
/// pixels): the step's name, its mistakes (plain), its writing refusals
/// (hatched), and the counts. Shared by the window and the PDF.
void PaintRefusalChart(QPainter& painter, const QRectF& box, const StepCounts& mistakes,
                       const StepCounts& writings);

/// The chart's rows: every guided step, then the notebook's lines when one
/// was refused, so that the chart holds every refusal the totals count.
std::vector<int> RefusalChartRows(const StepCounts& mistakes, const StepCounts& writings);

/// "calcul en colonne : 2 erreurs, 1 refus pour l'écriture": one row of the
/// chart as a sentence, for screen readers.
QString StepCountText(int row, int mistakes, int writings);

/// The counts of the record in one line.
QString RecordSummary(const exercise::SessionRecord& record);

/// The columns of the table of exercises, and one exercise's cells.
const QStringList& RecordHeaders();
QStringList RecordCells(int number, const exercise::ExerciseRecord& ex);

/// Whose record it is and the days it covers.
QString RecordHeading(const exercise::SessionRecord& record, const exercise::RecordOwner& owner,
                      const exercise::UtcOffsetAt& offsetAt);

/// Why the record could not be saved at `path`, in a sentence.
QString RecordSaveError(const QString& path, const QString& why);

/// The record as an A4 PDF: its title for the scope, whose it is and the
/// days it covers, the counts, the chart and the table of exercises.
bool WriteSessionPdf(const exercise::SessionRecord& record, const QString& path,
                     int utcOffsetMinutes, QString* error, const exercise::RecordOwner& owner = {},
                     exercise::RecordScope scope = exercise::RecordScope::Session);

}  // namespace render
