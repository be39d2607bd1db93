// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The notebook in the window: a second way of working beside the guided
// exercise. The pupil writes the solution line by line, in the method of
// their choice; each line is judged by the notebook library, a refused one
// stays in the box and the side panel says why. The guided screen stays as
// it was underneath and comes back untouched.
#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QWidget;
namespace shell {
class Window;
}

namespace cahier {

/// Builds the hidden `cahier`, its commands (`actionCahier`, `actionGuide`,
/// the methods, `actionNiveauSeconde`) and their places in the menu.
void InstallNotebook(shell::Window& form);

/// True while the notebook is shown.
bool NotebookShown(const shell::Window& form);

/// Opens the notebook on a drawn system of the chapter.
void OpenNotebook(shell::Window& form);

/// Opens the notebook on a typed system; false with the French reason when
/// the system is refused.
bool OpenNotebookOn(shell::Window& form, const QString& first, const QString& second,
                    QString* refusal);

/// "Lecture graphique" on a typed system, whose lines must cross; false
/// with the French reason otherwise.
bool OpenReadingOn(shell::Window& form, const QString& first, const QString& second,
                   QString* refusal);

/// "Indice" while the notebook is shown: the next level of help. False (and
/// nothing done) when the guided screen is shown.
bool NotebookHint(shell::Window& form);

/// "Nouveau système" while the notebook is shown: a new drawn system.
bool NotebookNewSystem(shell::Window& form);

/// "Saisir un système…" while the notebook is shown: the dialog, accepting
/// every system of the chapter, then the notebook on it.
bool NotebookAskForSystem(shell::Window& form);

/// An exercise that uses the notebook's page for part of its work (a word
/// problem writes its system there before solving it). While it is the
/// guest, its widgets are shown above and below the page, it takes the lines
/// it wants before the notebook judges them, and the conclusion of the
/// solving hands back to it instead of ending with "Bravo !".
struct NotebookGuest {
  /// A line validated; true when the guest took it.
  std::function<bool(const QString& typed)> takeLine;
  /// The page's conclusion was accepted.
  std::function<void()> solved;
  /// "Indice"; true when the guest gave the hint.
  std::function<bool()> takeHint;
  /// "Nouveau système": another exercise of the guest's kind.
  std::function<void()> again;
  /// What F3 reads: the guest's exercise as it stands.
  std::function<QString()> spoken;
  /// The box the guest's step waits for (F4); null when none.
  std::function<QWidget*()> awaited;
};

/// What F3 reads while the notebook is shown: the exercise (a guest's
/// own reading when there is one), the system and each line of the page.
QString NotebookSpoken(shell::Window& form);

/// The page alone as it is heard: its system, its numbered lines and what
/// the box awaits.
QString NotebookPageSpoken(shell::Window& form);

/// The box the notebook's exercise waits for (F4); null when none does.
QWidget* NotebookAwaitedBox(shell::Window& form);

/// The guest's exercise is over: the button that starts the next one is
/// shown and takes the focus.
void OfferNextExercise(shell::Window& form);

/// The page's writing: `font` enlarged.
QFont PageHand(QFont font);

/// Opens the notebook with an empty page for the guest, its widgets shown
/// above and below the page; any other exercise started later sends it away.
void WelcomeGuest(shell::Window& form, NotebookGuest guest, QWidget* above, QWidget* below);

/// The guest's line joins the page's lines, and the box is emptied.
void AddGuestLine(shell::Window& form, const QString& text);

/// The page's caption while the guest writes.
void SetNotebookCaption(shell::Window& form, const QString& caption);

/// The guest's own system to solve, under the lines already written; false
/// with the French reason when the notebook cannot take it.
bool SolveGuestSystem(shell::Window& form, const QString& first, const QString& second,
                      QString* refusal);

}  // namespace cahier
