#include "generator/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "platform/text/Wipe.h"

namespace quilra {

SystemRandom::~SystemRandom() { WipeBytes(m_block.data(), m_block.size()); }

void SystemRandom::Refill() {
  std::size_t filled = 0;
  while (filled < kBlockSize) {
    // Reads above 256 bytes may come back short or be interrupted.
    const ssize_t got = getrandom(m_block.data() + filled, kBlockSize - filled, 0);
    if (got >= 0) {
      filled += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      // Only a kernel without getrandom (before 3.17) gets here. Passwords
      // from anything weaker must not leave the program in its place.
      std::abort();
    }
  }
  m_next = 0;
}

}  // namespace quilra
