/*
 * Replaces getrandom for the whole program. While a GetrandomFailures lives, the first `after`
 * calls reach the system, and the following calls fail and are counted. Every other call goes to
 * the raw syscall, not to the C library's wrapper.
 */
#include "tests/support/FailingGetrandom.h"

#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> g_failing{false};
std::atomic<int> g_error{0};
std::atomic<int> g_before{0};  // calls still to pass to the system
std::atomic<int> g_left{0};    // calls to fail after them; negative: no end
std::atomic<int> g_failed{0};

}  // namespace

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
  if (g_failing.load() && g_before.load() > 0) {
    g_before.fetch_sub(1);
  } else if (g_failing.load() && g_left.load() != 0) {
    // A negative count never goes down, so the failures last until the destructor clears
    // g_failing.
    if (g_left.load() > 0) g_left.fetch_sub(1);
    g_failed.fetch_add(1);
    // An error of 0 gives a zero-byte result and leaves errno alone.
    if (g_error.load() == 0) return 0;
    errno = g_error.load();
    return -1;
  }
  return syscall(SYS_getrandom, buffer, length, flags);
}

GetrandomFailures::GetrandomFailures(int error, int times, int after) {
  g_error = error;
  g_before = after;
  g_left = times;
  g_failed = 0;
  // The flag is set last, so a call never fails with the counts of an earlier script.
  g_failing = true;
}

GetrandomFailures::~GetrandomFailures() { g_failing = false; }

int GetrandomFailures::Failed() const { return g_failed.load(); }
