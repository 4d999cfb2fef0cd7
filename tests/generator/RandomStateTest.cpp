#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "generator/RandomState.h"

TEST(RandomState, FirstTenDrawsFromOne) {
  quilra::SetRandomState(1);
  std::vector<int> draws;
  for (int i = 0; i < 10; ++i) draws.push_back(quilra::DrawRandom());
  EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(RandomState, EachThreadStartsAtOne) {
  quilra::SetRandomState(12345);
  DWORD other = 0;
  int firstDraw = -1;
  std::thread([&] {
    other = quilra::GetRandomState();
    firstDraw = quilra::DrawRandom();
  }).join();
  EXPECT_EQ(other, 1u);
  EXPECT_EQ(firstDraw, 41);
  EXPECT_EQ(quilra::GetRandomState(), 12345u);  // untouched by the other thread
}

TEST(RandomState, DrawsUseBitsSixteenToThirty) {
  // The successor of 0x80000000 (worked by hand: the odd multiplier keeps
  // bit 31 alone, the increment is 0x269EC3) has bit 31 set, which must not
  // reach the draw: 0x8026 gives 0x26.
  quilra::SetRandomState(0x80000000u);
  EXPECT_EQ(quilra::DrawRandom(), 0x26);
  EXPECT_EQ(quilra::GetRandomState(), 0x80269EC3u);
}

TEST(RandRange, ConsumesExactlyOneDrawAndUsesPlainModulo) {
  const struct {
    int lo, hi, expected;  // from state 1, first draw 41
  } table[] = {
      {1, 1, 1},
      {65, 90, 65 + 41 % 26},
      {1, 6, 1 + 41 % 6},
      {-10, 10, -10 + 41 % 21},
      {0, 32767, 41},
      {0, 99999, 41},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min() + 41},
  };
  for (const auto& row : table) {
    quilra::SetRandomState(1);
    EXPECT_EQ(RandRange(row.lo, row.hi), row.expected) << row.lo << ".." << row.hi;
    EXPECT_EQ(quilra::DrawRandom(), 18467) << "not exactly one draw for " << row.lo << ".." << row.hi;
  }
}

TEST(RandRange, ReversedRangeGivesLowEndAfterOneDraw) {
  quilra::SetRandomState(1);
  EXPECT_EQ(RandRange(5, 4), 5);
  EXPECT_EQ(quilra::DrawRandom(), 18467);
}
