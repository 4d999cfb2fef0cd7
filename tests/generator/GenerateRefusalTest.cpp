/*
 * Checks that FindGenerateRefusal returns the refusal of the first failing check, in the order
 * class, count, length, with kNone when every check passes. It uses the same table as the message
 * check, so both report the same first failure.
 */
#include <gtest/gtest.h>

#include "generator/GenerateRefusal.h"

TEST(FindGenerateRefusal, FirstFailingCheckInOrder) {
  const std::array<BOOL, 6> none{};
  const std::array<BOOL, 6> brackets{0, 0, 0, 0, 1, 0};
  using enum quilra::GenerateRefusal;
  // -1 is how a field holding 4294967295 reaches the generator.
  const struct {
    std::int64_t count;
    int length;
    std::array<BOOL, 6> classes;
    quilra::GenerateRefusal expected;
  } table[] = {
      {0, 0, none, kNoClass},      {5, 7, none, kNoClass},
      {0, 0, brackets, kNoCount},  {0, 7, brackets, kNoCount},
      {1, 0, brackets, kNoLength}, {-1, 0, brackets, kNoLength},
      {1, 1, brackets, kNone},     {-1, -1, {1, 1, 1, 1, 1, 1}, kNone},
  };
  // The last row gives kNone with a count and length of -1, so neither check treats a negative
  // value as missing.
  for (const auto& row : table) {
    quilra::BatchOptions options;
    options.count = row.count;
    options.length = row.length;
    options.classes = row.classes;
    EXPECT_EQ(quilra::FindGenerateRefusal(options), row.expected) << row.count << ' ' << row.length;
  }
}
