// The generator's own clock, which seeds quilra-gen's classic batches. The
// test command runs it again with the clocks of a system just started and of
// one up 50 days, past the tick count's wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "generator/GeneratorClock.h"

TEST(GeneratorClock, TheTickCountIsTheTimeSinceTheSystemStartedWrappingAt32Bits) {
  const quilra::GeneratorClock clock = quilra::GeneratorClock::System();
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  ASSERT_GT(uptime, 0.0);
  const auto sinceStart = static_cast<DWORD>(static_cast<std::uint64_t>(uptime * 1000.0));
  const DWORD ticks = clock.tickCount();
  // The difference is taken modulo 2^32, so it stays small across the wrap;
  // /proc/uptime counts in hundredths.
  EXPECT_LT(std::abs(static_cast<std::int32_t>(ticks - sinceStart)), 3000) << ticks << " against " << sinceStart;
  EXPECT_LE(std::abs(clock.calendarSeconds() - static_cast<std::int64_t>(std::time(nullptr))), 1);
}
