// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Names the mistake behind a wrong line of the page. The line is compared
// with what the usual moves give from the lines it most plausibly came from
// (the previous line, each given equation, the two combined), done right and
// done with the known slips; the first slip that gives exactly the typed line
// is named, in the pupil's own numbers. When none does, the message says
// which line it does not follow from and what to check, never a guessed cause
// and never the answer.
#pragma once

#include "notebook/linear.h"
#include "notebook/reader.h"

#include <string>
#include <vector>

namespace notebook {

/// A line of the page as the pupil wrote it, and as read.
struct Written {
  std::string text;
  ReadResult read;
};

/// What the diagnosis may look at: the system as given, the accepted lines
/// in order, and the exact solution.
struct Context {
  const Written* first = nullptr;
  const Written* second = nullptr;
  std::vector<const Written*> lines;
  Solution solution;
};

struct Diagnosis {
  /// A short identifier of the mistake for the pupil's history
  /// ("deplacement-signe", "parenthese-signe"…); "inconnue" when none matched.
  std::string kind;
  /// At most two short French sentences.
  std::string message;
};

/// Diagnoses a line that was read but does not follow from the system.
Diagnosis Diagnose(const ReadResult& typed, const Context& context);

/// "«\u00a0text\u00a0»": how every message quotes what the pupil wrote.
std::string Quote(const std::string& text);

/// True when the side is one unknown alone and the other side holds only the
/// other unknown and numbers ("y = 2x − 3"); `unknown` gets 'x' or 'y'.
bool IsIsolatedForm(const ReadResult& read, char* unknown);

}  // namespace notebook
