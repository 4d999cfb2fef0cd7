#include <gtest/gtest.h>

#include "GeneratorTesting.h"
#include "generator/BatchStrength.h"

namespace {

using Flags = std::array<BOOL, 6>;
constexpr Flags kDefaultFlags{1, 1, 1, 1, 0, 0};
constexpr Flags kLowerOnly{0, 1, 0, 0, 0, 0};
constexpr Flags kDigitsOnly{0, 0, 1, 0, 0, 0};
constexpr quilra::RandomSource kSystem = quilra::RandomSource::kSystem;
constexpr quilra::RandomSource kClassic = quilra::RandomSource::kClassic;

}  // namespace

// Expected figures worked out by hand from the class sizes: 26 letters of a
// case, 10 digits, 10 symbols; the default exclusions leave 23 + 23 + 9 + 10 =
// 65 characters for the default fill.
TEST(StrengthOf, SumsTheBitsOfEachRandomPosition) {
  const struct {
    const char* what;
    const char* tmpl;
    const char* excluded;
    int length;
    Flags classes;
    quilra::RandomSource source;
    double bits;
    double positionBits;
    bool seedBound;
  } table[] = {
      {"defaults: 7 x log2 65", "", "O0oYZyz", 7, kDefaultFlags, kSystem, 42.1566, 42.1566, false},
      {"lower case: 12 x log2 26", "", "", 12, kLowerOnly, kSystem, 56.4053, 56.4053, false},
      // Literals and a date field add nothing: log2 26 + log2 10, then 2 digits.
      {"template", "\"id-\"A%d1", "", 8, kDigitsOnly, kSystem, 14.6662, 14.6662, false},
      {"8 symbols left: 3 bits", "&", "!\"", 1, kDefaultFlags, kSystem, 3.0, 3.0, false},
      {"one letter left: 0 bits", "A", "ABCDEFGHIJKLMNOPQRSTUVWXY", 1, kDefaultFlags, kSystem, 0.0, 0.0, false},
      {"template used whole: 4 x log2 26", "AAAA", "", 2, kDefaultFlags, kSystem, 18.8018, 18.8018, false},
      {"classic capped: 20 x log2 65 = 120.4", "", "O0oYZyz", 20, kDefaultFlags, kClassic, 31.0, 120.4474, true},
  };
  for (const auto& row : table) {
    const quilra::PasswordStrength strength =
        quilra::StrengthOf(generator_testing::OptionsOf(row.tmpl, row.excluded, row.length, row.classes, row.source));
    EXPECT_NEAR(strength.bits, row.bits, 1e-4) << row.what;
    EXPECT_NEAR(strength.positionBits, row.positionBits, 1e-4) << row.what;
    EXPECT_EQ(strength.seedBound, row.seedBound) << row.what;
  }
}

// The classic source's figure: minus log2 of the chance of its likeliest
// password, worked out by hand from the draws. A draw is one of 32768
// values; RandRange over n values gives the first 32768 % n of them one
// draw more (26 letters: 1261 draws for A to H, 1260 for the rest), and the
// fill chooses a class first: each of RandRange(1, 6), 5462 draws for the
// first two classes and 5461 for the others, until a chosen one comes.
TEST(StrengthOf, TheClassicSourceByItsLikeliestPassword) {
  constexpr Flags kNone{0, 0, 0, 0, 0, 0};
  const struct {
    const char* what;
    const char* tmpl;
    const char* excluded;
    int length;
    Flags classes;
    double bits;
    double positionBits;  // the system source's, as before
    bool seedBound;
  } table[] = {
      // Half the fill is digits: 1..7 (3277 draws of the 29491 left once 0
      // is excluded) at 5461 / 10923; 4 x -log2 of their product.
      {"upper case and digits", "", "O0oYZyz", 4, {1, 0, 1, 0, 0, 0}, 16.6798, 20.0, false},
      // A symbol of the small group: one half, then one third (10923 draws).
      {"symbols: 5 x -log2(1/2 x 10923/32768)", "", "", 5, {0, 0, 0, 1, 0, 0}, 12.9246, 16.6096, false},
      {"lower case: 3 x -log2(1261/32768)", "", "", 3, kLowerOnly, 14.0989, 14.1013, false},
      {"placeholders: -log2(1261/32768) - log2(3277/32768)", "A1", "", 0, kDefaultFlags, 8.0215, 8.0224, false},
      // No class chosen: the 100th draw's class; separators (5461 draws,
      // then 6554 of 32768 for '/') are the likeliest.
      {"no class chosen: 2 x -log2(5461/32768 x 6554/32768)", "", "", 2, kNone, 9.8138, 12.8188, false},
      {"a class excluded whole is not drawn again: -log2(3277/32768)", "1", "0123456789", 1, kLowerOnly, 3.3218, 3.3219,
       false},
      {"the dialog's defaults: 32.1 bits, capped", "", "O0oYZyz", 7, kDefaultFlags, 31.0, 42.1566, true},
  };
  for (const auto& row : table) {
    const quilra::PasswordStrength strength =
        quilra::StrengthOf(generator_testing::OptionsOf(row.tmpl, row.excluded, row.length, row.classes, kClassic));
    EXPECT_NEAR(strength.bits, row.bits, 1e-4) << row.what;
    EXPECT_NEAR(strength.positionBits, row.positionBits, 1e-4) << row.what;
    EXPECT_EQ(strength.seedBound, row.seedBound) << row.what;
  }
}
