#include <gtest/gtest.h>

#include "GeneratorTesting.h"
#include "generator/BatchStrength.h"

namespace {

using Flags = std::array<BOOL, 6>;
constexpr Flags kDefaultFlags{1, 1, 1, 1, 0, 0};
constexpr Flags kLowerOnly{0, 1, 0, 0, 0, 0};
constexpr Flags kDigitsOnly{0, 0, 1, 0, 0, 0};
constexpr RandomSource kSystem = RandomSource::kSystem;
constexpr RandomSource kClassic = RandomSource::kClassic;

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
    RandomSource source;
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
      {"classic below the cap: 3 x log2 26", "", "", 3, kLowerOnly, kClassic, 14.1013, 14.1013, false},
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
