// A library to preload into a program (LD_PRELOAD) whose getrandom is then
// FailingGetrandom's, failing as QUILRA_GETRANDOM_FAILS says (an errno
// number, or 0 for reads that give no byte) once the system has answered
// QUILRA_GETRANDOM_FAILS_AFTER calls (none if unset).
#include <cstdlib>
#include <memory>

#include "tests/support/FailingGetrandom.h"

namespace {

std::unique_ptr<GetrandomFailures> g_failures;

__attribute__((constructor)) void FailFromTheStart() {
  const char* error = std::getenv("QUILRA_GETRANDOM_FAILS");
  const char* after = std::getenv("QUILRA_GETRANDOM_FAILS_AFTER");
  if (error) g_failures = std::make_unique<GetrandomFailures>(std::atoi(error), -1, after ? std::atoi(after) : 0);
}

}  // namespace
