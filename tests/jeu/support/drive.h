// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Driving the window as a pupil does: real mouse clicks and key presses on
// the controls, and reading them back the way the layout defines them.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

class QLineEdit;
class QWidget;
class QLabel;
class Tfm;

namespace ui {
class RadioGroup;
}

namespace drive {

/// A left click where the pupil would click: the indicator of a check box or a
/// radio button, the middle of anything else.
void Click(QWidget* widget);
/// A click on one item of a radio group.
void ClickItem(ui::RadioGroup* group, int index);
/// Empties the edit with the keyboard (select all, erase), then types text.
void Type(QLineEdit* edit, const QString& text);

/// The widget that has the keyboard focus once the window is active again
/// (after a message box closes, the window manager's part is played here).
/// Null when the window is not shown or does not become active.
QWidget* Focused(QWidget* window);

/// Where the ink of a text drawn in a label's font ends, in pixels from the
/// text's start: measured on the drawn pixels, not on the font's metrics.
int InkWidth(const QLabel* label, const QString& text);
/// Whether a label `width` pixels wide holds exactly the text as drawn: its
/// right edge is within a few pixels of where the ink ends (the space after
/// the last glyph, or an italic overhang).
bool FitsInk(int width, const QLabel* label, const QString& text);

/// What a pupil can see of every named control: whether it is shown, where it
/// stands and what it says. Two snapshots differ exactly when something on the
/// screen changed, the feedback panel's text aside.
std::map<QString, QString> Snapshot(const Tfm& form);
/// One line per control whose entry differs between two snapshots, by name.
QStringList Changed(const std::map<QString, QString>& before,
                    const std::map<QString, QString>& after);

}  // namespace drive
