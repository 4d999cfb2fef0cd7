#pragma once
// What the generator needs of the outside world: the time for its seed and
// for date fields, and the chance to let pending user-interface events run
// before each password. Injected, so tests can fix them.
#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/WinTypes.h"

namespace quilra {

struct GeneratorClock {
  // Calendar time in whole seconds since 1970-01-01 00:00 UTC.
  std::function<std::int64_t()> calendarSeconds;
  // Milliseconds since the system started, wrapping at 2^32.
  std::function<DWORD()> tickCount;
  // Local time of a calendar time; false when it cannot be converted.
  std::function<bool(std::int64_t seconds, std::tm& local)> localTime;

  // time(), a monotonic millisecond count and localtime_r.
  static GeneratorClock System();
};

// Called before every password; it may run a handler that starts another
// batch on the same generator.
using MessagePump = std::function<void()>;

}  // namespace quilra
