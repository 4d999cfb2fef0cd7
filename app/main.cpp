#include <sys/prctl.h>
#include <sys/resource.h>

#include "app/DialogTemplates.h"
#include "app/QuilraApp.h"

namespace {

CQuilraApp theApp;

// The passwords live in this process's memory: a crash must not write them
// to a core file, and the user's other programs must not read them (ptrace,
// /proc/PID/mem). Both, since a core pattern that pipes to a program ignores
// the limit.
void DisableCoreDumps() {
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

}  // namespace

int main(int argc, char** argv) {
  DisableCoreDumps();
  RegisterDialogTemplates();
  return theApp.Run(argc, argv);
}
