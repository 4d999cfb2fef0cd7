#include <gtest/gtest.h>

#include "GeneratorTesting.h"
#include "generator/EmptiedClass.h"

TEST(FindEmptiedClass, ClassesTheBatchDrawsFromWithEveryCharacterExcluded) {
  const char* const kDigits = "0123456789";
  const struct {
    const char* tmpl;
    const char* excluded;
    int length;
    std::array<BOOL, 6> classes;
    int expected;
  } table[] = {
      {"", kDigits, 7, {0, 0, 1, 0, 0, 0}, quilra::kDigit},
      {"", kDigits, 7, {1, 0, 1, 0, 0, 0}, quilra::kDigit},   // another class does not make up for it
      {"", "012345678", 7, {0, 0, 1, 0, 0, 0}, 0},            // one digit left
      {"1", kDigits, 1, {1, 0, 0, 0, 0, 0}, quilra::kDigit},  // a placeholder draws too
      {"\"1\"", kDigits, 1, {1, 0, 0, 0, 0, 0}, 0},           // a quoted 1 is a literal
      {"11", kDigits, 2, {0, 0, 1, 0, 0, 0}, quilra::kDigit},
      {"AA", kDigits, 2, {0, 0, 1, 0, 0, 0}, 0},                        // no fill: the chosen digits are never drawn
      {"(", "()<>[]{}/_|:;", 3, {0, 0, 0, 0, 0, 1}, quilra::kBracket},  // the first in class order
      {"", "", 7, {0, 0, 0, 0, 0, 0}, 0},
      // Each class excluded whole, as the only one chosen.
      {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7, {1, 0, 0, 0, 0, 0}, quilra::kUpperCase},
      {"", "abcdefghijklmnopqrstuvwxyz", 7, {0, 1, 0, 0, 0, 0}, quilra::kLowerCase},
      {"", "!\"#$%&'*+,", 7, {0, 0, 0, 1, 0, 0}, quilra::kSymbol},
      {"", "()<>[]{}", 7, {0, 0, 0, 0, 1, 0}, quilra::kBracket},
      {"", "/_|:;", 7, {0, 0, 0, 0, 0, 1}, quilra::kSeparator},
      {"_", ";:|_/", 1, {1, 0, 0, 0, 0, 0}, quilra::kSeparator},
      {"", "/_|:", 7, {0, 0, 0, 0, 0, 1}, 0},
  };
  for (const auto& row : table) {
    EXPECT_EQ(quilra::FindEmptiedClass(generator_testing::OptionsOf(row.tmpl, row.excluded, row.length, row.classes)),
              row.expected)
        << row.tmpl << " / " << row.excluded;
  }
}
