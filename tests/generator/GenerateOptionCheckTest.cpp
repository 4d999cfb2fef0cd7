/*
 * Checks that CheckGenerateOptions returns the message of the first check that fails, in the order
 * class, count, length, and an empty CString when every check passes. In several rows a later
 * check would fail too, so each row also fixes which check comes first.
 */
#include <gtest/gtest.h>

#include "generator/GenerateOptionCheck.h"

TEST(CheckGenerateOptions, FirstFailingCheckInOrder) {
  const std::array<BOOL, 6> none{};
  const std::array<BOOL, 6> brackets{0, 0, 0, 0, 1, 0};
  const CString noClass = "Pro generování hesla je třeba vybrat alespoň jeden typ"_cp;
  const CString noCount = "Zadejte počet hesel pro vygenerování"_cp;
  const CString noLength = "Zadejte počet znaků, pro vygenerování hesla"_cp;
  // -1 is how a field holding 4294967295 reaches the generator.
  const struct {
    std::int64_t count;
    int length;
    std::array<BOOL, 6> classes;
    CString expected;
  } table[] = {
      {0, 0, none, noClass},       {5, 7, none, noClass},
      {0, 0, brackets, noCount},   {0, 7, brackets, noCount},
      {1, 0, brackets, noLength},  {-1, 0, brackets, noLength},
      {1, 1, brackets, CString()}, {-1, -1, {1, 1, 1, 1, 1, 1}, CString()},
  };
  // The row {0, 0, brackets} gives the count message even though its length is also zero. The row
  // {-1, 0, brackets} reaches the length check, so only a count of exactly zero is refused.
  for (const auto& row : table) {
    BatchOptions options;
    options.nCount = row.count;
    options.nLength = row.length;
    options.classes = row.classes;
    EXPECT_EQ(CheckGenerateOptions(options), row.expected) << row.count << ' ' << row.length;
  }
}
