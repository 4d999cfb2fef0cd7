#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "generator/UniformDigits.h"

// The digits come from a chain of multiplications; here the same numbers are
// worked out whole: the base-n digits of floor(x * n^k / 2^64), most
// significant first, and the word kept when x * n^k mod 2^64 reaches
// 2^64 mod n^k.
TEST(UniformDigits, ChainGivesTheDigitsOfTheScaledWordAndRejectsItsLowEnd) {
  using Wide = unsigned __int128;
  std::array<char, 256> identity;
  for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<char>(i);

  for (const std::uint64_t n : {2u, 3u, 10u, 26u, 65u, 85u}) {
    const quilra::UniformDigits digits(n);
    for (const int k : {1, 2, digits.PerWord()}) {
      Wide power = 1;
      for (int i = 0; i < k; ++i) power *= n;
      const Wide threshold = (Wide{1} << 64) % power;
      int rejected = 0;
      for (std::uint64_t i = 0; i < 20000; ++i) {
        // Spread over the whole range, both ends included.
        const std::uint64_t word = i == 1 ? UINT64_MAX : i * 0x9E3779B97F4A7C15u;
        const Wide scaled = Wide{word} * power;
        const bool kept = static_cast<std::uint64_t>(scaled) >= threshold;
        std::array<char, 64> out{};
        ASSERT_EQ(digits.Spell(word, k, identity.data(), out.data()), kept) << n << "^" << k << " word " << word;
        rejected += !kept;
        if (!kept) continue;
        auto value = static_cast<std::uint64_t>(scaled >> 64);
        for (int d = k - 1; d >= 0; --d, value /= n)
          ASSERT_EQ(static_cast<unsigned char>(out[static_cast<std::size_t>(d)]), value % n) << n << "^" << k;
      }
      // Only a power of two divides 2^64; otherwise word 0 at least is
      // thrown away, and the test must see that happen.
      if (threshold != 0) {
        EXPECT_GT(rejected, 0) << n << "^" << k;
      }
    }
  }
}
