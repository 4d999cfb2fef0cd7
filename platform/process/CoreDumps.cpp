#include "platform/process/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

void DisableCoreDumps() {
  // Both: a core_pattern that pipes to a program ignores the limit, and only
  // the flag keeps the user's other processes out of our memory.
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
