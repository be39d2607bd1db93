// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// What the judges' tests share: a bank problem by its key, a pupil's line
// read as the notebook reads it, and expected French texts written with "~"
// for the no-break space, which would be invisible in the tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "notebook/reader.h"
#include "problems/bank.h"

namespace problems::testing_support {

inline Problem Named(const std::string& key, std::uint64_t seed = 1) {
  for (const Template& each : Bank()) {
    if (key == each.key) return Draw(each, seed);
  }
  ADD_FAILURE() << "no template " << key;
  return Problem{};
}

inline notebook::Linear Line(const std::string& text) {
  std::string refusal;
  const auto line = notebook::ReadEquation(text, &refusal);
  if (!line) {
    ADD_FAILURE() << text << " : " << refusal;
    return notebook::Linear{};
  }
  return *line;
}

inline std::string Nb(std::string text) {
  for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at)) {
    text.replace(at, 1, "\u00a0");
  }
  return text;
}

}  // namespace problems::testing_support
