#include "platform/ui/MessagePump.h"

#include <QCoreApplication>
#include <optional>

void AfxPumpWaitingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::function<void()> PacedMessagePump(std::chrono::microseconds interval) {
  using Clock = std::chrono::steady_clock;
  // The clock is read every few calls only: a step can be a few hundred
  // nanoseconds, and reading it costs a tenth of that.
  constexpr unsigned kCallsPerLook = 16;
  // The first call pumps whatever the clock says: the steady clock may start
  // at the machine's boot, less than an interval ago.
  return [interval, last = std::optional<Clock::time_point>(), calls = 0u]() mutable {
    if (calls++ % kCallsPerLook != 0) return;
    if (last && Clock::now() - *last < interval) return;
    AfxPumpWaitingMessages();
    // From the end of the run: a handler may take long.
    last = Clock::now();
  };
}
