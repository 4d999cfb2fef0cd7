/*
 * Builds the system clock from three lambdas: time(), a boot-time millisecond count and
 * localtime_r.
 */
#include "generator/GeneratorClock.h"

namespace quilra {

GeneratorClock GeneratorClock::System() {
  GeneratorClock clock;
  clock.calendarSeconds = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  clock.tickCount = [] {
    timespec now{};
    // Counts time spent suspended too, as the system's tick count does.
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Seconds and nanoseconds become milliseconds, so 5 s and 250000000 ns give 5250; the cast to
    // DWORD keeps the low 32 bits.
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);
  };
  clock.localTime = [](std::int64_t seconds, std::tm& local) {
    const auto t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &local) != nullptr;
  };
  return clock;
}

}  // namespace quilra
