// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The program's command line, read before any window exists: a refused
// option is reported without needing a display.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "exercise/exercise.h"
#include "exercise/levels.h"
#include "render/worksheet.h"

namespace app {

/// Exit status of a refused command line, as the usual command-line programs use.
inline constexpr int kUsageExitStatus = 2;

struct CommandLine {
  enum class Action {
    Window,           ///< open the window (maybe at a level, maybe on a system)
    Help,             ///< print `text` on standard output and exit 0
    Version,          ///< likewise
    Worksheet,        ///< write `worksheet` to `output`, no window
    Refused,          ///< print `text` on standard error and exit kUsageExitStatus
    InitialiseClass,  ///< create or update the class database `classConnection`, no window
  };
  Action action = Action::Window;
  /// The help or version text, or the French refusal.
  QString text;

  /// --niveau, for the window and for a worksheet.
  std::optional<exercise::Level> level;
  /// --niveau seconde (with --fiche only): the chapter's systems.
  bool seconde = false;
  /// --eleve: the pupil's name, checked and trimmed.
  std::optional<QString> pupil;
  /// --systeme: the system read and accepted, and the two texts as typed.
  std::optional<exercise::Exercise> system;
  QString firstEquation, secondEquation;
  /// --cahier: the window opens on the notebook, on the --systeme texts
  /// (read by the notebook, which takes every system of the chapter) or on
  /// a drawn system.
  bool notebook = false;

  /// --fiche and its options; `seedGiven` is false when --graine is absent.
  render::WorksheetOptions worksheet;
  bool seedGiven = false;
  /// --problemes: the sheet's items are word problems from the bank.
  bool problems = false;
  QString output;

  /// --base-classe: the class database (a libpq connection string or
  /// service); with the window, this run joins that class.
  QString classConnection;
};

/// Reads the arguments (the program's name first, as in argv).
CommandLine ParseCommandLine(const QStringList& arguments);

/// The French help text of --help.
QString HelpText();
/// "Duvara 1.0.0" and the licence, the text of --version.
QString VersionText();

/// Writes `text` on `stream` at once, in the terminal's encoding.
void Print(std::FILE* stream, const QString& text);
/// A refusal on standard error, "duvara : " first as command-line tools do.
void Complain(const QString& sentence);
/// Names the program (and so the folder of the pupils' file): the window
/// and a sheet made for a pupil read the same file.
void NameTheProgram();
/// Refuses the window in French, with the way to make a sheet without a
/// display: `reason` says why there is no display.
void RefuseWindow(const QString& reason);

}  // namespace app
