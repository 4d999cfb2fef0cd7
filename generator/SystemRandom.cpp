#include "generator/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>

#include "platform/text/Wipe.h"

namespace quilra {

SystemRandom::~SystemRandom() { WipeBytes(m_block.data(), m_block.size()); }

bool SystemRandom::Refill() {
  if (m_error != 0) return false;
  std::size_t filled = 0;
  while (filled < kBlockSize) {
    // Reads above 256 bytes may come back short or be interrupted.
    const ssize_t got = getrandom(m_block.data() + filled, kBlockSize - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got == 0) {
      // A working source never answers with nothing: asking again could go
      // on for ever.
      m_error = ENODATA;
    } else if (errno != EINTR) {
      // No getrandom (a kernel before 3.17, ENOSYS), or one a sandbox
      // refuses (EPERM), or worse.
      m_error = errno;
    }
    if (m_error != 0) return false;
  }
  m_next = 0;
  return true;
}

}  // namespace quilra
