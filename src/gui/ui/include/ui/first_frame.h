// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What waits for the window's first painted frame: the work start-up can do
// without.
#pragma once

#include <functional>

class QWidget;

namespace ui {

/// Runs `run` once, a moment after `painted` is first painted: the first
/// frame reaches the screen (and the pupil's eyes) before work that is not
/// needed for it, such as touching the disk or reading the window's icon.
/// Nothing is run if `painted` is never painted.
void RunAfterFirstFrame(QWidget* painted, std::function<void()> run);

}  // namespace ui
