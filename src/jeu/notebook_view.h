// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The notebook in the window: a second way of working beside the guided
// exercise. The pupil writes the solution line by line, in the method of
// their choice; each line is judged by the notebook library, a refused one
// stays in the box and the side panel says why. The guided screen stays as
// it was underneath and comes back untouched.
#pragma once

#include <QString>

class Tfm;

namespace jeu {

/// Builds the hidden `cahier`, its commands (`actionCahier`, `actionGuide`,
/// the methods, `actionNiveauSeconde`) and their places in the menu.
void InstallNotebook(Tfm& form);

/// True while the notebook is shown.
bool NotebookShown(const Tfm& form);

/// Opens the notebook on a drawn system of the chapter.
void OpenNotebook(Tfm& form);

/// Opens the notebook on a typed system; false with the French reason when
/// the system is refused.
bool OpenNotebookOn(Tfm& form, const QString& first, const QString& second, QString* refusal);

/// "Lecture graphique" on a typed system, whose lines must cross; false
/// with the French reason otherwise.
bool OpenReadingOn(Tfm& form, const QString& first, const QString& second, QString* refusal);

/// "Indice" while the notebook is shown: the next level of help. False (and
/// nothing done) when the guided screen is shown.
bool NotebookHint(Tfm& form);

/// "Nouveau système" while the notebook is shown: a new drawn system.
bool NotebookNewSystem(Tfm& form);

/// "Saisir un système…" while the notebook is shown: the dialog, accepting
/// every system of the chapter, then the notebook on it.
bool NotebookAskForSystem(Tfm& form);

}  // namespace jeu
