#pragma once
// A stretch of the classic sequence worked out ahead, several steps of the
// recurrence side by side, with what a fill character needs to know of each
// draw: its class (RandRange(1, 6) of it, kept as a RunKey), whether that
// class is enabled and whether it is the symbols, the last two as bits so
// that the next enabled class draw is found by counting zeros instead of
// branching on each draw.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace quilra {

class DrawWindow {
 public:
  static constexpr unsigned kSize = 2048;
  // How many bits EnabledFrom and SymbolFrom give from any draw: a 64-bit
  // word read from the draw's byte, less the up to 7 bits before the draw.
  static constexpr unsigned kBitsAhead = 64 - 7;

  // The kSize draws that follow state; enabledClasses has bit cls - 1 set
  // for each class the fill may use. The widest vector code the processor
  // runs.
  void Compute(std::uint32_t state, unsigned enabledClasses);
  // The same, one draw at a time: what the vector code must agree with.
  void ComputePlainly(std::uint32_t state, unsigned enabledClasses);

  // The ways of working a window out, for the tests to hold side by side.
  enum class Lanes { kPlain, kSse2, kAvx2 };
  // Whether this build and this processor can use lanes.
  static bool Supports(Lanes lanes);
  // Compute with the given lanes, which must be supported.
  void ComputeWith(Lanes lanes, std::uint32_t state, unsigned enabledClasses);

  // The state after draw i (counted from 0) has been taken.
  std::uint32_t StateAfter(unsigned i) const { return static_cast<std::uint32_t>(m_high[i]) << 16 | m_low[i]; }
  std::uint32_t Draw(unsigned i) const { return m_high[i] & 0x7FFFu; }
  int ClassOf(unsigned i) const { return m_runKey[i] / 2; }
  // RunKey(ClassOf(i), 0): add the parity of the character's first draw.
  std::uint32_t RunKeyOfClass(unsigned i) const { return m_runKey[i]; }
  // Bit k: draw i + k's class is enabled, or is the symbols, for every k
  // below kBitsAhead at least; zero for draws past the window.
  std::uint64_t EnabledFrom(unsigned i) const { return BitsFrom(m_enabled, i); }
  std::uint64_t SymbolFrom(unsigned i) const { return BitsFrom(m_symbol, i); }

  friend bool operator==(const DrawWindow&, const DrawWindow&) = default;

 private:
  static constexpr unsigned kBitBytes = kSize / 8 + 8;  // room to read 8 bytes from any draw

  static std::uint64_t BitsFrom(const std::array<std::uint8_t, kBitBytes>& bytes, unsigned i) {
    std::uint64_t bits;
    // Through a span, whose bounds the checked builds check as they check
    // the arrays' operator[] in the other reads.
    std::memcpy(&bits, std::span(bytes).subspan(i >> 3, sizeof bits).data(), sizeof bits);
    return bits >> (i & 7);
  }

  // The states as halves: vector code works on 16-bit lanes.
  std::array<std::uint16_t, kSize> m_low;
  std::array<std::uint16_t, kSize> m_high;
  std::array<std::uint8_t, kSize> m_runKey;  // twice the class: what a fill character's draw needs
  std::array<std::uint8_t, kBitBytes> m_enabled{};
  std::array<std::uint8_t, kBitBytes> m_symbol{};
};

}  // namespace quilra
