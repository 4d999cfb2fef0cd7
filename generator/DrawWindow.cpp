#include "generator/DrawWindow.h"

#include <bit>

#include "generator/RandomState.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quilra {

void DrawWindow::ComputePlainly(std::uint32_t state, unsigned enabledClasses) {
  m_enabled.fill(0);
  m_symbol.fill(0);
  for (unsigned i = 0; i < kSize; ++i) {
    state = NextRandomState(state);
    m_low[At(i)] = static_cast<std::uint16_t>(state);
    m_high[At(i)] = static_cast<std::uint16_t>(state >> 16);
    const std::uint32_t index = DrawOfState(state) % kClassCount;
    m_classIndex[At(i)] = static_cast<std::uint8_t>(index);
    m_enabled[At(i >> 3)] |= static_cast<std::uint8_t>(((enabledClasses >> index) & 1u) << (i & 7));
    m_symbol[At(i >> 3)] |= static_cast<std::uint8_t>((index == kSymbol - kFirstClass) << (i & 7));
  }
}

#if !defined(__SSE2__)

void DrawWindow::Compute(std::uint32_t state, unsigned enabledClasses) { ComputePlainly(state, enabledClasses); }

#else

namespace {

constexpr unsigned kLanes = 8;
constexpr unsigned kStep = 2 * kLanes;  // draws per round: two vectors of states

// States in 16-bit halves, eight side by side, moved on by a jump of the
// recurrence: (high:low) * (aHigh:aLow) + (cHigh:cLow) modulo 2^32 is
// low * aLow + 2^16 * (high * aLow + low * aHigh), the product's upper half
// of the first term carried into the high half.
struct LaneJump {
  explicit LaneJump(RandomJump jump)
      : aLow(_mm_set1_epi16(static_cast<short>(jump.multiplier & 0xFFFF))),
        aHigh(_mm_set1_epi16(static_cast<short>(jump.multiplier >> 16))),
        cLow(_mm_set1_epi16(static_cast<short>(jump.increment & 0xFFFF))),
        cHigh(_mm_set1_epi16(static_cast<short>(jump.increment >> 16))),
        signBit(_mm_set1_epi16(static_cast<short>(0x8000))),
        cLowBiased(_mm_xor_si128(cLow, signBit)) {}

  void Apply(__m128i& low, __m128i& high) const {
    const __m128i productLow = _mm_mullo_epi16(low, aLow);
    const __m128i productCarry = _mm_mulhi_epu16(low, aLow);
    const __m128i newLow = _mm_add_epi16(productLow, cLow);
    // The addition wrapped when the sum came out below the increment; SSE2
    // compares signed only, hence the flipped sign bits. -1 where it did.
    const __m128i carried = _mm_cmpgt_epi16(cLowBiased, _mm_xor_si128(newLow, signBit));
    __m128i newHigh = _mm_add_epi16(_mm_mullo_epi16(high, aLow), _mm_mullo_epi16(low, aHigh));
    newHigh = _mm_add_epi16(newHigh, _mm_add_epi16(productCarry, cHigh));
    high = _mm_sub_epi16(newHigh, carried);
    low = newLow;
  }

  __m128i aLow, aHigh, cLow, cHigh, signBit, cLowBiased;
};

// Up to three class indices whose lanes are marked (the enabled classes, or
// the disabled ones with the result inverted); unused slots hold an index
// no draw has.
struct ClassMatch {
  explicit ClassMatch(unsigned enabledClasses) {
    const bool fewEnabled = std::popcount(enabledClasses & 0x3Fu) <= 3;
    const unsigned marked = fewEnabled ? enabledClasses : ~enabledClasses;
    int slot = 0;
    short values[3] = {-1, -1, -1};
    for (int index = 0; index < kClassCount; ++index)
      if ((marked >> index) & 1u) values[slot++] = static_cast<short>(index);
    for (int i = 0; i < 3; ++i) slots[i] = _mm_set1_epi16(values[i]);
    invert = fewEnabled ? _mm_setzero_si128() : _mm_set1_epi16(-1);
  }

  __m128i Enabled(__m128i classIndex) const {
    __m128i on = _mm_or_si128(_mm_cmpeq_epi16(classIndex, slots[0]), _mm_cmpeq_epi16(classIndex, slots[1]));
    on = _mm_or_si128(on, _mm_cmpeq_epi16(classIndex, slots[2]));
    return _mm_xor_si128(on, invert);
  }

  __m128i slots[3];
  __m128i invert;
};

// RandRange(1, 6) - 1 of eight draws below 2^15: draw - 6 * (draw / 6), the
// quotient as (draw * 10923) >> 16, exact for draws of that size.
__m128i ClassIndexOf(__m128i draw) {
  const __m128i quotient = _mm_mulhi_epu16(draw, _mm_set1_epi16(10923));
  return _mm_sub_epi16(draw, _mm_mullo_epi16(quotient, _mm_set1_epi16(kClassCount)));
}

}  // namespace

void DrawWindow::Compute(std::uint32_t state, unsigned enabledClasses) {
  // Lane i of the first vector starts at the state after draw i, of the
  // second after draw i + 8; every round moves both on by sixteen draws.
  alignas(16) std::uint16_t start[4][kLanes];
  for (unsigned i = 0; i < kLanes; ++i) {
    const std::uint32_t first = JumpOf(static_cast<int>(i + 1)).From(state);
    const std::uint32_t second = JumpOf(static_cast<int>(i + 1 + kLanes)).From(state);
    start[0][i] = static_cast<std::uint16_t>(first);
    start[1][i] = static_cast<std::uint16_t>(first >> 16);
    start[2][i] = static_cast<std::uint16_t>(second);
    start[3][i] = static_cast<std::uint16_t>(second >> 16);
  }
  __m128i low0 = _mm_load_si128(reinterpret_cast<const __m128i*>(start[0]));
  __m128i high0 = _mm_load_si128(reinterpret_cast<const __m128i*>(start[1]));
  __m128i low1 = _mm_load_si128(reinterpret_cast<const __m128i*>(start[2]));
  __m128i high1 = _mm_load_si128(reinterpret_cast<const __m128i*>(start[3]));

  const LaneJump round(JumpOf(kStep));
  const ClassMatch match(enabledClasses);
  const __m128i drawBits = _mm_set1_epi16(0x7FFF);
  const __m128i symbolIndex = _mm_set1_epi16(kSymbol - kFirstClass);

  for (unsigned i = 0; i < kSize; i += kStep) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_low[At(i)]), low0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_low[At(i + kLanes)]), low1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_high[At(i)]), high0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_high[At(i + kLanes)]), high1);

    const __m128i index0 = ClassIndexOf(_mm_and_si128(high0, drawBits));
    const __m128i index1 = ClassIndexOf(_mm_and_si128(high1, drawBits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_classIndex[At(i)]), _mm_packus_epi16(index0, index1));

    // Lanes of all ones pack to bytes with the top bit set: one bit a draw.
    const auto enabled =
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(match.Enabled(index0), match.Enabled(index1))));
    const auto symbol = static_cast<std::uint16_t>(
        _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(index0, symbolIndex), _mm_cmpeq_epi16(index1, symbolIndex))));
    std::memcpy(&m_enabled[At(i >> 3)], &enabled, sizeof enabled);
    std::memcpy(&m_symbol[At(i >> 3)], &symbol, sizeof symbol);

    round.Apply(low0, high0);
    round.Apply(low1, high1);
  }
}

#endif

}  // namespace quilra
