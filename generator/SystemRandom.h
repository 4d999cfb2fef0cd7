#pragma once
// Uniform choices straight from the operating system's random bytes
// (getrandom), read a block of several KiB at a time rather than per choice.
// Nothing of our own stands between the bytes and the choices; the block is
// wiped when the object goes. When the system cannot give the bytes, that is
// said (Error), never made up for: nothing weaker takes their place.
#include <array>
#include <cstdint>
#include <cstring>

#include "generator/UniformDigits.h"

namespace quilra {

class SystemRandom {
 public:
  SystemRandom() = default;
  ~SystemRandom();
  SystemRandom(const SystemRandom&) = delete;
  SystemRandom& operator=(const SystemRandom&) = delete;

  // k characters into out (k at most digits.PerWord()), each chars[d] for
  // a uniform digit d below the digits' base, all from one accepted word.
  // Once the source has failed, what it writes means nothing.
  void Pick(const char* chars, const UniformDigits& digits, char* out, int k) {
    while (!digits.Spell(NextWord(), k, chars, out) && m_error == 0) {
    }
  }

  // 0, or the errno with which reading the system's random bytes failed
  // (ENODATA: a read gave none). It stays failed.
  int Error() const { return m_error; }

 private:
  static constexpr std::size_t kBlockSize = 8192;

  std::uint64_t NextWord() {
    if (m_next == kBlockSize && !Refill()) return 0;
    std::uint64_t word;
    std::memcpy(&word, m_block.data() + m_next, sizeof word);
    m_next += sizeof word;
    return word;
  }
  bool Refill();

  std::array<unsigned char, kBlockSize> m_block;
  std::size_t m_next = kBlockSize;  // nothing read until the first choice
  int m_error = 0;
};

}  // namespace quilra
