// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// libFuzzer entry: StrToInt must agree with the reference reading on any
// bytes, and never crash or hang on them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "conversion_reference.h"
#include "exercise/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto expected = exercise::reference::ReferenceStrToInt(text);
  try {
    const std::int32_t value = exercise::StrToInt(text);
    if (!expected || *expected != value) std::abort();
  } catch (const exercise::ConversionError& error) {
    if (expected) std::abort();
    if (error.what() != exercise::reference::ReferenceMessage(text)) std::abort();
  }
  return 0;
}
