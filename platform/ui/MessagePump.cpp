#include "platform/ui/MessagePump.h"

#include <QCoreApplication>

void AfxPumpWaitingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
