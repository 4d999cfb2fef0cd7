#pragma once
// Uniform choices straight from the operating system's random bytes
// (getrandom), read a block of several KiB at a time rather than per choice.
// Nothing of our own stands between the bytes and the choice; the block is
// wiped when the object goes.
#include <array>
#include <cstdint>
#include <cstring>

namespace quilra {

class SystemRandom {
 public:
  SystemRandom() = default;
  ~SystemRandom();
  SystemRandom(const SystemRandom&) = delete;
  SystemRandom& operator=(const SystemRandom&) = delete;

  // What Below needs besides n, worked out once per n.
  static constexpr std::uint32_t ThresholdFor(std::uint32_t n) { return 0x10000u % n; }

  // A number below n (1 <= n <= 65536), every one equally likely, with
  // threshold = ThresholdFor(n). Sixteen random bits times n span n runs of
  // 2^16; an input is kept only when its product lands at or above the
  // threshold within its run, which leaves every run exactly floor(2^16 / n)
  // inputs: no modulo bias and no division.
  std::uint32_t Below(std::uint32_t n, std::uint32_t threshold) {
    for (;;) {
      const std::uint32_t product = Next16() * n;
      if ((product & 0xFFFFu) >= threshold) return product >> 16;
    }
  }

 private:
  static constexpr std::size_t kBlockSize = 8192;

  std::uint32_t Next16() {
    if (m_next == kBlockSize) Refill();
    std::uint16_t bits;
    std::memcpy(&bits, m_block.data() + m_next, sizeof bits);
    m_next += sizeof bits;
    return bits;
  }
  void Refill();

  std::array<unsigned char, kBlockSize> m_block;
  std::size_t m_next = kBlockSize;  // nothing read until the first choice
};

}  // namespace quilra
