// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "shell/window.h"

namespace shell {

// Out of line, so that the class's virtual table is made here once.
Window::~Window() = default;

}  // namespace shell
