// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Compares StrToInt with the reference reading of the same rules on many
// random texts. Options after the test framework's own: --cases=N and
// --seed=S, so that a longer run can be made by hand and a failure replayed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "conversion_reference.h"
#include "exercise/conversion.h"

namespace exercise {
namespace {

// Feeds random texts to StrToInt and to a reference reading, and requires the same value or the
// same refusal message for each. TextMaker produces the texts from one seeded engine, so the seed
// fixes the whole sequence within a build. main sets the count and the seed from the command line
// before the tests run, since the maker is built from the seed inside the test.
long gCases = 100000;
std::uint64_t gSeed = 20240611;

// Turns a refusal into an absent value so that it can be compared with the reference. The message
// is written only on refusal, and exceptions other than ConversionError pass through and fail the
// test.
std::optional<std::int32_t> Converted(const std::string& text, std::string& message) {
  try {
    return StrToInt(text);
  } catch (const ConversionError& error) {
    message = error.what();
    return std::nullopt;
  }
}

// Random texts made mostly of what the rules care about, so that most of them
// are near misses of a valid integer rather than noise.
class TextMaker {
 public:
  explicit TextMaker(std::uint64_t seed) : engine_(seed) {}

  std::string Next() {
    // Each kind of text is equally likely.
    switch (Below(4)) {
      case 0:
        return Noise();
      case 1:
        return Shaped();
      case 2:
        return NearTheLimits();
      default:
        return Mutated(Shaped());
    }
  }

 private:
  // Gives 0 to bound - 1, so the bound must be at least 1.
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
  char Pick(const std::string& alphabet) {
    return alphabet[Below(static_cast<int>(alphabet.size()))];
  }

  static const std::string& Alphabet() {
    // The zero byte is added as a character, since a string built from a literal would end there.
    // Repeated digits make digits more likely than the other characters.
    static const std::string alphabet =
        std::string("0123456789012345678900000+-$xX  aAfFgGe.,\t\n") + '\0' +
        "\x7f\x80\xa0\xc3\xa9\xff";
    return alphabet;
  }

  std::string Noise() {
    std::string text;
    const int length = Below(12);
    for (int i = 0; i < length; ++i) text += Pick(Alphabet());
    return text;
  }

  std::string Shaped() {
    // The empty prefix appears twice to favour plain decimal texts.
    static const char* const kPrefixes[] = {"",  "",   "+",  "-",  "$",  "x",
                                            "X", "0x", "0X", "-$", "+0x"};
    std::string text(Below(4), ' ');
    const std::string prefix = kPrefixes[Below(sizeof kPrefixes / sizeof *kPrefixes)];
    text += prefix;
    const bool hex = prefix.find_first_of("$xX") != std::string::npos;
    // One text in three gets up to 19 leading zeros, so length alone cannot decide whether a
    // number fits.
    text += std::string(Below(3) == 0 ? Below(20) : 0, '0');
    // Up to 12 digits, more than the 10 decimal or 8 hexadecimal digits that 32 bits can need.
    const int digits = Below(13);
    for (int i = 0; i < digits; ++i) text += Pick(hex ? "0123456789abcdefABCDEF" : "0123456789");
    if (Below(8) == 0) text += Pick(Alphabet());
    return text;
  }

  std::string NearTheLimits() {
    static const long long kLimits[] = {
        0, 2147483647LL, -2147483648LL, 4294967295LL, 4294967296LL, -4294967296LL};
    // Lands on a limit or at most two away from it: 2147483647 gives 2147483645 to 2147483649.
    const long long value = kLimits[Below(6)] + Below(5) - 2;
    std::string text(Below(3), ' ');
    // Negative values are always written in decimal; only the others may reach the hexadecimal
    // form below.
    if (Below(2) == 0 || value < 0) {
      if (value >= 0 && Below(2) == 0) text += '+';
      return text + std::to_string(value);
    }
    char hex[32];
    std::snprintf(hex, sizeof hex, "%llX", value);
    static const char* const kHexPrefixes[] = {"$", "x", "X", "0x", "0X"};
    return text + kHexPrefixes[Below(5)] + hex;
  }

  std::string Mutated(std::string text) {
    const int edits = 1 + Below(3);
    for (int i = 0; i < edits; ++i) {
      // The position may be just past the end, which allows an insertion there; erasing or
      // replacing then does nothing.
      const int at = Below(static_cast<int>(text.size()) + 1);
      switch (Below(3)) {
        case 0:
          text.insert(text.begin() + at, Pick(Alphabet()));
          break;
        case 1:
          if (at < static_cast<int>(text.size())) text.erase(at, 1);
          break;
        default:
          if (at < static_cast<int>(text.size())) text[at] = Pick(Alphabet());
          break;
      }
    }
    return text;
  }

  std::mt19937_64 engine_;
};

TEST(ConversionFuzz, AgreesWithTheReferenceOnRandomTexts) {
  TextMaker maker(gSeed);
  long accepted = 0;
  for (long i = 0; i < gCases; ++i) {
    const std::string text = maker.Next();
    std::string message;
    const auto actual = Converted(text, message);
    const auto expected = reference::ReferenceStrToInt(text);
    // Equal means both refused, or both accepted with the same value. The case number and seed are
    // printed for a replay.
    ASSERT_EQ(actual, expected) << "case " << i << " of seed " << gSeed << ": \"" << text << '"';
    if (actual) {
      ++accepted;
    } else {
      ASSERT_EQ(message, reference::ReferenceMessage(text));
    }
  }
  // A maker that only produced refused texts would prove little.
  EXPECT_GT(accepted, gCases / 10);
}

}  // namespace
}  // namespace exercise

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed the options it recognises from argv. The offsets 8 and 7
  // are the lengths of the two option names, so parsing starts right after the "=".
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--cases=", 8) == 0) exercise::gCases = std::atol(argv[i] + 8);
    if (std::strncmp(argv[i], "--seed=", 7) == 0) {
      exercise::gSeed = std::strtoull(argv[i] + 7, nullptr, 10);
    }
  }
  return RUN_ALL_TESTS();
}
