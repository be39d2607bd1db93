// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Compares what the window shows with the progress model's state.
#pragma once

#include <QString>

#include "exercise/progress.h"

class Tfm;

/// Every difference between the widgets and `state` (each area's controls
/// shown, captions, choices ticked, the validate buttons' places), or empty.
/// The focus is the opened row's only right after it opened (`opened`): a
/// click later takes it to the button clicked.
QString ScreenDifferences(Tfm& form, const exercise::Screen& state, bool opened = false);
