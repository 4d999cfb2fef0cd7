#include "platform/ui/MessagePump.h"

#include <QCoreApplication>

void AfxPumpWaitingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::function<void()> PacedMessagePump(std::chrono::microseconds interval) {
  using Clock = std::chrono::steady_clock;
  return [interval, last = Clock::time_point()]() mutable {
    if (Clock::now() - last < interval) return;
    AfxPumpWaitingMessages();
    // From the end of the run: a handler may take long.
    last = Clock::now();
  };
}
